// The dialogs of the main menu and the daily bonus, through the real touch dispatcher: the
// settings' volumes and buttons, help, the rating prompt's two faces, the lucky wheel's prices
// and prizes, and the daily bonus's days and streak.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Common/CommonFunction.h"
#include "Common/LocalizedString.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "DialogHarness.h"
#include "Layers/DailyBonusLayer.h"
#include "Layers/DailyBonusRules.h"
#include "Layers/HelpLayer.h"
#include "Layers/LinkNoticeLayer.h"
#include "Layers/RateLayer.h"
#include "Layers/SpinLayer.h"
#include "Layers/SpinRules.h"
#include "RecordingBridge.h"
#include "WPSplash.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Slider.h"

namespace dialogtest {
namespace {

using namespace SceneTags;

// Base of the three groups of tests below: those on the menu's dialogs use it directly, while
// Wheel and DailyBonus extend it with helpers of their own. It reads labels by widget name and
// sets sliders by touch.
class MenuDialogs : public DialogTest {
protected:
    std::string labelText(const char* name) const {
        // The fallback text covers both a missing widget and one of another type, so a wrong name
        // shows up as a failed comparison.
        auto* label = dynamic_cast<engine::ui::LabelBMFont*>(widget(name));
        return label ? label->getText() : "<none>";
    }
    // Touches the slider at `fraction` of its width and lets go.
    void slide(const char* name, float fraction) {
        engine::ui::Widget* slider = widget(name);
        // A failed ASSERT leaves only this helper, not the calling test, which then fails again on
        // the value it expected.
        ASSERT_NE(slider, nullptr);
        const engine::Rect r = slider->getWorldRect();
        // Measured in world coordinates, as the touch is: fraction 0.25 lies a quarter of the
        // width from the left edge, at half the height.
        const engine::Point at(r.origin.x + r.size.width * fraction, r.origin.y + r.size.height / 2);
        // There is no move between down and up, so the slider has to take its value from where the
        // touch lands.
        headless().touchDown(at);
        headless().touchUp(at);
    }
};

// Follows a volume from the touch through the slider to the audio device and the bank, then to the
// file once the dialog is closed.
TEST_F(MenuDialogs, VolumesReachTheAudioDeviceThroughTheCurveAndAreSavedOnClose) {
    showMenu();
    tapWidget("btnSetting");
    step();
    ASSERT_NE(child(kTagSettingLayer), nullptr);
    // The expected volumes are worked out by hand and do not ask the game's own curve. Half way
    // gives 0.5 / 1.2, about 0.417, and a quarter gives 0.25 / 1.728, about 0.145; the two ends
    // stay at 0 and 1. The last row decides what is saved at the end.
    const struct {
        float fraction;
        int percent;
        float volume;
    } cases[] = {{0.f, 0, 0.f}, {0.5f, 50, 0.5f / 1.2f}, {1.f, 100, 1.f}, {0.25f, 25, 0.25f / (1.2f * 1.2f * 1.2f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        slide("sldMusic", c.fraction);
        EXPECT_EQ(dynamic_cast<engine::ui::Slider*>(widget("sldMusic"))->getPercent(), c.percent);
        EXPECT_NEAR(headless().audio().getBackgroundMusicVolume(), c.volume, 1e-4f);
        EXPECT_EQ(VariableBank::sharedBank()->getMusicVolume(), c.percent);
        // The sound slider gets the mirrored position, 0.75 when the music is at 0.25. If the two
        // sliders were mixed up, any case but the middle one would show it.
        slide("sldSound", 1 - c.fraction);
        EXPECT_NEAR(headless().audio().getEffectsVolume(), CommonFunction::getSoundPercent(100 - c.percent), 1e-4f);
    }
    tapWidget("btnClose");
    step();
    EXPECT_EQ(child(kTagSettingLayer), nullptr);
    // These are the positions of the last case: music at 25 and sound at 100 - 25 = 75.
    EXPECT_EQ(saved()->getMusicVolume(), 25);
    EXPECT_EQ(saved()->getEffectVolume(), 75);

    // Opened again, the sliders show the stored positions.
    tapWidget("btnSetting");
    step();
    // Reading the sliders of a newly opened dialog shows that they are set from the stored values
    // and do not just keep their last touch.
    EXPECT_EQ(dynamic_cast<engine::ui::Slider*>(widget("sldMusic"))->getPercent(), 25);
    EXPECT_EQ(dynamic_cast<engine::ui::Slider*>(widget("sldSound"))->getPercent(), 75);
}

// Coming back reads the profile again, so a volume that lived only in memory would be lost at that
// point. The test moves the slider, leaves and returns before the dialog has had its chance to
// save on closing.
TEST_F(MenuDialogs, VolumeMovedBeforeTheAppLeavesOutlivesItsReturn) {
    // The settings over the menu and the pause dialog over a game: a volume set, the app sent
    // to the background and back (which reads the profile again), then the dialog closed.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "pause dialog" : "settings");
        // The old value goes into the file first. If the new one were not written before the app
        // leaves, the return would bring back 10 instead of 50.
        VariableBank::sharedBank()->setMusicVolume(10);
        VariableBank::sharedBank()->saveInfoToFile();
        if (paused) {
            showGame();
            pressBack();
        } else {
            showMenu();
            tapWidget("btnSetting");
        }
        step();
        slide("sldMusic", 0.5f);
        application().enterBackground();
        application().enterForeground();
        EXPECT_EQ(VariableBank::sharedBank()->getMusicVolume(), 50);
        // The audio device is checked as well as the bank, since the stored number and the volume
        // that is heard could drift apart on return.
        EXPECT_NEAR(headless().audio().getBackgroundMusicVolume(), CommonFunction::getSoundPercent(50), 1e-4f);
        // The two dialogs close by different buttons, and closing must not write an older volume
        // over the new one.
        tapWidget(paused ? "btnPlay" : "btnClose");
        step();
        EXPECT_EQ(saved()->getMusicVolume(), 50);
    }
}

// Goes through the buttons of the settings in one visit. Dialogs opened from there lie on top, and
// each Back must remove just the topmost one.
TEST_F(MenuDialogs, SettingsButtonsRateMailHelpAndTheBackOrder) {
    showMenu();
    tapWidget("btnSetting");
    step();
    recording::clearBridgeCalls();
    tapWidget("btnMail");
    EXPECT_EQ(bridgeCallNames(), std::vector<std::string>{"contactUs"});

    tapWidget("btnLineBtnUse");
    // Read while the settings are still open: this switch is saved by the tap, not by closing the
    // dialog.
    EXPECT_TRUE(saved()->getIsUseShootButtonByDefault());

    tapWidget("btnRate"); // not rated yet: the plain prompt
    step();
    auto* prompt = dynamic_cast<RateLayer*>(child(kTagRateLayer));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getFromType(), RatingEnterTypeMenu);
    pressBack(); // the prompt goes first, nothing recorded
    step();
    EXPECT_EQ(child(kTagRateLayer), nullptr);
    EXPECT_NE(child(kTagSettingLayer), nullptr);
    // Leaving the prompt by Back must not count as a rating, or the next tap on the button would
    // go straight to the store page.
    EXPECT_FALSE(VariableBank::sharedBank()->getIsRated());

    tapWidget("btnHelp");
    step();
    ASSERT_NE(child(kTagHelpLayer), nullptr);
    pressBack(); // help before the settings
    step();
    EXPECT_EQ(child(kTagHelpLayer), nullptr);
    EXPECT_NE(child(kTagSettingLayer), nullptr);

    VariableBank::sharedBank()->setIsRated(true); // rated: the store page at once
    // Drops the mail call recorded earlier, so the list below shows the rate button's call alone.
    recording::clearBridgeCalls();
    tapWidget("btnRate");
    step();
    EXPECT_EQ(child(kTagRateLayer), nullptr);
    EXPECT_EQ(bridgeCallNames(), std::vector<std::string>{"rateUsAndroid"});

    pressBack();
    step();
    EXPECT_EQ(child(kTagSettingLayer), nullptr);
    // The last Back closed the settings and no more: a scene is still running.
    EXPECT_NE(running(), nullptr);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// The choice has to show in three places: in the frames that the cache hands out, in the settings'
// sample picture and in the stored value that the next launch starts from.
TEST_F(MenuDialogs, ColourBlindSwitchIsStoredAndChangesTheBubbles) {
    // The texture the bubble frames come from, and whether it is the colour-blind one.
    const auto colourBlindBubbles = [] {
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName("bubbles_1.png");
        EXPECT_NE(frame, nullptr);
        // The cache entry keeps the name bubbles_1.png in both sets, so only the path of the
        // texture behind it tells them apart. A missing frame gives an empty key, which is
        // reported below.
        const std::string key = frame ? engine::TextureCache::getInstance().keyOfTexture(frame->getTexture()) : "";
        EXPECT_FALSE(key.empty());
        return key.find("/colourblind/") != std::string::npos;
    };
    const auto sampleShows = [this](const engine::SpriteFrame* frame) {
        auto* sample = dynamic_cast<engine::ui::ImageView*>(widget("imgColourBlind"));
        // Compares with the frame that is in the cache now. A sample still holding the frame of
        // the sheet used before the switch is a different object and fails.
        return sample && sample->getShownFrame() == frame;
    };
    showMenu();
    EXPECT_FALSE(colourBlindBubbles()) << "a profile without the choice has the plain bubbles";
    tapWidget("btnSetting");
    step();
    EXPECT_EQ(labelText("blColourBlind"), "Colour-blind bubbles");
    // On and then off again, so the way back to the plain bubbles is tested too, and the test ends
    // with the switch off.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        tapWidget("btnColourBlind");
        EXPECT_EQ(colourBlindBubbles(), on);
        EXPECT_TRUE(sampleShows(engine::SpriteFrameCache::getInstance().spriteFrameByName("bubbles_1.png")));
        auto* box = dynamic_cast<engine::ui::Button*>(widget("btnColourBlind"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getShownFrame(), engine::SpriteFrameCache::getInstance().spriteFrameByName(on ? "checkboxOn.png" : "checkboxOff.png"));
        // Stored at once, and taken up again by the next launch.
        engine::UserDefault::getInstance().reload();
        EXPECT_EQ(engine::UserDefault::getInstance().getBoolForKey("ColourBlindBubbles"), on);
        // Repeats the launch steps in their order: the search paths come first, because they
        // decide which folder the sheets are then loaded from.
        WPSplash::setUpSearchPaths();
        WPSplash::loadSharedSheets();
        EXPECT_EQ(colourBlindBubbles(), on);
        // Works in both directions: switched on, the colour-blind folder must be searched first;
        // switched off, some other path must be in front.
        EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().front() == "colourblind/packer", on);
    }
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// The notice is raised from code over the open settings, with the text for a copied address and
// for one that is not.
TEST_F(MenuDialogs, AnAddressThatCouldNotBeOpenedIsShownOverAnyDialog) {
    showMenu();
    tapWidget("btnSetting");
    step();
    const struct {
        const char* address;
        bool copied;
    } cases[] = {{"market://details?id=com.vantor.bubble", true}, {"support@vantor.example", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The second round calls this while the first notice is still up, which is what the count
        // further down relies on.
        ASSERT_TRUE(LinkNoticeLayer::show(c.address, c.copied));
        step();
        EXPECT_EQ(labelText("blMessage"), "This address could not be opened:");
        EXPECT_EQ(labelText("blAddress"), c.address);
        EXPECT_EQ(labelText("blCopied"), c.copied ? "It is copied: paste it into your browser." : "");
        auto* address = widget("blAddress");
        ASSERT_NE(address, nullptr);
        // The label may be scaled down to fit, so the width that counts is the content width times
        // the scale. The extra half unit allows for rounding.
        EXPECT_LE(address->getContentSize().width * address->getScaleX(), LinkNoticeLayer::kAddressWidth + 0.5f);
    }
    // One notice at a time; Back closes it before the settings beneath.
    int notices = 0;
    // Each comparison adds 1 for a child with the notice's tag, so two notices left on the scene
    // would give 2.
    for (engine::Node* node : running()->getChildren()) notices += node->getTag() == kTagLinkNoticeLayer;
    EXPECT_EQ(notices, 1);
    pressBack();
    step();
    EXPECT_EQ(child(kTagLinkNoticeLayer), nullptr);
    EXPECT_NE(child(kTagSettingLayer), nullptr);
    // A new notice after the last one was closed, this time taken away by its own button and not
    // by Back.
    ASSERT_TRUE(LinkNoticeLayer::show("https://example.org/a-rather-long-address/that/must/still/fit/the/dialog", false));
    step();
    tapWidget("btnClose");
    step();
    EXPECT_EQ(child(kTagLinkNoticeLayer), nullptr);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// First the choice of the sheet for a language number, then a real help dialog that needs the
// chosen sheet to be loaded.
TEST_F(MenuDialogs, HelpShowsTheSheetOfTheLanguage) {
    const struct {
        int language;
        const char* sheet;
    } cases[] = {{0, "helpen"}, {1, "helpcn"}, {9, "helpjp"}, {2, "helpen"}, {-1, "helpen"}};
    for (const auto& c : cases) EXPECT_STREQ(HelpLayer::helpSheetFor(c.language), c.sheet) << c.language;
    // The page shown comes from this process's sheet.
    showMenu();
    open(HelpLayer::create(), kZDialog, kTagHelpLayer);
    engine::SpriteFrame* page = engine::SpriteFrameCache::getInstance().spriteFrameByName("help1.png");
    ASSERT_NE(page, nullptr);
    auto* image = dynamic_cast<engine::ui::Widget*>(widget("imgHelp1"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// The sign tells the player that there is more to scroll to, so it has to follow the scroll
// position in both directions.
TEST_F(MenuDialogs, HelpShowsASignAtTheWindowsFootUntilItsEndIsInSight) {
    showMenu();
    auto* help = dynamic_cast<HelpLayer*>(open(HelpLayer::create(), kZDialog, kTagHelpLayer));
    ASSERT_NE(help, nullptr);
    auto* pages = dynamic_cast<engine::ui::ScrollView*>(widget("svHelp"));
    ASSERT_NE(pages, nullptr);
    const engine::Sprite* sign = help->moreBelowSign();
    ASSERT_NE(sign, nullptr);
    const engine::Rect window = pages->boundingBox();
    EXPECT_NEAR(sign->getPositionX(), window.getMidX(), 1);
    // A distance of less than 30 either way is accepted, since the sign sits across the edge and
    // not exactly on it.
    EXPECT_LT(std::fabs(sign->getPositionY() - window.getMinY()), 30) << "on the window's cut edge";
    const struct {
        const char* what;
        float percent;
        // The last row goes back to 80 after the end was reached: the sign must return and not
        // stay hidden once it has gone.
        bool shown;
    } cases[] = {{"the top", 0, true}, {"half way", 50, true}, {"the end", 100, false}, {"back up", 80, true}};
    for (const auto& c : cases) {
        pages->jumpToPercentVertical(c.percent);
        // The sign is checked after a frame has passed, not straight after the jump.
        step();
        EXPECT_EQ(sign->isVisible(), c.shown) << c.what;
    }
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// The prompt has a plain face, opened from the menu, and a reward face, opened at launch. Coins
// start at 5, so a payment is seen at once as 1005, and a second one would make it 2005.
TEST_F(MenuDialogs, BothRatingFacesAndTheRewardPaidOnce) {
    VariableBank* bank = VariableBank::sharedBank();
    bank->setCoins(5);
    showMenu();
    // Checked before the tap, so that the true found afterwards is known to come from opening the
    // prompt.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(RateLayer::kEnteredKey, false));

    // The plain face: feedback keeps it open, rating pays nothing.
    tapWidget("btnRate");
    step();
    ASSERT_NE(child(kTagRateLayer), nullptr);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(RateLayer::kEnteredKey, false));
    recording::clearBridgeCalls();
    tapWidget("btnFeedback");
    EXPECT_EQ(bridgeCallNames(), std::vector<std::string>{"contactUs"});
    EXPECT_NE(child(kTagRateLayer), nullptr);
    tapWidget("btnRate");
    step();
    EXPECT_EQ(child(kTagRateLayer), nullptr);
    // A rating from the plain face is recorded but pays nothing, so the balance is still 5.
    EXPECT_EQ(bank->getCoins(), 5);
    EXPECT_TRUE(saved()->getIsRated());

    // The reward face: later records nothing; rating pays 1000 once.
    bank->setIsRated(false);
    open(RateLayer::create(RatingEnterTypeLaunch), kZDialog, kTagRateLayer);
    // The reward face has no feedback button at all, while on the plain face it could be tapped.
    EXPECT_EQ(widget("btnFeedback"), nullptr);
    tapWidget("btnClose");
    step();
    EXPECT_EQ(child(kTagRateLayer), nullptr);
    EXPECT_FALSE(bank->getIsRated());
    EXPECT_EQ(bank->getCoins(), 5);
    open(RateLayer::create(RatingEnterTypeLaunch), kZDialog, kTagRateLayer);
    recording::clearBridgeCalls();
    tapWidget("btnRate");
    step();
    EXPECT_EQ(bank->getCoins(), 1005);
    EXPECT_EQ(saved()->getCoins(), 1005);
    EXPECT_EQ(bridgeCallNames(), std::vector<std::string>{"rateUsAndroid"});
    // Opened a third time with the rating now recorded: the prompt still comes up, but its button
    // must add nothing to the 1005.
    open(RateLayer::create(RatingEnterTypeLaunch), kZDialog, kTagRateLayer);
    tapWidget("btnRate");
    step();
    EXPECT_EQ(bank->getCoins(), 1005) << "the reward is paid once";
}

// The draw is not fixed in these tests. They read the segment after the tap and work out from
// SpinRules what it should have paid, so they hold for whatever segment comes up.
class Wheel : public MenuDialogs {
protected:
    // Goes through the menu's own button and returns null when no wheel has opened, so callers
    // assert the result.
    SpinLayer* openWheel() {
        showMenu();
        tapWidget("btnSpin");
        step();
        return dynamic_cast<SpinLayer*>(child(kTagSpinLayer));
    }
    // Holds the four amounts a spin can change, so that one comparison covers the right prize as
    // well as anything wrongly added beside it.
    struct Stock {
        int coins, baida, line, bomb;
        bool operator==(const Stock& o) const {
            return coins == o.coins && baida == o.baida && line == o.line && bomb == o.bomb;
        }
    };
    // Takes the live bank and a saved profile alike, which lets the tests compare both with the
    // same expected stock.
    static Stock stock(const VariableBank& b) { return {b.getCoins(), b.getBaidaNum(), b.getLineNum(), b.getBombNum()}; }
    // Works on its own copy and returns it, so the caller's stock from before the spin stays as it
    // was. A segment without a prize gives the same stock back.
    static Stock withPrize(Stock s, int segment) {
        const SpinRules::Prize& p = SpinRules::prizeOf(segment);
        switch (p.kind) {
        case SpinRules::PrizeKind::Coins: s.coins += p.amount; break;
        case SpinRules::PrizeKind::Baida: s.baida += p.amount; break;
        case SpinRules::PrizeKind::Line: s.line += p.amount; break;
        case SpinRules::PrizeKind::Bomb: s.bomb += p.amount; break;
        case SpinRules::PrizeKind::Nothing: break;
        }
        return s;
    }
};

// The draw, the charge and the prize are all settled at the moment of the tap; the turning wheel
// only shows the result. So the stock is compared right after the tap and again at the end.
TEST_F(Wheel, TheFreeSpinTurnsToTheDrawnSegmentAndPaysItOnce) {
    VariableBank* bank = VariableBank::sharedBank();
    SpinLayer* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    // The wheel silences the menu's music while it is open, and closing it must start the music
    // again, as the last line of the test checks.
    EXPECT_FALSE(headless().audio().isBackgroundMusicPlaying());
    EXPECT_EQ(labelText("blSpinCoins"), "0");
    // Must be taken before the tap, since the prize is booked with the tap and not when the wheel
    // stops.
    const Stock before = stock(*bank);
    takeSounds();
    tapWidget("btnStartSpin"); // 0 coins: the day's first spin is free
    const int segment = wheel->getResult();
    // Asserted, not just expected, because the segment is used below to look up its prize and its
    // rotation.
    ASSERT_GE(segment, 1);
    ASSERT_LE(segment, 12);
    EXPECT_EQ(bank->getSpinTimes(), 1);
    const Stock paid = withPrize(before, segment);
    EXPECT_TRUE(stock(*bank) == paid);
    EXPECT_TRUE(stock(*saved()) == paid) << "charge, spin and prize saved together";
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"spinstart"});

    tapWidget("btnStartSpin"); // while it turns
    // A tap on the turning wheel is answered with the refusal sound and must not count as a spin.
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"nocoins"});
    EXPECT_EQ(bank->getSpinTimes(), 1);

    // A free spin has no coins to fly first, so the wheel turns at once. A tenth of a second past
    // the turn is enough to find it at rest.
    advance(SpinLayer::kTurnSeconds + 0.1f);
    engine::ui::Widget* wheelImage = widget("imgWheel");
    EXPECT_NEAR(wheelImage->getRotation(), SpinRules::finalRotation(segment), 0.01f);
    const std::vector<std::string> sounds = takeSounds();
    ASSERT_FALSE(sounds.empty());
    // The sounds of the whole turn are in one list: the start comes first and the sound of the
    // prize must be the last.
    EXPECT_EQ(sounds.front(), "spingo");
    EXPECT_EQ(sounds.back(), SpinRules::prizeOf(segment).sound);
    // A prize shows on the hub over the plain running face, not over the button's word.
    engine::ui::Widget* runFace = widget("imgSpinBtnRun");
    ASSERT_NE(runFace, nullptr);
    EXPECT_EQ(runFace->isVisible(), SpinRules::isWinning(segment));
    advance(1);
    // The price label has moved on from 0 to the 100 of the day's second spin, and the coin label
    // now includes the prize.
    EXPECT_EQ(labelText("blSpinCoins"), "100") << "the next spin's price";
    EXPECT_EQ(labelText("blCoins"), std::to_string(bank->getCoins()));
    // The prize in words on its plate while the prize shows.
    auto* caption = wheel->getChildByTag(SpinLayer::kPrizeCaptionTag);
    ASSERT_NE(caption, nullptr);
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(caption->getChildren().empty());
    auto* words = dynamic_cast<engine::LabelBMFont*>(caption->getChildren().front());
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->getString(), SpinLayer::prizeCaption(segment));
    // By now the prize has had its time: picture and caption are removed from the wheel, the plain
    // face is hidden again and another spin is possible.
    advance(4);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(wheel->getChildByTag(SpinLayer::kPrizePictureTag), nullptr);
    EXPECT_EQ(wheel->getChildByTag(SpinLayer::kPrizeCaptionTag), nullptr);
    EXPECT_FALSE(runFace->isVisible());
    EXPECT_TRUE(stock(*bank) == paid) << "nothing paid a second time";
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    tapWidget("btnClose");
    step(2);
    EXPECT_EQ(child(kTagSpinLayer), nullptr);
    EXPECT_TRUE(headless().audio().isBackgroundMusicPlaying());
}

// The words are written out here, so a change to a prize or its amount must be made in this table
// too. Segment 0 lies outside the wheel's 1 to 12 and reads as no prize.
TEST_F(Wheel, EachSegmentSaysWhatItPays) {
    const struct {
        int segment;
        const char* words;
    } cases[] = {{1, "Wildcard Bubble ×1"}, {2, "No prize this time"}, {3, "+3000 coins"}, {4, "Wildcard Bubble ×3"},
                 {5, "Aim Line ×1"}, {7, "+50000 coins"}, {8, "Bomb ×5"}, {9, "Aim Line ×8"}, {11, "+100 coins"},
                 {12, "Bomb ×1"}, {0, "No prize this time"}};
    for (const auto& c : cases) EXPECT_EQ(SpinLayer::prizeCaption(c.segment), c.words) << c.segment;
}

// Walks up the price list one spin at a time, then tests the balance on both sides of the next
// price.
TEST_F(Wheel, PricesRiseWithTheDaysSpinsAndABalanceBelowThePriceSpinsNothing) {
    VariableBank* bank = VariableBank::sharedBank();
    // The eight spins cost 6300 together, so the balance cannot run out on the way, whatever the
    // prizes are.
    bank->setCoins(100000);
    SpinLayer* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    const int prices[] = {0, 100, 200, 400, 800, 1200, 1600, 2000};
    for (int price : prices) {
        SCOPED_TRACE(price);
        EXPECT_EQ(labelText("blSpinCoins"), std::to_string(price));
        const Stock before = stock(*bank);
        tapWidget("btnStartSpin");
        // The price is taken off before the prize is added: on the second spin a balance of 5000
        // would become 4900, or 5000 again with a prize of 100 coins.
        Stock expected = before;
        expected.coins -= price;
        EXPECT_TRUE(stock(*bank) == withPrize(expected, wheel->getResult()));
        // The bank already holds the prize here, but the label shows only the charge. A player who
        // saw the prize in it would know the result before the wheel stops.
        EXPECT_EQ(labelText("blCoins"), std::to_string(before.coins - price)) << "the prize shows when the wheel stops";
        // Long enough for the coins to fly, the wheel to turn and the prize to be shown and
        // cleared. A tap before that would be refused and spoil the next round.
        advance(1 + SpinLayer::kTurnSeconds + 1 + 4.1f);
        ASSERT_FALSE(wheel->isSpinning());
    }
    EXPECT_EQ(bank->getSpinTimes(), 8);

    // 2400 is the ninth spin's price: one coin short spins nothing, the exact price spins.
    bank->setCoins(2399);
    takeSounds();
    tapWidget("btnStartSpin");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"nocoins"});
    EXPECT_EQ(bank->getCoins(), 2399);
    EXPECT_EQ(bank->getSpinTimes(), 8);
    EXPECT_FALSE(wheel->isSpinning());
    bank->setCoins(2400);
    tapWidget("btnStartSpin");
    // Paying 2400 out of 2400 leaves 0, so the balance must equal the coins of the prize alone,
    // and 0 when the prize is a prop or nothing.
    EXPECT_EQ(bank->getCoins(), withPrize(Stock{0, 0, 0, 0}, wheel->getResult()).coins) << "0 before any prize";
}

// The day's spin count stops at its largest value (a profile can hold it).
TEST_F(Wheel, TheSpinCountStopsAtItsLargest) {
    VariableBank* bank = VariableBank::sharedBank();
    // Adding one to this value would overflow a signed int, so the count has to stay where it is
    // while the spin is still charged.
    bank->setSpinTimes(INT_MAX);
    bank->setCoins(INT_MAX);
    ASSERT_NE(openWheel(), nullptr);
    tapWidget("btnStartSpin");
    EXPECT_LT(bank->getCoins(), INT_MAX) << "the spin was paid";
    EXPECT_EQ(bank->getSpinTimes(), INT_MAX);
}

// The wheel is closed before it has stopped, once by each way out. Charge and prize were booked
// with the tap, so neither may be lost and neither booked again.
TEST_F(Wheel, ClosingOrBackMidSpinKeepsTheSpinAndItsPrizeExactlyOnce) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "Back" : "close button");
        VariableBank* bank = VariableBank::sharedBank();
        // One spin is already counted, so the next one costs 100 and leaves 50 of the 150 coins
        // before any prize.
        bank->setSpinTimes(1);
        bank->setCoins(150);
        SpinLayer* wheel = openWheel();
        ASSERT_NE(wheel, nullptr);
        tapWidget("btnStartSpin"); // paid: the wheel starts after the coins have flown
        const Stock paid = withPrize(Stock{50, bank->getBaidaNum(), bank->getLineNum(), bank->getBombNum()}, wheel->getResult());
        advance(3);
        if (byBack)
            pressBack();
        else
            tapWidget("btnClose");
        step(2);
        EXPECT_EQ(child(kTagSpinLayer), nullptr);
        // Gives anything still pending from the closed wheel the time to run, so a late second
        // payment would show in the checks below.
        advance(15);
        EXPECT_TRUE(stock(*bank) == paid);
        EXPECT_TRUE(stock(*saved()) == paid);
        EXPECT_EQ(saved()->getSpinTimes(), 2);
        EXPECT_NE(running(), nullptr);
    }
}

