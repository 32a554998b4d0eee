// Reading layout files: the widget tree, defaults, look-ups by name and tag, world positions,
// and a table of damaged files that must give null and one clear log line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A layout that mixes given and omitted properties, so one load checks both values and defaults.
// The two widgets named "slot" differ in tag to show which one a look-up by name returns, and
// "deep" sits inside the second of them to test a search through several levels.
const char* kLayout = R"({
  "format": "bubble-ui-layout", "version": 1, "designSize": [640, 960],
  "root": { "type": "Panel", "name": "plContent", "size": [600, 800], "position": [20, 80],
    "backgroundColor": [10, 20, 30, 200],
    "children": [
      { "type": "Panel", "name": "pTop", "tag": 7, "position": [0, 700], "size": [600, 100], "scale": 2,
        "children": [
          { "type": "Button", "name": "btnBack", "tag": 3, "position": [50, 50],
            "normal": {"frame": "back.png"}, "pressed": {"file": "back_on.png"},
            "title": {"text": "Back", "fontSize": 20, "color": [1, 2, 3]} }
        ] },
      { "type": "ImageView", "name": "imgLogo", "position": [300, 500], "image": {"file": "logo.png"},
        "visible": false, "z": 3, "opacity": 128, "rotation": 15 },
      { "type": "Slider", "name": "sldMusic", "position": [300, 400], "size": [200, 20],
        "bar": {"file": "bar.png"}, "percent": 40 },
      { "type": "ScrollView", "name": "svLevels", "position": [0, 0], "size": [600, 300],
        "innerSize": [600, 1000], "bounce": true,
        "children": [
          { "type": "Panel", "name": "slot", "tag": 1, "position": [10, 900], "size": [50, 50] },
          { "type": "Panel", "name": "slot", "tag": 2, "position": [70, 900], "size": [50, 50],
            "children": [ { "type": "ImageView", "name": "deep", "tag": 44, "image": {"frame": "back.png"} } ] }
        ] }
    ] } })";

// Adds the pictures that kLayout refers to, so that loading it logs nothing. They must exist
// before the layout is read, because widgets take their frames and sizes from them.
class LayoutReaderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The last argument is the name under which the layout's "frame" entries find this
        // picture. The other three are referred to by "file".
        makePicture("back_key", 40, 30, {255, 0, 0, 255}, "back.png");
        makePicture("back_on.png", 40, 30, {0, 255, 0, 255});
        makePicture("logo.png", 120, 60, {0, 0, 255, 255});
        makePicture("bar.png", 100, 10, {9, 9, 9, 255});
    }
};

