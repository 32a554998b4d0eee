// Every menu screen and result dialog: built in the process's language from its sheets and
// layout without a log line, holding every widget it binds, and answering the Back key.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/ContinueLayer.h"
#include "Layers/GameOverLayer.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/SceneSelectLayer.h"
#include "Layers/WinLayer.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace menutest {
namespace {

using namespace SceneTags;

// Both ends are included: ("btnLevel", 1, 5) gives btnLevel1 to btnLevel5. A from above to gives
// an empty list.
std::vector<std::string> numbered(const std::string& name, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(name + std::to_string(i));
    return names;
}

// Appends the parts in the order given, so a row of the table can mix single names with numbered
// runs.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One row of the table. open brings the screen up, the test looks for tag and widgets, presses
// Back and hands afterBack the scene running by then, which may be a different one from the scene
// that was opened.
struct ScreenCase {
    const char* name;
    // Opens the screen or dialog; the test then lets 0.2 s pass for screens built late.
    std::function<void(MenuTest&)> open;
    // Looked up on the running scene itself, so a dialog has to be added to the scene under this
    // tag.
    int tag;                         // the node the screen or dialog is found by
    std::vector<std::string> widgets; // every widget its set-up binds or fills
    // After Back: true when it did what it should.
    std::function<bool(engine::Scene*)> afterBack;
};

// Makes the protected helpers of MenuTest public, because the functions in the table are not
// members and could not call them otherwise. Those functions receive a MenuTest& and cast it down
// to this class; that holds because the tests that run them are ScreenTableCase, which derives
// from it.
class ScreenTable : public MenuTest {
public:
    using MenuTest::show;
    using MenuTest::step;
    using MenuTest::pressBack;
    // A game scene with the game stopped, as it is when a result dialog opens.
    void showGame() {
        show(GamePlayLayer::scene());
        step();
    }
    // Needs showGame() first. Without a game layer the helper returns before the dialog is added,
    // and the case then fails again when its tag is looked up.
    void openOverGame(engine::Node* dialog, int z, int tag) {
        auto* game = dynamic_cast<GamePlayLayer*>(running()->getChildByTag(kTagGamePlayLayer));
        ASSERT_NE(game, nullptr);
        game->exitGame();
        running()->addChild(dialog, z, tag);
    }
};

// A null scene counts as having no such child. A negated call is therefore true for no scene at
// all, which is why the rows that expect a dialog to be gone also check for something that must be
// there.
bool hasChild(engine::Scene* scene, int tag) { return scene && scene->getChildByTag(tag); }

// First called when gtest lists the cases, before a fixture has set up an engine. The rows
// therefore hold only names, tags and functions; scenes and layers are made inside open, once the
// test runs. Being a local static, the table is built on that first call and shared afterwards.
const std::vector<ScreenCase>& screenCases() {
    static const std::vector<ScreenCase> cases = {
        {"main menu", [](MenuTest& t) { static_cast<ScreenTable&>(t).show(MainMenu::scene()); }, kTagMainMenu,
         {"plContent", "btnSpin", "btnStage", "btnEndless", "btnScore", "btnSetting", "btnRate", "btnWeixin", "btnStore",
          "logo"},
         // Back asks before the game ends.
         [](engine::Scene* s) { return hasChild(s, kTagQuitLayer) && !engine::Director::getInstance()->hasEnded(); }},
        {"quit question",
         [](MenuTest& t) {
             auto& s = static_cast<ScreenTable&>(t);
             s.show(MainMenu::scene());
             s.step();
             // This Back only raises the question. The one pressed by the test is the second, and
             // it must end the director.
             s.pressBack();
         },
         kTagQuitLayer, {"btnQuit", "btnStay", "blQuit", "blStay", "blQuestion"},
         [](engine::Scene*) { return engine::Director::getInstance()->hasEnded(); }},
        {"continue dialog",
         [](MenuTest& t) {
             auto& s = static_cast<ScreenTable&>(t);
             s.show(MainMenu::scene());
             // Put on the menu directly, so the case needs no saved game; Back must take the
             // dialog away and leave the menu in place.
             engine::Director::getInstance()->getRunningScene()->addChild(ContinueLayer::create(), kZDialog, kTagContinueLayer);
         },
         kTagContinueLayer, {"btnContinue", "btnRestart", "blRestart", "blContinue", "blContent"},
         [](engine::Scene* s) { return !hasChild(s, kTagContinueLayer) && hasChild(s, kTagMainMenu); }},
        {"world selection", [](MenuTest& t) { static_cast<ScreenTable&>(t).show(SceneSelectLayer::scene()); },
         kTagSceneSelectLayer,
         joined({{"pLayer", "btnBack", "btnGamecenter"}, numbered("btnLevel", 1, 5), numbered("worldTitle", 1, 5),
                 numbered("progress", 1, 5), numbered("progressValue", 1, 5), numbered("scoreValue", 1, 5),
                 numbered("icoLevel", 2, 5)}),
         [](engine::Scene* s) { return hasChild(s, kTagMainMenu); }},
        {"level selection", [](MenuTest& t) { static_cast<ScreenTable&>(t).show(LevelSelectLayer::scene()); },
         kTagLevelSelectLayer, joined({{"pTop", "btnBack", "albCoins", "svLevels"}, numbered("btnCell", 1, 80)}),
         [](engine::Scene* s) { return hasChild(s, kTagSceneSelectLayer); }},
        {"won dialog",
         [](MenuTest& t) {
             auto& s = static_cast<ScreenTable&>(t);
             s.showGame();
             // The result is written to the session after the game scene is up and before
             // WinLayer::create(), so it is in place when the dialog is built. Back must move this
             // 12 to 13, which afterBack reads from the session.
             VariableCell::sharedBank()->setLevel(12);
             VariableCell::sharedBank()->setScoreLevel(900);
             VariableCell::sharedBank()->setTotalBubbleScore(1000);
             s.openOverGame(WinLayer::create(), kZGameDialog, kTagWinLayer);
         },
         kTagWinLayer,
         {"imgStarLeft", "imgStarMiddle", "imgStarRight", "imgLight", "blScoreTitle", "blBestTitle", "blScore", "blBest",
          "blCoinsTitle", "blAddCoins", "btnMenu", "btnNext", "btnRetry", "btnGamecenter"},
         // Back on the won dialog goes on to the next level, in place.
         [](engine::Scene* s) { return !hasChild(s, kTagWinLayer) && VariableCell::sharedBank()->getLevel() == 13; }},
        {"lost dialog, stage",
         [](MenuTest& t) {
             auto& s = static_cast<ScreenTable&>(t);
             s.showGame();
             // The mode is still the GameModeStage from SetUp, and the row expects a percentage
             // label where the endless one expects scores.
             VariableCell::sharedBank()->setLevelPercent(42);
             s.openOverGame(GameOverLayer::create(), kZGameDialog, kTagGameOverLayer);
         },
         kTagGameOverLayer, {"btnMenu", "btnRetry", "btnGamecenter", "blPercent", "blTitle"},
         [](engine::Scene* s) { return !hasChild(s, kTagGameOverLayer) && hasChild(s, kTagGamePlayLayer); }},
        {"lost dialog, endless",
         [](MenuTest& t) {
             auto& s = static_cast<ScreenTable&>(t);
             // Set before showGame(), so the game scene and the dialog are both made in endless
             // mode.
             VariableCell::sharedBank()->setCurrentGameMode(GameModeEndless);
             s.showGame();
             VariableCell::sharedBank()->setScoreLevel(5000);
             s.openOverGame(GameOverLayer::create(), kZGameDialog, kTagGameOverLayer);
         },
         kTagGameOverLayer,
         {"btnMenu", "btnRetry", "btnGamecenter", "blBestScoreTitle", "blScoreTitle", "blScore", "blBestScore"},
         [](engine::Scene* s) { return !hasChild(s, kTagGameOverLayer) && hasChild(s, kTagGamePlayLayer); }},
    };
    return cases;
}

// The parameter is an index into screenCases(), so the rows stay in their table and gtest carries
// only a number.
class ScreenTableCase : public ScreenTable, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ScreenTableCase, BuildsFromItsSheetsAndLayoutHoldsItsWidgetsAndAnswersBack) {
    const ScreenCase& c = screenCases()[GetParam()];
    c.open(*this);
    advance(0.2f); // screens build their widgets 0.1 s after creation
    ASSERT_NE(running(), nullptr);
    ASSERT_NE(running()->getChildByTag(c.tag), nullptr);
    // EXPECT rather than ASSERT, so one run names every missing widget of the screen.
    for (const std::string& name : c.widgets) EXPECT_NE(widget(name), nullptr) << name;
    // Compared with an empty list, so a failure prints the lines themselves. It stands before Back
    // and so judges the building of the screen, not its closing.
    EXPECT_EQ(logLines, std::vector<std::string>{});
    pressBack();
    advance(0.3f); // a dialog slides out in 0.2 s
    // The running scene is asked for again, because Back may have replaced the one checked above.
    EXPECT_TRUE(c.afterBack(running()));
}

