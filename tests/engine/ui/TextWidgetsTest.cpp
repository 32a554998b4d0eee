// Text widgets with a real bitmap font (the node tests' fixture font) and a character map made
// in code: fonts set at run time, sizes that follow the text, font sizes, the default font,
// and fonts or maps that cannot be used.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/FileUtils.h"
#include "engine/MediaCodecs.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Reads fonts from the node tests' fixture folder through the real file utilities, while the
// character map exists only in the texture cache.
class TextWidgetsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerMediaCodecs();
        // With this root a bare name such as fixture.fnt resolves to the fixture folder, and
        // missing.fnt resolves to nothing.
        FileUtils::getInstance().setResourceRoots({std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures/nodes"});
    }
    void TearDown() override {
        // The default font is set through a static call and outlives the labels of one test, so it
        // is reset here. Otherwise a later test that expects no default would inherit fixture.fnt.
        Label::setDefaultFontFile("");
        UiTest::TearDown();
    }
};

TEST_F(TextWidgetsTest, BitmapFontLabelTakesItsFontAtRunTime) {
    ui::LabelBMFont* label = ui::LabelBMFont::create();
    // Text set before a font is only remembered: there is no renderer and the size stays zero
    // until setFntFile builds the renderer from the kept text.
    label->setText("AB");
    EXPECT_EQ(label->getRenderer(), nullptr);
    EXPECT_EQ(label->getSize(), Size());

    label->setFntFile("fixture.fnt");
    ASSERT_NE(label->getRenderer(), nullptr);
    const Size two = label->getSize();
    EXPECT_GT(two.width, 0);
    EXPECT_EQ(two, label->getRenderer()->getContentSize());
    EXPECT_EQ(label->getRenderer()->getString(), "AB");

    label->setText("A");
    EXPECT_LT(label->getSize().width, two.width) << "the size follows the text";

    // Cleared so that the count below covers just the failed load, which must log exactly one line
    // naming the file.
    logLines.clear();
    label->setFntFile("missing.fnt");
    EXPECT_EQ(label->getFntFile(), "fixture.fnt") << "an unusable font keeps the old one";
    EXPECT_EQ(label->getRenderer()->getString(), "A");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines.back().find("missing.fnt"), std::string::npos);
}

TEST_F(TextWidgetsTest, LabelScalesItsFontToTheFontSizeAndFallsBackToTheDefaultFont) {
    Label* plain = Label::create();
    plain->setText("AB");
    EXPECT_EQ(plain->getRenderer(), nullptr) << "no font of its own and no default";
    EXPECT_EQ(plain->getText(), "AB");

    Label::setDefaultFontFile("fixture.fnt");
    Label* label = Label::create();
    label->setText("AB");
    ASSERT_NE(label->getRenderer(), nullptr);
    const Size natural = label->getSize();
    // The scale is the font size over the line height, 40 / 20 = 2, so both width and height
    // double against the natural size taken before.
    label->setFontSize(40); // the fixture's lines are 20 high
    EXPECT_FLOAT_EQ(label->getSize().width, 2 * natural.width);
    EXPECT_FLOAT_EQ(label->getSize().height, 2 * natural.height);
    label->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(label->getRenderer()->getColor(), Color3B(10, 20, 30));
}

TEST_F(TextWidgetsTest, CharacterMapLabelSizesByItsCells) {
    // Cached under the key that the layout names as charMap, so no picture file is needed on disk.
    makePicture("digits.png", 100, 20, {255, 255, 255, 255}); // ten cells of 10 x 20
    Widget* root = loadLayoutFromText(R"({"format": "bubble-ui-layout", "version": 1, "root":
        {"type": "LabelAtlas", "name": "albCoins", "text": "/120", "charMap": "digits.png",
         "itemWidth": 10, "itemHeight": 20, "startChar": "/"}})", "atlas");
    auto* coins = dynamic_cast<ui::LabelAtlas*>(root);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->getRenderer(), nullptr);
    // One cell per character: "/120" is 4 x 10 = 40 wide, and "/99999" below is 6 x 10 = 60. The
    // height stays that of a cell, 20.
    EXPECT_EQ(coins->getSize(), Size(40, 20));
    coins->setStringValue("/99999");
    EXPECT_EQ(coins->getSize(), Size(60, 20));
    EXPECT_EQ(coins->getStringValue(), "/99999");

    logLines.clear();
    // Unlike the bitmap font label, which keeps its old font, a map that cannot be loaded drops
    // the renderer and brings the size to zero.
    coins->setProperty("12", "no-such-map.png", 10, 20, "0");
    EXPECT_EQ(coins->getRenderer(), nullptr);
    EXPECT_EQ(coins->getSize(), Size());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines.back().find("no-such-map.png"), std::string::npos);
}

} // namespace