// Dates are set by hand in the bank, so a test can move from day to day or backwards. The screen
// is pushed as a scene over the running one, and closing it must bring that scene back.
class DailyBonus : public MenuDialogs {
protected:
    // The layer is looked up by its tag inside the pushed scene, and a scene without it gives
    // null.
    DailyBonusLayer* push() {
        engine::Scene* scene = DailyBonusLayer::scene();
        engine::Director::getInstance()->pushScene(scene);
        step();
        return dynamic_cast<DailyBonusLayer*>(scene->getChildByTag(kTagDailyBonusLayer));
    }
    // Taps the middle of the item, so the touch goes the whole way through the dispatcher and is
    // not a direct call of the item's action.
    void tapItem(engine::MenuItemSprite* item) {
        ASSERT_NE(item, nullptr);
        const engine::Rect r = item->rect();
        tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
    // False also when the image is not a sprite, so a box without a picture fails the check.
    static bool shows(engine::MenuItemSprite* box, const char* frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(box->getNormalImage());
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }
    // Captions on the bonus layer that read `text`.
    static int captions(DailyBonusLayer* bonus, const std::string& text) {
        int count = 0;
        for (engine::Node* child : bonus->getChildren()) {
            auto* label = dynamic_cast<engine::LabelBMFont*>(child);
            // A child that is not a label adds 0; the text has to match in full.
            count += label && label->getString() == text ? 1 : 0;
        }
        return count;
    }
    // Pictures on the bonus layer showing `frame`, and their positions.
    static std::vector<engine::Point> placed(DailyBonusLayer* bonus, const std::string& frame) {
        std::vector<engine::Point> at;
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        // A frame that is not in the cache gives an empty list, so the checks that expect a
        // certain number of pictures fail.
        if (!wanted) return at;
        for (engine::Node* child : bonus->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->isFrameDisplayed(wanted)) at.push_back(sprite->getPosition());
        }
        return at;
    }
};