// gtest refuses spaces and punctuation in test names, so they are dropped: "lost dialog, stage"
// becomes "lostdialogstage". The names must still differ after that.
std::string caseName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name;
    // The cast below matters for a negative char, which isalnum does not accept.
    for (char ch : std::string(screenCases()[info.param].name))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

// The end of the range is excluded, so 8 rows give the indices 0 to 7, and a row added to the
// table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenTableCase, ::testing::Range<std::size_t>(0, screenCases().size()), caseName);

// The title's bubbles drift over the title for half a minute and never reach the buttons under
// it; in Chinese each character rides in its own bubble.
TEST_F(MenuTest, TitleBubblesStayClearOfTheButtonsAndCarryTheChineseCharacters) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Set before the scene is made, so the menu is built for this language. On the second pass
        // show() replaces the first menu, hence the fresh lookup of its node below.
        VariableCell::sharedBank()->setCurrentLanguage(language);
        show(MainMenu::scene());
        step();
        engine::Node* menu = running()->getChildByTag(kTagMainMenu);
        ASSERT_NE(menu, nullptr);
        // The bubbles are recognised by the picture they show. If the frame is not loaded the
        // pointer is null, no sprite is taken, and the count below fails.
        const engine::SpriteFrame* bubbleFrame = engine::SpriteFrameCache::getInstance().spriteFrameByName("titlePaopao.png");
        std::vector<engine::Sprite*> bubbles;
        for (engine::Node* child : menu->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && bubbleFrame && sprite->isFrameDisplayed(bubbleFrame))
                bubbles.push_back(sprite);
        ASSERT_EQ(bubbles.size(), 3u);
        engine::ui::Widget* stage = widget("btnStage");
        ASSERT_NE(stage, nullptr);
        // Taken once before the drift starts; the samples compare moving bubbles with this fixed
        // box.
        const engine::Rect button = stage->getWorldRect();
        // 120 samples of 0.25 s make the 30 s.
        for (int sample = 0; sample < 120; ++sample) {
            advance(0.25f);
            for (engine::Sprite* bubble : bubbles) {
                const engine::Size size = bubble->getContentSize();
                const float bottom = bubble->convertToWorldSpace(engine::Point(0, 0)).y;
                // World y grows upwards, so for a button at y 300 with height 80 the bubble's
                // lower edge must stay above 380.
                ASSERT_GT(bottom, button.origin.y + button.size.height) << "at " << sample * 0.25f << " s";
                if (language != 1) continue;
                ASSERT_EQ(bubble->getChildren().size(), 1u);
                const engine::Point centre = bubble->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
                const engine::Node* character = bubble->getChildren().front();
                // The character's position is in the bubble's own space, so both points are taken
                // to world space before they are compared. A bubble 100 wide allows a distance
                // below 25.
                const engine::Point at = bubble->convertToWorldSpace(character->getPosition());
                ASSERT_LT(std::hypot(at.x - centre.x, at.y - centre.y), size.width / 4) << "at " << sample * 0.25f << " s";
            }
        }
    }
    // The message is evaluated only on failure, when there is a line to show, so front() is not
    // called on an empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

} // namespace
} // namespace menutest
