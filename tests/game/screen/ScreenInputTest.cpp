// The player's hands on the game screen: aiming, the price of a shot, the swap, the Back key.
#include <cmath>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/BaseArrowSprite.h"
#include "GameHarness.h"
#include "Layers/PropLayer.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace gametest {
namespace {

// Checks how the game screen answers touches, the shoot and swap callbacks and the Back key. Each
// test takes a new game on level 1 from readyGame, which plays past the intro and lets the screen
// come to rest, and then reads the fields of GamePlayLayer directly. session() is the shared
// VariableCell that holds the running score, so a test that needs a certain score sets it after
// readyGame and before the shot.
VariableCell* session() { return VariableCell::sharedBank(); }

class ScreenInput : public GameTest {
protected:
    GamePlayLayer* readyGame() {
        writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
        GamePlayLayer* g = startLevel(1);
        playUntilPlaying();
        playUntilIdle();
        return g;
    }
};

TEST_F(ScreenInput, TouchesTurnTheArrowOnlyInsideTheAimingBand) {
    GamePlayLayer* g = readyGame();
    ASSERT_NE(g, nullptr);
    struct Case {
        engine::Point at;
        bool aims;
        float angleDegrees; // aimAngle when it aims
        float arrowDegrees;
    };
    const float top = g->shotCeilingY;
    // The band runs from y 226 up to shotCeilingY, both ends included. The angles fit a pivot at
    // (320, 146): a touch at (0, 226) is 320 to the left and 80 up, atan(80 / 320) = 14.04
    // degrees. The arrow's rotation is the aim less 90, so 14.04 gives -75.96.
    const Case cases[] = {
        {{320, 500}, true, 90, 0},
        {{320, 225}, false, 0, 0},
        {{320, 226}, true, 90, 0},
        {{640, 226}, true, 165.96f, 75.96f},
        {{0, 226}, true, 14.04f, -75.96f},
        {{320, top}, true, 90, 0},
        {{320, top + 1}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both values are set to ones that no case expects, so a result left over from the case
        // before cannot pass. A touch outside the band must leave the 1 radian as it is.
        g->aimAngle = 1.0f;
        g->launcherArrow->setRotation(-1);
        headless().touchDown(c.at);
        headless().touchMove(c.at);
        const float degrees = g->aimAngle * 57.29578f;
        if (c.aims) {
            EXPECT_NEAR(degrees, c.angleDegrees, 0.01) << c.at.x << "," << c.at.y;
            EXPECT_NEAR(g->launcherArrow->getRotation(), c.arrowDegrees, 0.01);
        } else {
            EXPECT_FLOAT_EQ(g->aimAngle, 1.0f) << c.at.x << "," << c.at.y;
        }
        headless().touchCancel(c.at);
    }
}

TEST_F(ScreenInput, EveryShotCostsAHundredPointsNeverBelowNothing) {
    // 50 would go to -50 and is held at 0, 0 stays 0, and 1000 becomes 900. Each pass starts its
    // own game because the shot empties the launcher.
    for (int score : {50, 0, 1000}) {
        GamePlayLayer* g = readyGame();
        ASSERT_NE(g, nullptr);
        session()->setScoreLevel(score);
        g->ShootBubble(nullptr);
        EXPECT_EQ(session()->getScoreLevel(), std::max(score - 100, 0));
        EXPECT_TRUE(g->isShotFlying);
        EXPECT_EQ(g->currentBubble, nullptr);
        ASSERT_NE(g->shotBubble, nullptr);
        // The shot's angle is the aim mirrored about the vertical, so only a shot straight up has
        // the same value in both.
        EXPECT_NEAR(g->shotBubble->shotAngle, 3.14159265f - g->aimAngle, 1e-5);
    }
}

TEST_F(ScreenInput, SwapExchangesTheTwoBubblesAndIgnoresPropBubblesAndASecondPress) {
    GamePlayLayer* g = readyGame();
    ASSERT_NE(g, nullptr);
    // The next bubble is read just below, so it has to be in place first.
    ASSERT_TRUE(stepUntil([&] { return g->nextBubble != nullptr; }, 2));
    const BubbleKind current = g->currentBubble->getKind(), next = g->nextBubble->getKind();
    g->SwitchBubble(nullptr);
    EXPECT_TRUE(g->isReloading);
    // The second press must leave this same sprite in the launcher; swapping twice would bring
    // back the old pair.
    BubbleSprite* moving = g->currentBubble;
    g->SwitchBubble(nullptr); // ignored while the first swap moves
    EXPECT_EQ(g->currentBubble, moving);
    advance(0.45f);
    EXPECT_FALSE(g->isReloading);
    EXPECT_EQ(g->currentBubble->getKind(), next);
    EXPECT_EQ(g->nextBubble->getKind(), current);
    EXPECT_TRUE(VariableBank::sharedBank()->getIsChangedBubble());

    // The swap above has ended, so isReloading staying false here means that the kind of the
    // loaded bubble refused the press.
    for (BubbleKind prop : {BubbleKindBaida, BubbleKindBomb, BubbleKindInvincible}) {
        g->currentBubble->removeFromParentAndCleanup(true);
        g->currentBubble = BubbleSprite::create(prop, BubbleSlotCurrent, BubbleSlotCurrent);
        g->addChild(g->currentBubble, 2);
        g->SwitchBubble(nullptr);
        EXPECT_FALSE(g->isReloading) << prop;
    }
}

TEST_F(ScreenInput, BackPausesWithoutAClickThenResumesAndTakesThePauseDialogBeforeTheStore) {
    GamePlayLayer* g = readyGame();
    ASSERT_NE(g, nullptr);
    // The result is dropped so that the list taken after Back holds only what Back itself played.
    takeSounds();
    pressBack();
    step();
    EXPECT_FALSE(g->buttonsMenu->isEnabled());
    engine::Node* pause = sceneChild(SceneTags::kTagPauseLayer);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getZOrder(), SceneTags::kZGameDialog);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "button_click"), sounds.end());
    // A paused game does not move: a touch fires nothing.
    shootAt({320, 500});
    step(30);
    EXPECT_FALSE(g->isShotFlying);

    pressBack(); // resumes as the pause dialog's Play button does
    step();
    EXPECT_EQ(sceneChild(SceneTags::kTagPauseLayer), nullptr);
    EXPECT_TRUE(g->buttonsMenu->isEnabled());

    // With the props store and the pause dialog both open, Back closes the pause dialog first,
    // then the store.
    g->menuPauseCallback(nullptr);
    step();
    engine::Node* store = PropLayer::create(PropEnterTypeGame);
    ASSERT_NE(store, nullptr);
    engine::Director::getInstance()->getRunningScene()->addChild(store, SceneTags::kZDialog, SceneTags::kTagPropLayer);
    step();
    pressBack();
    step();
    EXPECT_EQ(sceneChild(SceneTags::kTagPauseLayer), nullptr);
    EXPECT_NE(sceneChild(SceneTags::kTagPropLayer), nullptr);
    pressBack();
    step();
    EXPECT_EQ(sceneChild(SceneTags::kTagPropLayer), nullptr);
    // The press that closed the store must not open the pause dialog again as well.
    EXPECT_EQ(sceneChild(SceneTags::kTagPauseLayer), nullptr);
}

} // namespace
} // namespace gametest
