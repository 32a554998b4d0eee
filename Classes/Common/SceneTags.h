#pragma once
// Tags and z-orders by which screens and dialogs find each other in the running scene.
// A dialog is added to its scene with its z-order and tag; the game layer is found by
// kTagGamePlayLayer from every dialog that pauses, resumes or restarts a game.

namespace SceneTags {

// Node tags.
constexpr int kTagGamePlayLayer = 1;
constexpr int kTagPauseLayer = 2;
constexpr int kTagWinLayer = 3;
constexpr int kTagGameOverLayer = 5;
constexpr int kTagNoCoinLayer = 6;
constexpr int kTagSettingLayer = 7;
constexpr int kTagPropLayer = 8;
constexpr int kTagContinueLayer = 9;
constexpr int kTagMainMenu = 11;
constexpr int kTagRateLayer = 15;
constexpr int kTagHelpLayer = 16;
constexpr int kTagDailyBonusLayer = 18;
constexpr int kTagLevelSelectLayer = 19;
constexpr int kTagSceneSelectLayer = 20;
constexpr int kTagMaskLayer = 21;
constexpr int kTagSpinLayer = 22;
constexpr int kTagQuitLayer = 23;
constexpr int kTagLinkNoticeLayer = 24; // an address that could not be opened

// Z-orders in the scene each node is added to.
constexpr int kZGamePlayLayer = 0;
constexpr int kZGameDialog = 21;     // pause, won and lost dialogs over the game
constexpr int kZDialog = 4;          // no-coins, settings, props store, continue, rating, help, wheel, quit
constexpr int kZScreenLayer = 0;     // main menu, daily bonus, level and world selection
constexpr int kZLinkNotice = 30;     // an address that could not be opened, over any dialog
constexpr int kZMaskLayer = 99;      // first-advance explanation

}  // namespace SceneTags