TEST_F(LayoutReaderTest, BuildsTheTreeWithEveryPropertyAndDefault) {
    Widget* root = loadLayoutFromText(kLayout, "test.ExportJson");
    ASSERT_NE(root, nullptr);
    // The message is built only when the check fails, so front() is never called on an empty log.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    EXPECT_EQ(root->getName(), "plContent");
    EXPECT_EQ(root->getSize(), Size(600, 800));
    EXPECT_EQ(root->getAnchorPoint(), Point(0, 0)) << "containers anchor at the bottom left";
    EXPECT_EQ(dynamic_cast<Panel*>(root)->getBackgroundColor(), Color4B(10, 20, 30, 200));
    EXPECT_FALSE(root->isTouchEnabled());

    // btnBack is a child of pTop, not of the root: the look-up goes down through the whole tree.
    auto* back = dynamic_cast<Button*>(root->getChildByName("btnBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTag(), 3);
    EXPECT_EQ(back->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(back->getSize(), Size(40, 30)) << "a button takes its normal picture's size";
    EXPECT_TRUE(back->isTouchEnabled());
    EXPECT_EQ(back->getTitleText(), "Back");
    EXPECT_EQ(back->getChildByName(""), nullptr) << "the title is a part of the button, not a widget of the layout";
    EXPECT_EQ(back->getShownFrame(), SpriteFrameCache::getInstance().spriteFrameByName("back.png"));

    auto* logo = dynamic_cast<ImageView*>(root->getChildByName("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->getZOrder(), 3);
    EXPECT_EQ(logo->getOpacity(), 128);
    EXPECT_FLOAT_EQ(logo->getRotation(), 15);
    EXPECT_EQ(logo->getSize(), Size(120, 60));

    auto* slider = dynamic_cast<Slider*>(root->getChildByName("sldMusic"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 40);
    EXPECT_EQ(slider->getSize(), Size(200, 20)) << "a given size wins over the bar's";

    auto* view = dynamic_cast<ScrollView*>(root->getChildByName("svLevels"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 1000));
    // The view is 300 high and its content 1000, so lining up their tops puts the inner container
    // at 300 - 1000 = -700.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -700) << "the top of the content shows first";
    Node* slot2 = view->getChildByTag(2);
    ASSERT_NE(slot2, nullptr);
    // Children listed under a ScrollView go into its inner container, yet look-ups on the view
    // itself still find them.
    EXPECT_EQ(slot2->getParent(), view->getInnerContainer());
}

TEST_F(LayoutReaderTest, LooksUpByNameAndTagAnywhereAndGivesWorldPositions) {
    Widget* root = loadLayoutFromText(kLayout, "test.ExportJson");
    ASSERT_NE(root, nullptr);
    // The group searches only the widgets added to it, so the root must join before the look-ups
    // through the group.
    group->addWidget(root);
    EXPECT_EQ(group->getWidgetByName("deep"), seekWidgetByTag(root, 44));
    // The search includes the widget it starts from.
    EXPECT_EQ(seekWidgetByName(root, "plContent"), root);
    EXPECT_EQ(root->getChildByName("slot")->getTag(), 1) << "the first match in drawing order";
    EXPECT_EQ(group->getWidgetByTag(7)->getName(), "pTop");
    EXPECT_EQ(root->getChildByName("nothing"), nullptr);
    EXPECT_EQ(seekWidgetByTag(root, 12345), nullptr);

    // btnBack sits at (50, 50) in pTop, which is scaled by 2 at (0, 700) in the root at (20, 80).
    const Point world = root->getChildByName("btnBack")->getWorldPosition();
    EXPECT_FLOAT_EQ(world.x, 20 + 2 * 50);
    EXPECT_FLOAT_EQ(world.y, 80 + 700 + 2 * 50);
    // The scroll view's slot 1 at (10, 900) in an inner container at y -700.
    const Point slot = root->getChildByName("slot")->getWorldPosition();
    EXPECT_FLOAT_EQ(slot.x, 20 + 10);
    EXPECT_FLOAT_EQ(slot.y, 80 - 700 + 900);
}

TEST_F(LayoutReaderTest, MissingPicturesLeaveTheWidgetEmptyWithALogLine) {
    // A missing picture is not an error of the layout: the tree is still built, unlike in the bad
    // layouts further down, and the log names the picture.
    Widget* root = loadLayoutFromText(R"({"format": "bubble-ui-layout", "version": 1,
        "root": {"type": "Button", "name": "b", "normal": {"frame": "nowhere.png"}}})", "x");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<Button*>(root)->getShownFrame(), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nowhere.png"), std::string::npos);
}

// One row of the table of refused layouts. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits. The text is a std::string because one row contains zero
// bytes.
struct BadLayout {
    const char* name;
    std::string text;
    const char* reason; // part of the log line
};

// GoogleTest calls this to describe a parameter. Without it, a failure would print the raw bytes
// of the struct.
void PrintTo(const BadLayout& c, std::ostream* out) { *out << c.name; }

// Puts a root into an otherwise valid file, so a refusal can only come from the root. The text
// goes in unchecked, which lets a row pass broken JSON as well.
std::string wrap(const std::string& root) { return R"({"format": "bubble-ui-layout", "version": 1, "root": )" + root + "}"; }

// Wraps one innermost panel in depth more, so the tree has depth + 1 levels: nested(40) gives 41,
// well past the limit of 32.
std::string nested(int depth) {
    std::string s = R"({"type": "Panel"})";
    for (int i = 0; i < depth; ++i) s = R"({"type": "Panel", "children": [)" + s + "]}";
    return wrap(s);
}

class BadLayoutTable : public UiTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTable, GivesNullAndOneLogLine) {
    const BadLayout& c = GetParam();
    EXPECT_EQ(loadLayoutFromText(c.text, "bad.ExportJson"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the line begins with
    // the prefix and names the file.
    EXPECT_EQ(logLines[0].rfind("layout bad.ExportJson: ", 0), 0u) << logLines[0];
    EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
}

// Each row breaks one rule and keeps the rest valid, so the reason found in the log belongs to
// that rule. Rows about the outer object, such as NoFormat or TwoRoots, spell out the whole text
// because wrap() always adds a correct format, version and single root. The function at the end
// turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayoutTable,
    ::testing::Values(
        BadLayout{"Empty", "", "not valid JSON"},
        BadLayout{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not valid JSON"},
        BadLayout{"Truncated", wrap(R"({"type": "Panel", "children": [)"), "not valid JSON"},
        BadLayout{"ArrayAtTop", "[1, 2]", "one JSON object"},
        BadLayout{"NoFormat", R"({"version": 1, "root": {"type": "Panel"}})", "\"format\""},
        BadLayout{"OtherVersion", R"({"format": "bubble-ui-layout", "version": 2, "root": {"type": "Panel"}})",
                  "must be 1"},
        BadLayout{"NoRoot", R"({"format": "bubble-ui-layout", "version": 1})", "\"root\" is missing"},
        BadLayout{"UnknownType", wrap(R"({"type": "Wheel"})"), "names no widget kind (Wheel)"},
        BadLayout{"MisspelledKey", wrap(R"({"type": "Panel", "name": "p", "postion": [1, 2]})"),
                  "root \"p\": \"postion\" is not a key of a Panel"},
        BadLayout{"KeyOfAnotherKind", wrap(R"({"type": "ImageView", "percent": 3})"), "\"percent\""},
        BadLayout{"PositionNotPair", wrap(R"({"type": "Panel", "position": [1]})"), "array of 2 numbers"},
        BadLayout{"NegativeSize", wrap(R"({"type": "Panel", "size": [-5, 10]})"), "out of range"},
        BadLayout{"HugeNumber", wrap(R"({"type": "Panel", "position": [1e300, 0]})"), "out of range"},
        BadLayout{"ColourOutOfRange", wrap(R"({"type": "Panel", "color": [0, 256, 0]})"), "out of range"},
        BadLayout{"FractionalTag", wrap(R"({"type": "Panel", "tag": 1.5})"), "whole number"},
        BadLayout{"TagAsText", wrap(R"({"type": "Panel", "tag": "7"})"), "must be a number"},
        BadLayout{"PictureWithTwoSources",
                  wrap(R"({"type": "ImageView", "image": {"frame": "a.png", "file": "b.png"}})"), "exactly one"},
        BadLayout{"PictureAsText", wrap(R"({"type": "ImageView", "image": "a.png"})"), "must be an object"},
        BadLayout{"DuplicateKey", wrap(R"({"type": "Panel", "tag": 1, "tag": 2})"), "appears twice"},
        BadLayout{"ChildNotObject", wrap(R"({"type": "Panel", "children": [3]})"), "child 0: a widget must be an object"},
        BadLayout{"ChildrenNotArray", wrap(R"({"type": "Panel", "children": {}})"), "array of widgets"},
        BadLayout{"PercentOver100", wrap(R"({"type": "Slider", "percent": 101})"), "out of range"},
        BadLayout{"AtlasWithoutMap", wrap(R"({"type": "LabelAtlas", "text": "12"})"), "required for a LabelAtlas"},
        BadLayout{"LongStartChar",
                  wrap(R"({"type": "LabelAtlas", "charMap": "m.png", "itemWidth": 4, "itemHeight": 4, "startChar": ".."})"),
                  "one character"},
        BadLayout{"HorizontalScroll", wrap(R"({"type": "ScrollView", "direction": "horizontal"})"), "\"vertical\""},
        BadLayout{"TooDeep", nested(40), "nested deeper than 32"},
        BadLayout{"SizedLabel", wrap(R"({"type": "LabelBMFont", "size": [10, 10]})"), "takes its text's size"},
        BadLayout{"TwoRoots", R"({"format": "bubble-ui-layout", "version": 1, "root": {"type": "Panel"},
                                  "root": {"type": "Panel"}})", "\"root\" appears twice"},
        BadLayout{"BadTitleKey", wrap(R"({"type": "Button", "title": {"txt": "x"}})"), "title.txt"}),
    [](const ::testing::TestParamInfo<BadLayout>& test) { return std::string(test.param.name); });

// Thousands of damaged copies of the sample layout: cut short, bytes changed, bytes dropped.
// Each gives a tree or null with one "layout" line, and nothing crashes (also under ASan).
TEST_F(UiTest, DamagedCopiesOfARealLayoutNeverCrash) {
    bool ok = false;
    const std::string good =
        FileUtils::getInstance().getFileData(std::string(BUBBLE_SOURCE_RESOURCES) + "/samples/layout.ExportJson", &ok);
    ASSERT_TRUE(ok);
    // The undamaged file must load first. Otherwise every round below could give null for a reason
    // unrelated to the damage.
    ASSERT_NE(loadLayoutFromText(good, "sample"), nullptr);
    // A fixed seed gives the same damage on each run, so a failing round can be repeated from its
    // number.
    unsigned seed = 12345;
    // Updates the seed, then returns the value after the comma. Unsigned overflow simply wraps
    // around, and the shift drops the low bits, which repeat quickly in this kind of generator.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 0x7fffffu; };
    // Mostly characters with a meaning in JSON, so that a change is likely to hit the structure,
    // plus a zero byte. sizeof gives the number of entries because each is one byte.
    const char noise[] = {'{', '}', '[', ']', '"', ',', ':', '0', '-', 'e', '\\', '\0', 'x'};
    int nulls = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = good;
        switch (round % 3) {
        // The remainder is below the full size, so the copy always loses at least one byte and may
        // end up empty.
        case 0: damaged.resize(next() % good.size()); break;
        case 1: damaged[next() % damaged.size()] = noise[next() % sizeof noise]; break;
        // Drops 1 to 8 bytes. Near the end erase() takes only what is left.
        default: damaged.erase(next() % damaged.size(), 1 + next() % 8); break;
        }
        // The count below must cover this round only.
        logLines.clear();
        Widget* root = loadLayoutFromText(damaged, "damaged");
        int layoutLines = 0;
        // Counts only the lines that refuse a layout. Others, such as those about missing
        // pictures, may also appear when a tree is returned.
        for (const std::string& line : logLines) layoutLines += line.rfind("layout damaged: ", 0) == 0;
        // Damage inside a text or number can leave a valid layout, so either result is fine as
        // long as the log agrees: a tree with no refusal, or null with exactly one.
        EXPECT_EQ(layoutLines, root ? 0 : 1) << "round " << round;
        nulls += root == nullptr;
        if (round % 100 == 0) step(); // lets the pool release the trees built so far
    }
    // Each kind of damage gets 1000 of the 3000 rounds, so cut-off files alone cannot reach this
    // number: changed or dropped bytes must be caught too.
    EXPECT_GT(nulls, 1500) << "most damage must be caught";
}

TEST_F(UiTest, LayoutFilesAreFoundThroughFileUtilsAndCheckedForSize) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::path(BUBBLE_BINARY_DIR) / "tests" / ("ui-layouts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before it is loaded.
    std::ofstream(dir / "good.ExportJson") << wrap(R"({"type": "Panel", "name": "only"})");
    // The name alone is as long as the largest allowed file, so the whole file is over the limit.
    // It is still valid JSON, which leaves its size as the only reason to refuse it.
    std::ofstream(dir / "huge.ExportJson") << wrap(R"({"type": "Panel", "name": ")" +
                                                   std::string(kMaxLayoutFileBytes, 'x') + "\"}");
    FileUtils::getInstance().setResourceRoots({dir.string()});

    Widget* good = loadLayout("good.ExportJson");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getName(), "only");

    EXPECT_EQ(loadLayout("huge.ExportJson"), nullptr);
    EXPECT_EQ(loadLayout("absent.ExportJson"), nullptr);
    // Two lines for two failures, in the order of the calls: the good file logged nothing.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("layout huge.ExportJson: file larger than"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[1].find("layout absent.ExportJson: file not found"), std::string::npos) << logLines[1];
    fs::remove_all(dir);
}

} // namespace
