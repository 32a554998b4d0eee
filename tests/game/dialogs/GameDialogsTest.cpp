// The dialogs over the game screen, through the real touch dispatcher: pause (play, retry,
// menu), the shoot-button switch, the props store and the no-coins dialog, the rating reward
// during a game, and the one-time explanation of the first board advance.
#include <gtest/gtest.h>

#include <string>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "DialogHarness.h"
#include "Game/GamePlayLayer.h"
#include "Layers/MaskLayer.h"
#include "Layers/NoCoinLayer.h"
#include "Layers/PauseLayer.h"
#include "Layers/PropLayer.h"
#include "Layers/RateLayer.h"
#include "engine/Director.h"
#include "RecordingBridge.h"
#include "engine/Menu.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelBMFont.h"

namespace dialogtest {
namespace {

using namespace SceneTags;

// Tests start from playing(), which hands back a game whose intro is over, and use gameRuns() to
// tell whether an open dialog has stopped it. Taps, child lookup, frame steps and the saved
// profile are not defined here but come from DialogTest.
class GameDialogs : public DialogTest {
protected:
    // The game screen in play, with its intro and banners over.
    GamePlayLayer* playing() {
        // The pointer may be null, so callers have to assert it before using it: an EXPECT only
        // records the failure and lets the test run on.
        GamePlayLayer* game = showGame();
        EXPECT_NE(game, nullptr);
        // ASSERT_NE cannot be used here because it returns void, so the null is passed back by
        // hand.
        if (!game) return nullptr;
        // The wait ends as soon as the state is GameStatePlaying. The limit of 600 steps makes a
        // game stuck in its intro fail the check below instead of hanging the run.
        for (int i = 0; i < 600 && VariableCell::sharedBank()->getGameState() != GameStatePlaying; ++i) step();
        EXPECT_EQ(VariableCell::sharedBank()->getGameState(), GameStatePlaying);
        // Drops the sounds of the intro, so that a later takeSounds() holds only what the test
        // itself caused.
        takeSounds();
        return game;
    }
    // Both input paths must be open: touches on the layer and the buttons menu. A game without a
    // menu is judged by its touches alone, so a null menu does not count as stopped.
    bool gameRuns(GamePlayLayer* game) const {
        return game->isTouchEnabled() && (!game->buttonsMenu || game->buttonsMenu->isEnabled());
    }
    std::string labelText(const char* name) const {
        auto* label = dynamic_cast<engine::ui::LabelBMFont*>(widget(name));
        return label ? label->getText() : "<none>";
    }
};

// One game goes through the three ways out of the pause dialog in turn. The order matters: play
// and retry leave the same layer in place, while menu ends the game and so comes last.
TEST_F(GameDialogs, PausePlayResumesRetryRestartsInPlaceMenuSavesAndLeaves) {
    GamePlayLayer* game = playing();
    ASSERT_NE(game, nullptr);
    engine::Director* director = engine::Director::getInstance();

    pressBack(); // nothing open: the game pauses, without a click
    step();
    ASSERT_NE(child(kTagPauseLayer), nullptr);
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(gameRuns(game));
    EXPECT_TRUE(takeSounds().empty());
    tapWidget("btnPlay");
    step();
    EXPECT_EQ(child(kTagPauseLayer), nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(gameRuns(game));
    // The list was emptied just before the tap, so exactly one click must come from the play
    // button.
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"button_click"});

    pressBack();
    step();
    tapWidget("btnRetry");
    step();
    EXPECT_EQ(child(kTagPauseLayer), nullptr);
    // Compares addresses: the layer must be the very same object, so `game` stays valid for the
    // rest of the test.
    EXPECT_EQ(child(kTagGamePlayLayer), game) << "retry replaces the game layer";
    EXPECT_EQ(VariableCell::sharedBank()->getGameState(), GameStateIntro) << "the level starts again";
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(gameRuns(game));