// Every row opens the screen on the same day with a different history, then checks the streak, the
// look of the boxes and a single payment.
TEST_F(DailyBonus, EachStreakDayPaysItsRewardOnceFromTodaysBox) {
    // A saved day just before today carries the streak on: 5 becomes 6, which pays 400 from box 6.
    // After day 7 the streak keeps counting while the box and its 500 stay, so 8 becomes 9 in box
    // 7. No saved day, or one four days back, starts again at 1 with 50.
    const struct {
        const char* saved;
        int savedStreak;
        int streak, box, reward;
    } cases[] = {
        {"", 0, 1, 1, 50},             {"2026-12-22", 1, 2, 2, 100}, {"2026-12-22", 2, 3, 3, 150},
        {"2026-12-22", 3, 4, 4, 200},  {"2026-12-22", 4, 5, 5, 250}, {"2026-12-22", 5, 6, 6, 400},
        {"2026-12-22", 6, 7, 7, 500},  {"2026-12-22", 8, 9, 7, 500}, {"2026-12-19", 4, 1, 1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " streak " + std::to_string(c.savedStreak));
        VariableBank* bank = VariableBank::sharedBank();
        bank->setCoins(30);
        bank->setDateToday("2026-12-23");
        bank->setDateSaved(c.saved);
        // The last opened day also counts as paid, which must not stop today's claim.
        bank->setDateClaimed(c.saved);
        bank->setDateSavedNum(c.savedStreak);
        showMenu();
        engine::Scene* menu = running();
        DailyBonusLayer* bonus = push();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(saved()->getDateSaved(), "2026-12-23") << "the day is recorded when the screen opens";
        EXPECT_EQ(saved()->getDateSavedNum(), c.streak);
        for (int day = 1; day <= 7; ++day) {
            EXPECT_TRUE(shows(bonus->dayBox(day), day == c.box ? "btn_today.png" : "btn_other.png")) << "box " << day;
            if (day < 7) {
                // With a streak of 3, days 1 and 2 give 0, day 3 gives 1 and days 4 to 6 give 2.
                // Day 7 is left out of this check.
                EXPECT_EQ(bonus->bonusStateOfDay(day), day < c.streak ? 0 : day == c.streak ? 1 : 2) << "box " << day;
            }
            // Each box shows its own day's reward picture inside it.
            const std::vector<engine::Point> prize = placed(bonus, "reward_day" + std::to_string(day) + ".png");
            ASSERT_EQ(prize.size(), 1u) << "box " << day;
            // One picture for each day is not enough: it must also lie inside that day's box, so
            // two swapped rewards would fail.
            EXPECT_TRUE(bonus->dayBox(day)->rect().containsPoint(prize[0])) << "box " << day;
        }
        // Each corner caption lies on its own box, none runs over into the next one.
        int captionsSeen = 0;
        for (engine::Node* child : bonus->getChildren()) {
            auto* label = dynamic_cast<engine::LabelBMFont*>(child);
            if (!label) continue;
            ++captionsSeen;
            // The two ends of the text's middle line (the caption runs along the diagonal).
            const engine::Size size = label->getContentSize();
            // The ends are taken in the label's own space and then converted, so its rotation is
            // included. The bounding box of a slanted text would be wider than the text itself.
            const engine::Point low = label->convertToWorldSpace(engine::Point(0, size.height / 2));
            const engine::Point high = label->convertToWorldSpace(engine::Point(size.width, size.height / 2));
            int on = 0;
            for (int day = 1; day <= 7; ++day)
                on += bonus->dayBox(day)->rect().containsPoint(low) && bonus->dayBox(day)->rect().containsPoint(high) ? 1 : 0;
            // Both ends must lie in the same box. None means that the caption sticks out, and more
            // than one that boxes overlap.
            EXPECT_EQ(on, 1) << "caption \"" << label->getString() << "\" spans " << low.x << ", " << low.y << " to " << high.x
                             << ", " << high.y;
        }
        EXPECT_EQ(captionsSeen, 7);
        // Exactly the taken days are ticked, each tick on its own box.
        const std::vector<engine::Point> ticks = placed(bonus, "tag_tick.png");
        // The days before today are ticked, so a streak of 3 gives 2 ticks. A streak of 9 would
        // give 8, but only days 1 to 6 can be ticked, so it stops at 6.
        ASSERT_EQ(ticks.size(), static_cast<std::size_t>(std::min(c.streak - 1, 6)));
        for (const engine::Point& tick : ticks) {
            int on = 0;
            for (int day = 1; day < c.streak && day < 7; ++day) on += bonus->dayBox(day)->rect().containsPoint(tick) ? 1 : 0;
            EXPECT_EQ(on, 1) << "a tick at " << tick.x << ", " << tick.y;
        }
        takeSounds();
        // Picks a box that is certainly not today's: box 7, or box 1 when today's is box 7 itself.
        tapItem(bonus->dayBox(c.box == 7 ? 1 : 7)); // another day's box pays nothing
        step();
        EXPECT_EQ(bank->getCoins(), 30);
        tapItem(bonus->dayBox(c.box));
        EXPECT_EQ(bank->getCoins(), 30 + c.reward);
        EXPECT_EQ(saved()->getCoins(), 30 + c.reward) << "saved at once";
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"money_receive"});
        // A few frames let the closing begin, so the next two taps arrive while the screen is on
        // its way out.
        step(3);
        tapItem(bonus->dayBox(c.box)); // a second tap while it closes
        tapItem(bonus->closeItem());
        EXPECT_EQ(bank->getCoins(), 30 + c.reward);
        advance(1);
        // Both the claim and the extra taps could close the screen. Popping twice would take the
        // menu away too, and this comparison would fail.
        EXPECT_EQ(running(), menu) << "the bonus pops its scene once";
        EXPECT_TRUE(logLines.empty()) << logLines.front();
    }
}

