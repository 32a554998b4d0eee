// The menus driven through the touch dispatcher, widget by widget: the way into a game, the
// locks, the coin lock's price, the won and lost dialogs' records and buttons, and the saved
// endless game's continue dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/GameOverLayer.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/SceneSelectLayer.h"
#include "Layers/WinLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrameCache.h"

namespace menutest {
namespace {

using namespace SceneTags;

VariableBank* profile() { return VariableBank::sharedBank(); }
VariableCell* session() { return VariableCell::sharedBank(); }

void winLevels(int first, int last, int stars = 1) {
    for (int n = first; n <= last; ++n) profile()->setBestStarsInLevel(stars, n);
}

int count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// The profile as the next launch reads it from the files.
engine::RefPtr<VariableBank> reloadedProfile() {
    auto fresh = engine::adopt(new VariableBank());
    fresh->resetInfoFromFile();
    return fresh;
}

class FlowTest : public MenuTest {
protected:
    bool runningHas(int tag) const { return running() && running()->getChildByTag(tag); }
    std::string labelText(const std::string& name) const {
        auto* label = dynamic_cast<engine::ui::LabelBMFont*>(widget(name));
        return label ? label->getText() : "<no label " + name + ">";
    }
    void showWorlds() {
        show(SceneSelectLayer::scene());
        advance(1.2f); // built after 0.1 s, the worlds fly in for 1 s
    }
    void showLevels(int world) {
        session()->setCurrentScene(world);
        show(LevelSelectLayer::scene());
        advance(0.2f);
    }
    GamePlayLayer* game() const {
        return running() ? dynamic_cast<GamePlayLayer*>(running()->getChildByTag(kTagGamePlayLayer)) : nullptr;
    }
    // A stage game of level `level` whose round ended with `score` against `target`, with the
    // won dialog opened over it as the game opens it.
    void winRound(int level, int score, int target) {
        session()->chooseStageLevel(level);
        show(GamePlayLayer::scene());
        session()->setScoreLevel(score);
        session()->setTotalBubbleScore(target);
        ASSERT_NE(game(), nullptr);
        game()->exitGame();
        running()->addChild(WinLayer::create(), kZGameDialog, kTagWinLayer);
        step();
    }
    void loseRound(GameMode mode, int score, int percent) {
        session()->setCurrentGameMode(mode);
        show(GamePlayLayer::scene());
        session()->setScoreLevel(score);
        session()->setLevelPercent(percent);
        ASSERT_NE(game(), nullptr);
        game()->exitGame();
        running()->addChild(GameOverLayer::create(), kZGameDialog, kTagGameOverLayer);
        step();
    }
};

TEST_F(FlowTest, StageLeadsThroughWorldAndLevelIntoTheGame) {
    show(MainMenu::scene());
    tapWidget("btnStage");
    step(2);
    ASSERT_TRUE(runningHas(kTagSceneSelectLayer));
    EXPECT_EQ(session()->getCurrentGameMode(), GameModeStage);
    advance(1.2f);
    tapWidget("btnLevel1");
    step(2);
    ASSERT_TRUE(runningHas(kTagLevelSelectLayer));
    EXPECT_EQ(session()->getCurrentScene(), 1);
    advance(0.2f);
    tapWidget("btnCell1");
    step(2);
    ASSERT_TRUE(runningHas(kTagGamePlayLayer));
    EXPECT_EQ(session()->getLevel(), 1);
    EXPECT_EQ(count(takeSounds(), "button_click"), 3);
    EXPECT_EQ(logLines, std::vector<std::string>{});
}

TEST_F(FlowTest, LockedWorldsAndLevelsRefuseAndOpenOnesOpen) {
    struct Case {
        const char* what;
        int levelsWon;        // levels 1 … levelsWon won (one star each)
        bool worldScreen;     // the world screen, else the level screen of world 1
        const char* widget;
        int opensTag;         // the screen it leads to; 0: it refuses
        int sessionLevel;     // the session level afterwards (level screen only)
    };
    const Case cases[] = {
        {"world 2 of a fresh profile", 0, true, "btnLevel2", 0, 0},
        {"world 2 with 79 of world 1 won", 79, true, "btnLevel2", 0, 0},
        {"world 2 with world 1 won", 80, true, "btnLevel2", kTagLevelSelectLayer, 0},
        {"world 3 with only world 1 won", 80, true, "btnLevel3", 0, 0},
        {"level 2 of a fresh profile", 0, false, "btnCell2", 0, 2},
        {"level 2 with level 1 won", 1, false, "btnCell2", kTagGamePlayLayer, 2},
        {"level 13 with 11 won", 11, false, "btnCell13", 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile()->resetInfoFromFile();
        winLevels(1, c.levelsWon);
        if (c.worldScreen)
            showWorlds();
        else
            showLevels(1);
        const int before = c.worldScreen ? kTagSceneSelectLayer : kTagLevelSelectLayer;
        takeSounds();
        tapWidget(c.widget);
        step(2);
        const std::vector<std::string> sounds = takeSounds();
        if (c.opensTag) {
            EXPECT_TRUE(runningHas(c.opensTag));
            EXPECT_EQ(count(sounds, "nocoins"), 0);
        } else {
            EXPECT_TRUE(runningHas(before)) << "the screen stays";
            EXPECT_FALSE(runningHas(kTagNoCoinLayer)) << "a lock is no question of coins";
            EXPECT_EQ(sounds, std::vector<std::string>{"nocoins"});
        }
        if (c.sessionLevel) {
            EXPECT_EQ(session()->getLevel(), c.sessionLevel);
        }
    }
}

TEST_F(FlowTest, WorldScreenCountsProgressUpToTheFirstUnwonLevel) {
    winLevels(1, 79, 3);
    winLevels(81, 85, 3);       // world 2 counts from its level 81
    profile()->setBestStarsInLevel(2, 81);
    profile()->setBestStarsInLevel(3, 87); // after the unwon 86: not counted
    showWorlds();
    EXPECT_EQ(labelText("progressValue1"), "98%");
    EXPECT_EQ(labelText("scoreValue1"), "79");
    EXPECT_EQ(labelText("progressValue2"), "6%");
    EXPECT_EQ(labelText("scoreValue2"), "4");
    auto* badge = dynamic_cast<engine::ui::ImageView*>(widget("icoLevel2"));
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge->getShownFrame(), engine::SpriteFrameCache::getInstance().spriteFrameByName("btnPlayWorld.png"));
}

TEST_F(FlowTest, CoinLockNeedsOneHundredCoinsAndChargesNinetyOncePerStart) {
    struct Case {
        const char* what;
        int coins;
        bool alreadyWon;   // level 11 was won before
        int savedStage;    // the profile's saved unfinished stage game
        bool background;   // the app goes to the background and back while the coins fly
        bool starts;
        int coinsAfter;
    };
    const Case cases[] = {
        {"99 coins", 99, false, -1, false, false, 99},
        {"exactly 100", 100, false, -1, false, true, 10},
        {"a won level is paid again", 250, true, -1, false, true, 160},
        {"resuming the saved game is free", 50, false, 11, false, true, 50},
        {"background during the flight", 1000, false, -1, true, true, 910},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile()->resetInfoFromFile();
        winLevels(1, 10);
        if (c.alreadyWon) profile()->setBestStarsInLevel(2, 11);
        profile()->setCoins(c.coins);
        profile()->setIsPlayingStage(c.savedStage);
        profile()->saveInfoToFile();
        showLevels(1);
        takeSounds();
        tapWidget("btnCell11");
        step();
        // Taps and Back during the coins' flight change nothing.
        if (c.starts && c.savedStage != 11) {
            advance(0.5f);
            tapWidget("btnCell11");
            tapWidget("btnCell1");
            pressBack();
            step();
            EXPECT_TRUE(runningHas(kTagLevelSelectLayer));
            // Stopped here, the app would have charged nothing for a start that never came.
            EXPECT_EQ(reloadedProfile()->getCoins(), c.coins) << "charged before the game started";
            if (c.background) {
                application().enterBackground();
                application().enterForeground();
            }
        }
        advance(2.6f);
        const std::vector<std::string> sounds = takeSounds();
        EXPECT_EQ(runningHas(kTagGamePlayLayer), c.starts);
        EXPECT_EQ(profile()->getCoins(), c.coinsAfter);
        EXPECT_EQ(reloadedProfile()->getCoins(), c.coinsAfter) << "kept in the save files";
        EXPECT_EQ(count(sounds, "coins"), c.starts && c.savedStage != 11 ? 10 : 0);
        if (!c.starts) {
            // A short balance says so with a sound and leaves the screen as it was.
            EXPECT_EQ(sounds, std::vector<std::string>{"nocoins"});
            EXPECT_FALSE(runningHas(kTagNoCoinLayer));
            pressBack();
            step(2);
            EXPECT_TRUE(runningHas(kTagSceneSelectLayer));
        }
        EXPECT_EQ(session()->getLevel(), 11);
    }
}

TEST_F(FlowTest, CoinLockedStartWhoseGameCannotOpenChargesNothingAndGivesTheScreenBack) {
    // A damaged bubble sheet, found before the game's own: the game screen is not built.
    const std::string dir = headless().writableDir() + "damaged-sheet/";
    engine::createDirectories(dir);
    std::ofstream(dir + "bubbles.pvr.ccz", std::ios::binary) << std::string("CCZ!\0\2 damaged", 15);
    engine::FileUtils::getInstance().addSearchPath(dir, true);
    engine::FileUtils::getInstance().purgeCachedEntries();
    winLevels(1, 10);
    profile()->setCoins(500);
    profile()->saveInfoToFile();
    showLevels(1);
    takeSounds();
    tapWidget("btnCell11");
    advance(2.6f);
    EXPECT_FALSE(runningHas(kTagGamePlayLayer));
    EXPECT_EQ(profile()->getCoins(), 500);
    EXPECT_EQ(reloadedProfile()->getCoins(), 500);
    EXPECT_EQ(takeSounds().back(), "nocoins");
    // The screen takes touches and the Back key again.
    tapWidget("btnCell11");
    step();
    EXPECT_EQ(takeSounds().front(), "coins") << "a second try does not fly";
    advance(2.6f);
    EXPECT_EQ(reloadedProfile()->getCoins(), 500);
    pressBack();
    step(2);
    EXPECT_TRUE(runningHas(kTagSceneSelectLayer));
}

TEST_F(FlowTest, StarsFollowTheScoreAgainstTheTarget) {
    struct Case {
        int score, target, stars;
    };
    for (const Case& c : {Case{250, 1000, 1}, Case{251, 1000, 2}, Case{999, 1000, 2}, Case{1000, 1000, 3},
                          Case{5000, 1000, 3}, Case{0, 1000, 1}})
        EXPECT_EQ(WinLayer::starsFor(c.score, c.target), c.stars) << c.score << " of " << c.target;
    struct Reward {
        int level, perStar;
    };
    for (const Reward& r : {Reward{80, 50}, Reward{85, 50}, Reward{6, 100}, Reward{20, 100}, Reward{21, 200},
                            Reward{40, 200}, Reward{41, 500}, Reward{79, 500}, Reward{400, 50}})
        EXPECT_EQ(WinLayer::rewardPerStar(r.level), r.perStar) << r.level;
    // The numbers the dialog writes under the stars: the least score in hundreds that earns
    // them, a hundred less does not.
    for (const int target : {0, 800, 1000, 2400, 16000, 41600}) {
        for (const int stars : {2, 3}) {
            const int least = WinLayer::leastScoreFor(stars, target);
            EXPECT_EQ(least % 100, 0) << stars << " of " << target;
            EXPECT_GE(WinLayer::starsFor(least, target), stars) << stars << " of " << target;
            if (least >= 100) {
                EXPECT_LT(WinLayer::starsFor(least - 100, target), stars) << stars << " of " << target;
            }
        }
    }
    EXPECT_EQ(WinLayer::leastScoreFor(2, 1000), 300);
    EXPECT_EQ(WinLayer::leastScoreFor(3, 41600), 41600);
}

TEST_F(FlowTest, WonRoundRecordsTheBestAndUnlocksTheNextAndPaysTheFirstClearOnce) {
    profile()->setMaxLevel(12);
    profile()->setCoins(40);
    profile()->setBestScoreInLevel(5000, 12);
    winRound(12, 3000, 1000); // three stars, a lower score than the best
    EXPECT_EQ(profile()->getBestScoreInLevel(12), 5000);
    EXPECT_EQ(profile()->getBestStarsInLevel(12), 3);
    EXPECT_EQ(profile()->getMaxLevel(), 13);
    EXPECT_EQ(profile()->getCoins(), 40 + 2 * 100);
    EXPECT_EQ(labelText("blAddCoins"), "200");
    EXPECT_EQ(labelText("blScore"), "3000");
    EXPECT_EQ(labelText("blBest"), "5000");
    // Under the second and third star, the scores they need.
    engine::Node* won = engine::Director::getInstance()->getRunningScene()->getChildByTag(kTagWinLayer);
    ASSERT_NE(won, nullptr);
    for (const auto& [stars, text] : {std::pair{2, "300"}, std::pair{3, "1000"}}) {
        auto* number = dynamic_cast<engine::LabelBMFont*>(
            dynamic_cast<WinLayer*>(won)->layout().root()->getChildByTag(WinLayer::kStarTargetTag + stars));
        ASSERT_NE(number, nullptr) << stars;
        EXPECT_EQ(number->getString(), text);
    }
    engine::RefPtr<VariableBank> saved = reloadedProfile();
    EXPECT_EQ(saved->getCoins(), 240);
    EXPECT_EQ(saved->getBestStarsInLevel(12), 3);
    EXPECT_EQ(saved->getMaxLevel(), 13);
    advance(3.5f); // the coins fly down and the stars land
    EXPECT_EQ(count(takeSounds(), "coins"), 20);

    // The same level again: a better score is kept, stars never drop, no coins.
    winRound(12, 6000, 100000);
    EXPECT_EQ(profile()->getBestScoreInLevel(12), 6000);
    EXPECT_EQ(profile()->getBestStarsInLevel(12), 3);
    EXPECT_EQ(profile()->getCoins(), 240);
    EXPECT_EQ(labelText("blAddCoins"), "0");
    EXPECT_EQ(profile()->getMaxLevel(), 13);
}

TEST_F(FlowTest, NextLevelStartsInPlaceOrGoesBackToTheLists) {
    struct Case {
        int level;
        int nextTag; // the screen afterwards
    };
    const Case cases[] = {
        {12, kTagGamePlayLayer},    // level 13 in place
        {10, kTagLevelSelectLayer}, // level 11 costs coins: paid on the level list
        {80, kTagSceneSelectLayer}, // the end of world 1
        {90, kTagLevelSelectLayer}, // in-world 11 of world 2
        {95, kTagGamePlayLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        winRound(c.level, 500, 1000);
        GamePlayLayer* before = game();
        tapWidget("btnNext");
        tap(0, 0); // a second touch while the dialog leaves does nothing
        step(2);
        advance(0.3f);
        EXPECT_EQ(session()->getLevel(), c.level + 1);
        EXPECT_TRUE(runningHas(c.nextTag));
        if (c.nextTag == kTagGamePlayLayer) {
            EXPECT_EQ(game(), before) << "in place";
            EXPECT_FALSE(runningHas(kTagWinLayer));
            EXPECT_EQ(session()->getGameState(), GameStateIntro);
        }
    }
}

TEST_F(FlowTest, NextTappedTwiceAdvancesOneLevel) {
    winRound(12, 500, 1000);
    auto* next = widget("btnNext");
    ASSERT_NE(next, nullptr);
    const engine::Point at = next->getWorldPosition();
    tap(at.x, at.y);
    tap(at.x, at.y);
    pressBack(); // the game routes Back to the dialog while it is still there
    advance(0.3f);
    EXPECT_EQ(session()->getLevel(), 13);
}

TEST_F(FlowTest, RetryReplaysTheSameLevelInPlace) {
    winRound(33, 500, 1000);
    GamePlayLayer* before = game();
    tapWidget("btnRetry");
    advance(0.3f);
    EXPECT_EQ(session()->getLevel(), 33);
    EXPECT_EQ(game(), before);
    EXPECT_FALSE(runningHas(kTagWinLayer));
    EXPECT_EQ(session()->getGameState(), GameStateIntro);

    loseRound(GameModeStage, 100, 20);
    tapWidget("btnRetry");
    advance(0.3f);
    EXPECT_FALSE(runningHas(kTagGameOverLayer));
    EXPECT_EQ(session()->getGameState(), GameStateIntro);
}

TEST_F(FlowTest, LostStageShowsItsPercentageAndKeepsTheSavedEndlessGame) {
    profile()->setIsPlayingGame(true);
    loseRound(GameModeStage, 1200, 37);
    EXPECT_EQ(labelText("blPercent"), "37%");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"fail"});
    EXPECT_TRUE(reloadedProfile()->getIsPlayingGame()) << "a stage loss threw the endless game away";
    tapWidget("btnMenu");
    step(2);
    EXPECT_TRUE(runningHas(kTagMainMenu));
}

TEST_F(FlowTest, LostEndlessRaisesTheBestScore) {
    struct Case {
        int best, score, bestAfter;
        const char* sound;
    };
    for (const Case& c : {Case{3000, 5000, 5000, "star3"}, Case{5000, 5000, 5000, "fail"}, Case{6000, 10, 6000, "fail"}}) {
        SCOPED_TRACE(c.score);
        profile()->setHighestScore(c.best);
        loseRound(GameModeEndless, c.score, 0);
        takeSounds();
        EXPECT_EQ(labelText("blScore"), std::to_string(c.score));
        EXPECT_EQ(labelText("blBestScore"), std::to_string(c.bestAfter));
        EXPECT_EQ(reloadedProfile()->getHighestScore(), c.bestAfter);
        auto* gamecenter = widget("btnGamecenter");
        ASSERT_NE(gamecenter, nullptr);
        EXPECT_FALSE(gamecenter->isVisible());
    }
    // The sound of the last open: compare each case in its own open.
    profile()->setHighestScore(100);
    takeSounds();
    loseRound(GameModeEndless, 101, 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"star3"});
}