    // Retry has put the game back into its intro, so the test waits for play once more, with the
    // same limit as in playing().
    for (int i = 0; i < 600 && VariableCell::sharedBank()->getGameState() != GameStatePlaying; ++i) step();
    ASSERT_EQ(VariableCell::sharedBank()->getGameState(), GameStatePlaying);
    // No stage is marked as in progress yet. With the 1 expected after the menu button, this shows
    // that the save comes from leaving and was not there before.
    EXPECT_EQ(saved()->getIsPlayingStage(), -1);
    pressBack();
    step();
    tapWidget("btnMenu");
    step(2);
    EXPECT_NE(child(kTagMainMenu), nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(saved()->getIsPlayingStage(), 1) << "the game in progress was saved";
    // The message is built only when the check fails, that is when there is at least one line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// The switch sets a stored default and, in the running game, the button itself. The default
// follows the switch in both cases, but the button appears only while the aim line is enabled.
TEST_F(GameDialogs, ShootButtonSwitchFollowsTheAimLineDuringAGame) {
    const struct {
        bool aimLine;
        bool shown;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aimLine ? "aim line on" : "aim line off");
        GamePlayLayer* game = playing();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->shootButton, nullptr);
        // Default, game flag and button all start switched off, so whatever is on after the first
        // tap was put there by that tap.
        VariableBank::sharedBank()->setIsUseShootButtonByDefault(false);
        VariableCell::sharedBank()->setIsEnableAimLine(c.aimLine);
        VariableCell::sharedBank()->setIsUseShootButton(false);
        game->HideShootButton();
        pressBack();
        step();
        tapWidget("btnLineBtnUse");
        EXPECT_TRUE(VariableBank::sharedBank()->getIsUseShootButtonByDefault());
        EXPECT_TRUE(saved()->getIsUseShootButtonByDefault()) << "saved at once";
        // With the aim line off the default is now true, yet the game's own flag and the button
        // stay off.
        EXPECT_EQ(VariableCell::sharedBank()->getIsUseShootButton(), c.shown);
        EXPECT_EQ(game->shootButton->isVisible(), c.shown);
        // The pointer is kept for the check after the second tap, which works because the dialog
        // stays open between the two.
        auto* box = dynamic_cast<engine::ui::Button*>(widget("btnLineBtnUse"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getShownFrame(), engine::SpriteFrameCache::getInstance().spriteFrameByName("checkboxOn.png"));
        tapWidget("btnLineBtnUse");
        EXPECT_FALSE(saved()->getIsUseShootButtonByDefault());
        EXPECT_FALSE(game->shootButton->isVisible());
        EXPECT_EQ(box->getShownFrame(), engine::SpriteFrameCache::getInstance().spriteFrameByName("checkboxOff.png"));
        // Closes the pause dialog and resumes the director, so the next case does not start its
        // game while paused.
        tapWidget("btnPlay");
        step();
    }
}

// Each of the four props is bought twice, once with exactly its price and once with one coin less,
// for example 500 and 499 for the aim line. These are the two sides of the limit.
TEST_F(GameDialogs, EachPurchaseWithEnoughAndTooFewCoins) {
    const struct {
        const char* button;
        const char* label;
        int price;
        // A pointer to the getter lets one row read the same stock from the live bank and from the
        // saved profile.
        int (VariableBank::*stock)() const;
        const char* nameLabel;
        const char* name;
        const char* descriptionLabel;
        const char* description;
    } props[] = {{"btnSpecial", "specialNumLabel", 500, &VariableBank::getBaidaNum, "blNameSpecial", "Wildcard Bubble",
                  "blDesSpecial", "Matches any colour"},
                 {"btnLine", "lineNumLabel", 500, &VariableBank::getLineNum, "blNameLine", "Aim Line", "blDesLine",
                  "Shows the path for 10 shots"},
                 {"btnBomb", "bombNumLabel", 1000, &VariableBank::getBombNum, "blNameBomb", "Bomb", "blDesBomb",
                  "Blasts the bubbles around it"},
                 {"btnInvincible", "invincibleNumLabel", 1500, &VariableBank::getInvincibleNum, "blNameInvincible",
                  "Piercing Shot", "blDesInvincible", "Clears every bubble on its way"}};
    for (const auto& p : props) {
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(std::string(p.button) + (enough ? " with the price" : " one coin short"));
            VariableBank* bank = VariableBank::sharedBank();
            bank->setCoins(enough ? p.price : p.price - 1);
            // Equal stocks of 2 make a wrong booking visible: the bought prop must reach 3 and the
            // total must go from 8 to 9.
            bank->setBaidaNum(2);
            bank->setLineNum(2);
            bank->setBombNum(2);
            bank->setInvincibleNum(2);
            GamePlayLayer* game = playing();
            ASSERT_NE(game, nullptr);
            // The store is opened directly and not through the game's own button, so the test has
            // to stop the game itself. Otherwise the check that closing the store resumes it would
            // prove nothing.
            game->exitGame();
            open(PropLayer::create(PropEnterTypeGame), kZDialog, kTagPropLayer);
            EXPECT_EQ(labelText(p.label), "2");
            // Each prop says what it is and what it does.
            EXPECT_EQ(labelText(p.nameLabel), p.name);
            EXPECT_EQ(labelText(p.descriptionLabel), p.description);
            tapWidget(p.button);
            step();
            // Read right after the purchase, before the store is closed, so it shows what the tap
            // itself has written.
            const auto file = saved();
            if (enough) {
                EXPECT_EQ(bank->getCoins(), 0);
                EXPECT_EQ((bank->*p.stock)(), 3);
                EXPECT_EQ((file.get()->*p.stock)(), 3) << "saved at once";
                EXPECT_EQ(file->getCoins(), 0);
                EXPECT_EQ(labelText(p.label), "3");
                EXPECT_EQ(child(kTagNoCoinLayer), nullptr);
                EXPECT_EQ(takeSounds(), std::vector<std::string>{"coins"});
            } else {
                // A refused purchase must leave coins and stock untouched, in memory and in the
                // file, and play the click in place of the coin sound.
                EXPECT_EQ(bank->getCoins(), p.price - 1);
                EXPECT_EQ((bank->*p.stock)(), 2);
                EXPECT_EQ(file->getCoins(), p.price - 1);
                EXPECT_EQ(labelText(p.label), "2");
                EXPECT_NE(child(kTagNoCoinLayer), nullptr);
                EXPECT_EQ(takeSounds(), std::vector<std::string>{"button_click"});
            }
            // The sum catches a purchase that also changes one of the other three props.
            EXPECT_EQ(bank->getBaidaNum() + bank->getLineNum() + bank->getBombNum() + bank->getInvincibleNum(), enough ? 9 : 8);
            // Closing the store (by Back, past a no-coins dialog) resumes the game.
            pressBack();
            step();
            // Back takes only the topmost dialog. After a refusal the first press uncovers the
            // store with the game still stopped, and it takes a second press to resume play.
            if (!enough) {
                EXPECT_EQ(child(kTagNoCoinLayer), nullptr);
                EXPECT_NE(child(kTagPropLayer), nullptr);
                EXPECT_FALSE(gameRuns(game));
                pressBack();
                step();
            }
            EXPECT_EQ(child(kTagPropLayer), nullptr);
            EXPECT_TRUE(gameRuns(game));
            EXPECT_TRUE(logLines.empty()) << logLines.front();
        }
    }
}

// Follows the offer from a refused purchase through the prompt to the reward, and then tries the
// ways in which it could be offered or paid again.
TEST_F(GameDialogs, NoCoinsOffersTheRatingRewardOnceAndOnlyUntilRated) {
    VariableBank* bank = VariableBank::sharedBank();
    // Far below the bomb's 1000, so the purchase is refused, and small enough to tell the reward
    // apart: 10 + 1000 = 1010.
    bank->setCoins(10);
    GamePlayLayer* game = playing();
    ASSERT_NE(game, nullptr);
    game->exitGame();
    open(PropLayer::create(PropEnterTypeGame), kZDialog, kTagPropLayer);
    tapWidget("btnBomb");
    step();
    ASSERT_NE(child(kTagNoCoinLayer), nullptr);
    EXPECT_FALSE(widget("btnBuy")->isVisible());
    tapWidget("btnRate");
    step();
    auto* prompt = dynamic_cast<RateLayer*>(child(kTagRateLayer));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getFromType(), RatingEnterTypeNoCoin);
    // Forgets earlier bridge calls, so the list checked below belongs to the tap in the prompt
    // alone.
    recording::clearBridgeCalls();
    // The prompt's button has the same name as the one in the no-coins dialog beneath it; this tap
    // is meant for the prompt.
    tapWidget("btnRate");
    step();
    EXPECT_EQ(child(kTagRateLayer), nullptr);
    EXPECT_EQ(bank->getCoins(), 1010);
    EXPECT_TRUE(bank->getIsRated());
    EXPECT_EQ(saved()->getCoins(), 1010);
    EXPECT_TRUE(saved()->getIsRated());
    EXPECT_EQ(bridgeCallNames(), std::vector<std::string>{"rateUsAndroid"});
    // The game's coin counter shows the reward, and the open no-coins dialog drops its offer
    // at once: it could pay nothing more.
    EXPECT_EQ(game->coinsLabel->getString(), "x1010");
    // With the prompt gone, the name now stands for the button of the no-coins dialog.
    EXPECT_FALSE(widget("btnRate")->isVisible());
    EXPECT_FALSE(widget("btnRate")->isEnabled());

