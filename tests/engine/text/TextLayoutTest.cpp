// Glyph placement of bitmap-font and character-map text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/TextLayout.h"

using namespace engine;

namespace {

// Parses the fixture font anew for each test. If that fails, the fatal assertion in SetUp keeps
// the test body from running on an empty font.
class BMFontLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures/nodes/fixture.fnt");
        std::stringstream s;
        s << in.rdbuf();
        ASSERT_TRUE(parseBMFont(s.str(), font));
    }
    BMFontData font;
};

TEST_F(BMFontLayout, PlacesGlyphsWithOffsetsAndKerning) {
    TextLayout t = layoutBMFontText(font, "AB", TextAlignment::Left);
    EXPECT_EQ(t.size, Size(20, 20)); // 12 + 10 advance, -2 kerning
    ASSERT_EQ(t.quads.size(), 2u);
    EXPECT_EQ(t.quads[0].source, Rect(0, 0, 10, 12));
    EXPECT_EQ(t.quads[0].dest, Rect(1, 4, 10, 12)); // top of the line at 20, 4 down, 12 high
    EXPECT_EQ(t.quads[1].source, Rect(10, 0, 9, 12));
    // x is A's advance of 12 less the kerning of 2.
    EXPECT_EQ(t.quads[1].dest, Rect(10, 4, 9, 12));
}

TEST_F(BMFontLayout, SkipsUnknownGlyphsAndSpacesDrawNothing) {
    // '?' and 'Z' have no glyph and take no room either. The width is 12 for A, 6 for the space
    // and 10 for B, with no kerning because A and B are not neighbours.
    TextLayout t = layoutBMFontText(font, "A?Z B", TextAlignment::Left);
    ASSERT_EQ(t.quads.size(), 2u);
    EXPECT_EQ(t.quads[1].dest.origin.x, 12 + 6); // A's advance, then the space's
    EXPECT_EQ(t.size.width, 28);
}

TEST_F(BMFontLayout, DecodesUtf8) {
    // These two bytes encode code point 233, so one glyph comes out, not two.
    TextLayout t = layoutBMFontText(font, "\xC3\xA9", TextAlignment::Left);
    ASSERT_EQ(t.quads.size(), 1u);
    EXPECT_EQ(t.quads[0].source, Rect(30, 0, 8, 14));
    // a broken sequence is no glyph, not a crash
    EXPECT_TRUE(layoutBMFontText(font, "\xC3", TextAlignment::Left).quads.empty());
}

TEST_F(BMFontLayout, AlignsLinesWithinTheWidestLine) {
    struct Case { TextAlignment alignment; float secondLineX; };
    // The second line is 12 wide in a block of 20, which leaves 8 to share out: 0, 4 or 8 by
    // alignment, plus the glyph's offset of 1.
    const Case cases[] = {{TextAlignment::Left, 1}, {TextAlignment::Center, 5}, {TextAlignment::Right, 9}};
    for (const Case& c : cases) {
        TextLayout t = layoutBMFontText(font, "AB\nA", c.alignment);
        EXPECT_EQ(t.size, Size(20, 40));
        ASSERT_EQ(t.quads.size(), 3u);
        // y grows upwards, so the first line sits one line height above the second: 4 + 20 = 24.
        EXPECT_EQ(t.quads[0].dest.origin.y, 24); // first line at the top
        EXPECT_EQ(t.quads[2].dest, Rect(c.secondLineX, 4, 10, 12));
    }
}

TEST_F(BMFontLayout, WrapsAtSpacesWithinTheWidthLimit) {
    TextLayout t = layoutBMFontText(font, "AB AB", TextAlignment::Left, 25);
    // The space at the break does not count: the first line is 20 wide, not 26.
    EXPECT_EQ(t.size, Size(20, 40));
    ASSERT_EQ(t.quads.size(), 4u);
    EXPECT_EQ(t.quads[2].dest, Rect(1, 4, 10, 12)); // second "AB" starts the second line

    // one word wider than the limit breaks between glyphs
    TextLayout word = layoutBMFontText(font, "AAA", TextAlignment::Left, 25);
    // Two glyphs take 24 of the 25 allowed. A third would need 36, so it moves to a second line.
    EXPECT_EQ(word.size, Size(24, 40));
    // An empty text has no lines, so its height is 0 and not one line height.
    EXPECT_EQ(layoutBMFontText(font, "", TextAlignment::Left).size, Size(0, 0));
}

TEST(CharMapLayout, MapsCharactersToCellsFromTheFirstCharacter) {
    struct Case { char c; int textureWidth, textureHeight; Rect source; };
    // a 6 x 2 grid of 40 x 44 cells starting at '.', and a single row of 12
    const Case cases[] = {
        {'.', 240, 88, Rect(0, 0, 40, 44)},  {'/', 240, 88, Rect(40, 0, 40, 44)},
        {'0', 240, 88, Rect(80, 0, 40, 44)}, {'4', 240, 88, Rect(0, 44, 40, 44)},
        {'9', 240, 88, Rect(200, 44, 40, 44)}, {'9', 480, 44, Rect(440, 0, 40, 44)},
    };
    // The column count follows from the picture width. '9' is cell 11: column 5 of the second row
    // at 240 wide, but the last cell of a single row of 12 at 480 wide, at x = 11 * 40 = 440.
    for (const Case& c : cases) {
        TextLayout t = layoutCharMapText(std::string(1, c.c), 40, 44, '.', c.textureWidth, c.textureHeight);
        ASSERT_EQ(t.quads.size(), 1u) << c.c;
        EXPECT_EQ(t.quads[0].source, c.source) << c.c;
        EXPECT_EQ(t.quads[0].dest, Rect(0, 0, 40, 44));
    }
}

TEST(CharMapLayout, KeepsPlacesOfCharactersOutsideThePicture) {
    // The space comes before '.', and ':' is cell 12, one past the last of the 12 cells. Both draw
    // nothing but keep their 40 units, so '2' starts at 3 * 40 = 120.
    TextLayout t = layoutCharMapText("1 :2", 40, 44, '.', 240, 88);
    EXPECT_EQ(t.size, Size(160, 44));
    ASSERT_EQ(t.quads.size(), 2u);
    EXPECT_EQ(t.quads[1].dest.origin.x, 120);
    // A zero cell width gives an empty layout instead of a division by zero.
    EXPECT_TRUE(layoutCharMapText("12", 0, 44, '.', 240, 88).quads.empty());
}

} // namespace
