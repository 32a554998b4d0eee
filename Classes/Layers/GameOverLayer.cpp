/*
 * Builds the lost dialog in a single pass of init, then waits for one choice. The session's mode
 * picks the layout, the texts and the sound, and a running game is told to drop its saved copy.
 * Both buttons pass through beginLeaving, so the first ended touch wins: menu saves the bank and
 * replaces the scene, while retry restarts the running game, slides the dialog out and removes it
 * in a callback. The loaded sheets are held by a member and so are released with the layer.
 */
#include "Layers/GameOverLayer.h"

#include <string>

#include "BriagePlatform.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/ResultDialog.h"
#include "engine/Director.h"

using engine::ui::TouchEventType;

GameOverLayer* GameOverLayer::create() {
    auto* layer = new GameOverLayer();
    return engine::finishCreate(layer, layer->init());
}

bool GameOverLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), 0, 0)) return false;
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* bank = VariableBank::sharedBank();
    const bool endless = session->getCurrentGameMode() == GameModeEndless;

    sheets_.load({{layers::languageSheet("other"), true}, {"winlose", true}});
    sheets_.dropTextureOnRelease("star_win_pr.png");
    layout_.load(this, endless ? "eloselayer.ExportJson" : "jloselayer.ExportJson", true);
    layout_.centreRoot();
    layout_.bind(this, {{"btnMenu", &GameOverLayer::MenuCallback}, {"btnRetry", &GameOverLayer::RePlayCallback}});

    if (endless) {
        layout_.bind(this, {{"btnGamecenter", &GameOverLayer::menuGameCenterCallback}});
        if (auto* gamecenter = layout_.find<engine::ui::Button>("btnGamecenter")) gamecenter->setVisible(false);
        const int score = session->getScoreLevel();
        layout_.fillTexts({{"blBestScoreTitle", "FontNameBtn", "BestScore"},
                           {"blScoreTitle", "FontNameBtn", "Score"},
                           {"blScore", "FontNameBtn", nullptr},
                           {"blBestScore", "FontNameBtn", nullptr}});
        layout_.setText("blScore", std::to_string(score));
        // Only a strictly higher score counts as a record; an equal one leaves the best alone and
        // plays the fail sound. The best label is filled after this step, so with a best of 1200
        // and a score of 1500 both labels read 1500.
        if (score > bank->getHighestScore()) {
            bank->setHighestScore(score);
            BriagePlatform::playSoundEffect("star3", false, false);
        } else {
            BriagePlatform::playSoundEffect("fail", false, false);
        }
        layout_.setText("blBestScore", std::to_string(bank->getHighestScore()));
        // With the third button hidden, the remaining two stand evenly, 150 units to either side
        // of x = 320.
        if (auto* menu = layout_.find<engine::ui::Button>("btnMenu")) menu->setPositionX(170);
        if (auto* retry = layout_.find<engine::ui::Button>("btnRetry")) retry->setPositionX(470);
    } else {
        layout_.fillTexts({{"blPercent", "FontNameBtn", nullptr}, {"blTitle", "FontNameBtn", "FinishPercent"}});
        layout_.setText("blPercent", std::to_string(session->getLevelPercent()) + "%");
        BriagePlatform::playSoundEffect("fail", false, false);
    }

    // The lost game is over for good: its saved copy (endless, or this stage level's) is no
    // longer a game to continue. A saved game of the other mode stays.
    if (GamePlayLayer* game = GamePlayLayer::running())
        game->dropSavedGame(endless);
    else
        bank->saveInfoToFile();
    layers::requestInterstitial(50);
    return true;
}

// One-way latch shared by both buttons: the first call returns true and switches the group's
// touches off, later calls return false. The handlers test for the ended event first, so a touch
// that has only begun does not use up the latch.
bool GameOverLayer::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    if (layout_.group()) layout_.group()->setTouchEnabled(false);
    return true;
}

void GameOverLayer::MenuCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || !beginLeaving()) return;
    layers::playClick(sender);
    VariableBank::sharedBank()->saveInfoToFile();
    if (engine::Scene* menu = MainMenu::scene()) engine::Director::getInstance()->replaceScene(menu);
}

void GameOverLayer::RePlayCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || !beginLeaving()) return;
    layers::playClick(sender);
    // The mode decides which start is called, and enterGame follows either one. Without a running
    // game the dialog still slides away.
    if (GamePlayLayer* game = GamePlayLayer::running()) {
        if (VariableCell::sharedBank()->getCurrentGameMode() == GameModeEndless)
            game->StartEndless();
        else
            game->StartLevel();
        game->enterGame();
    }
    removeSelf();
}

void GameOverLayer::menuGameCenterCallback(engine::Ref*, TouchEventType) {}

void GameOverLayer::removeSelf() {
    layers::slideOut(this, [this] { ActionCallback(); });
}

void GameOverLayer::ActionCallback() { removeFromParent(); }