    // Rated now: the offer goes when the dialog is asked again (as on coming back from the
    // store page), and a new no-coins dialog opens without it.
    auto* noCoins = dynamic_cast<NoCoinLayer*>(child(kTagNoCoinLayer));
    ASSERT_NE(noCoins, nullptr);
    noCoins->HandleRateBtn();
    EXPECT_FALSE(widget("btnRate")->isVisible());
    EXPECT_FALSE(widget("btnRate")->isEnabled());
    EXPECT_FALSE(widget("blRate")->isVisible());
    // Closes only the no-coins dialog. The store beneath is still open, so another prop can be
    // tapped next.
    pressBack();
    step();
    tapWidget("btnInvincible"); // 1010 coins still cannot pay 1500
    step();
    ASSERT_NE(child(kTagNoCoinLayer), nullptr);
    EXPECT_FALSE(widget("btnRate")->isVisible());

    // A reward prompt that still comes up pays nothing a second time.
    pressBack();
    step();
    // Opened directly, because the no-coins dialog no longer offers a way to it. The profile is
    // already marked as rated, so the balance has to stay at 1010.
    open(RateLayer::create(RatingEnterTypeNoCoin), kZDialog, kTagRateLayer);
    tapWidget("btnRate");
    step();
    EXPECT_EQ(bank->getCoins(), 1010);
}