TEST_F(FlowTest, SavedEndlessGameContinuesOrStartsAnew) {
    struct Case {
        const char* button;
        bool restored;
    };
    for (const Case& c : {Case{"btnContinue", true}, Case{"btnRestart", false}}) {
        SCOPED_TRACE(c.button);
        profile()->setIsPlayingGame(true);
        profile()->setEndlessScore(777);
        show(MainMenu::scene());
        tapWidget("btnEndless");
        step();
        ASSERT_TRUE(runningHas(kTagContinueLayer));
        // The dialog is modal: the menu's buttons beside it take no touch.
        auto* setting = widget("btnSetting");
        ASSERT_NE(setting, nullptr);
        takeSounds();
        const engine::Point at = setting->getWorldPosition();
        tap(at.x, at.y);
        step();
        EXPECT_TRUE(takeSounds().empty());
        EXPECT_FALSE(runningHas(kTagSettingLayer));
        advance(0.3f); // the dialog has popped in
        tapWidget(c.button);
        step(2);
        ASSERT_TRUE(runningHas(kTagGamePlayLayer));
        EXPECT_EQ(session()->getCurrentGameMode(), GameModeEndless);
        EXPECT_EQ(session()->getScoreLevel(), c.restored ? 777 : 0);
        EXPECT_EQ(session()->getGameState() == GameStatePlaying, c.restored);
    }
}