// Plays one profile through several dates, each step building on the last. Opening the screen
// counts the day, while only tapping the box pays it; the two are recorded apart, and much of this
// test is about the days on which they differ.
TEST_F(DailyBonus, OpenedTwiceOrOnADayAlreadyPaidItPaysNothingMore) {
    VariableBank* bank = VariableBank::sharedBank();
    bank->setCoins(0);
    bank->setDateToday("2026-12-23");
    bank->setDateSaved("2026-12-22");
    bank->setDateSavedNum(2);
    showMenu();
    engine::Scene* menu = running();
    DailyBonusLayer* first = push();
    // A second screen on top of the first, before anything is claimed. The day is already recorded
    // by then, so this one may neither count it nor pay it.
    DailyBonusLayer* second = push();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isClaimable());
    EXPECT_FALSE(second->isClaimable());
    EXPECT_EQ(bank->getDateSavedNum(), 3) << "the second visit does not count the day again";
    EXPECT_TRUE(shows(second->dayBox(3), "btn_other.png"));
    tapItem(second->dayBox(3));
    EXPECT_EQ(bank->getCoins(), 0);
    tapItem(second->closeItem());
    advance(1);
    // Closing the upper screen pops only its own scene. The first one is back in front and can
    // still pay its day.
    EXPECT_EQ(running()->getChildByTag(kTagDailyBonusLayer), first);
    tapItem(first->dayBox(3));
    // The streak went from 2 to 3 when the first screen opened, and day 3 pays 150.
    EXPECT_EQ(bank->getCoins(), 150);
    advance(1);
    EXPECT_EQ(running(), menu);

    // Closing without claiming forfeits the day.
    bank->setDateToday("2026-12-24");
    DailyBonusLayer* next = push();
    tapItem(next->closeItem());
    advance(1);
    EXPECT_EQ(bank->getCoins(), 150);
    EXPECT_EQ(saved()->getDateSaved(), "2026-12-24");
    // The day was opened but not claimed: the streak still moves on to 4 while the coins stay at
    // 150.
    EXPECT_EQ(saved()->getDateSavedNum(), 4);
    EXPECT_EQ(running(), menu);

    // The next day, the forfeited day 4 shows as missed; days 1 … 3 as taken.
    bank->setDateToday("2026-12-25");
    DailyBonusLayer* after = push();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(bank->getDateSavedNum(), 5);
    const std::vector<engine::Point> ticks = placed(after, "tag_tick.png");
    // Four days lie behind day 5, but only the three that were not forfeited get a tick, and none
    // of the ticks may lie on box 4.
    EXPECT_EQ(ticks.size(), 3u);
    for (const engine::Point& tick : ticks) EXPECT_FALSE(after->dayBox(4)->rect().containsPoint(tick));
    EXPECT_EQ(captions(after, LocalizedString("BonusMissed", nullptr)), 1);
    EXPECT_EQ(captions(after, LocalizedString("BonusGetted", nullptr)), 3);
    tapItem(after->dayBox(5));
    // Day 5 pays its full 250 in spite of the missed day: 150 + 250 = 400.
    EXPECT_EQ(bank->getCoins(), 400);
    advance(1);

    // A gap starts a new streak: nothing of the old week shows as taken or missed.
    bank->setDateToday("2026-12-28");
    DailyBonusLayer* fresh = push();
    ASSERT_NE(fresh, nullptr);
    // Two days were left out since the last visit, so the streak falls from 5 back to 1.
    EXPECT_EQ(bank->getDateSavedNum(), 1);
    EXPECT_TRUE(placed(fresh, "tag_tick.png").empty());
    EXPECT_EQ(captions(fresh, LocalizedString("BonusMissed", nullptr)), 0);
    tapItem(fresh->dayBox(1));
    EXPECT_EQ(bank->getCoins(), 450);
    advance(1);

    // The server (or the clock) goes back to a day already paid: it is a new day for the wheel,
    // but its bonus is not paid again.
    bank->setDateToday("2026-12-29");
    // A later day is opened and closed unclaimed, so the last recorded day is now ahead of the
    // last paid one when the date goes back.
    DailyBonusLayer* skipped = push();
    tapItem(skipped->closeItem());
    advance(1);
    bank->setDateToday("2026-12-28");
    DailyBonusLayer* again = push();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isClaimable());
    // Tries every box, not only the one for today, since none of them may pay.
    for (int day = 1; day <= 7; ++day) tapItem(again->dayBox(day));
    EXPECT_EQ(bank->getCoins(), 450);
    // The day that was gone back to is recorded again even though it pays nothing.
    EXPECT_EQ(saved()->getDateSaved(), "2026-12-28");
    tapItem(again->closeItem());
    advance(1);

    // A saved day in the future (a clock once set forward) holds no day back.
    bank->setDateSaved("2099-01-01");
    bank->setDateToday("2027-01-04");
    DailyBonusLayer* recovered = push();
    ASSERT_NE(recovered, nullptr);
    EXPECT_TRUE(recovered->isClaimable());
    EXPECT_EQ(bank->getDateSavedNum(), 1);
    tapItem(recovered->dayBox(1));
    EXPECT_EQ(bank->getCoins(), 500);
    // Both records are back on the present day, so the date in the future has no effect on the
    // visits that follow.
    EXPECT_EQ(saved()->getDateSaved(), "2027-01-04");
    EXPECT_EQ(saved()->getDateClaimed(), "2027-01-04");
}

}  // namespace
}  // namespace dialogtest