// The same trigger is fired twice. The first time the stored flag turns it into the explanation,
// the second time the flag is cleared and the board moves.
TEST_F(GameDialogs, TheExplanationShowsOnceAtTheFirstAdvanceAndNeverAgain) {
    GamePlayLayer* game = playing();
    ASSERT_NE(game, nullptr);
    // The test depends on a profile that has not seen the explanation yet.
    ASSERT_TRUE(VariableBank::sharedBank()->getIsFstMovedown());
    game->shotsSinceAdvance = game->shotsPerAdvance; // the frame step sees the shots of an advance
    step();
    ASSERT_NE(child(kTagMaskLayer), nullptr);
    EXPECT_FALSE(gameRuns(game));
    EXPECT_FALSE(saved()->getIsFstMovedown()) << "cleared and saved when shown";

    // The touch that closes it does not reach the game: no shot, no aim.
    const float aimBefore = game->aimAngle;
    tap(200, 600);
    step();
    EXPECT_EQ(child(kTagMaskLayer), nullptr);
    EXPECT_TRUE(gameRuns(game));
    EXPECT_EQ(game->aimAngle, aimBefore);

    // The next trigger advances the board instead.
    game->shotsSinceAdvance = game->shotsPerAdvance; // the frame step sees the shots of an advance
    step();
    EXPECT_EQ(child(kTagMaskLayer), nullptr);
    // Without this check a trigger that does nothing would pass as well, since no mask would show
    // then either.
    EXPECT_TRUE(game->isAdvancing);

    // Back closes it as a touch release does.
    open(MaskLayer::create(), kZMaskLayer, kTagMaskLayer);
    // The mask is opened by hand here, as the cleared flag no longer brings it up, so the game
    // must also be stopped by hand before Back can be seen to resume it.
    game->exitGame();
    pressBack();
    step();
    EXPECT_EQ(child(kTagMaskLayer), nullptr);
    EXPECT_TRUE(gameRuns(game));
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

}  // namespace
}  // namespace dialogtest