TEST_F(FlowTest, EndlessWithoutASavedGameStartsAtOnce) {
    show(MainMenu::scene());
    tapWidget("btnEndless");
    step(2);
    EXPECT_TRUE(runningHas(kTagGamePlayLayer));
    EXPECT_FALSE(session()->getIsContinue());
}

} // namespace
} // namespace menutest

namespace menutest {
namespace {

// The level list hangs from the top bar and reaches down to the window's bottom edge,
// whatever the window's height: no strip of bare background under it on a tall window and
// no row cut off on a short one.
class LevelListHeight : public FlowTest, public ::testing::WithParamInterface<float> {};

TEST_P(LevelListHeight, FillsTheWindowFromUnderTheTopBarToTheBottom) {
    const float height = GetParam();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(640, height);
    director->setDesignResolutionSize(640, height);
    ASSERT_FLOAT_EQ(director->getVisibleSize().height, height);
    showLevels(1);
    auto* list = widget("svLevels");
    auto* top = widget("pTop");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(top, nullptr);
    const engine::Point bottomLeft = list->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point topLeft = list->convertToWorldSpace(engine::Point(0, list->getSize().height));
    EXPECT_NEAR(bottomLeft.y, 0, 0.5f);
    EXPECT_NEAR(topLeft.y, top->convertToWorldSpace(engine::Point(0, 0)).y, 0.5f);
    EXPECT_NEAR(top->convertToWorldSpace(engine::Point(0, 0)).y, height - 100, 0.5f);
    // The first row shows whole under the bar and the player can still tap level 1.
    tapWidget("btnCell1");
    step(2);
    EXPECT_TRUE(runningHas(kTagGamePlayLayer));
    EXPECT_EQ(logLines, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Heights, LevelListHeight, ::testing::Values(960.f, 1136.f, 1280.f, 853.f));

} // namespace
} // namespace menutest
