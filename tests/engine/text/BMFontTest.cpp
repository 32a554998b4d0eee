// The .fnt reader against a hand-written fixture font and damaged variants of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/BMFont.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace {

// If the fixture cannot be opened this returns an empty string, which the parser refuses, so the
// tests fail with its error text.
std::string fixtureText() {
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures/nodes/fixture.fnt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BMFontParse, ReadsMetricsGlyphsAndKerning) {
    BMFontData font;
    std::string error;
    ASSERT_TRUE(parseBMFont(fixtureText(), font, &error)) << error;
    EXPECT_EQ(font.face, "Fixture Sans");
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.base, 16);
    EXPECT_EQ(font.pageWidth, 64);
    EXPECT_EQ(font.pageHeight, 32);
    EXPECT_EQ(font.pageFile, "fixture.png");

    const BMFontGlyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(0, 0, 10, 12));
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 12);
    // Glyph ids are code points, so 233 lies outside ASCII and must be found like any letter.
    ASSERT_NE(font.glyph(233), nullptr);
    EXPECT_EQ(font.glyph(233)->rect, Rect(30, 0, 8, 14));

    // 'C' lives on page 1 and 'D' reaches outside the page: both skipped, the rest kept
    EXPECT_EQ(font.glyph('C'), nullptr);
    EXPECT_EQ(font.glyph('D'), nullptr);
    EXPECT_EQ(font.glyphs.size(), 5u);

    // Kerning belongs to an ordered pair: A before B moves closer by 2, while the reverse pair has
    // no entry and gives 0.
    EXPECT_EQ(font.kerning('A', 'B'), -2);
    EXPECT_EQ(font.kerning('B', 'A'), 0);
}

// The three pieces below form a valid font together, as the last check of this test proves. A
// refused case therefore fails because of what it leaves out, changes or reorders.
TEST(BMFontParse, RejectsFontsItCannotUse) {
    const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    struct Case { const char* name; std::string text; };
    // The garbage text passes its length of 11 because its zero bytes would otherwise end the
    // string early. "glyph before common" holds the same three lines as the valid font, so only
    // their order is wrong.
    const Case cases[] = {
        {"empty", ""},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"no common line", page + glyph},
        {"no page", common + glyph},
        {"no glyph", common + page},
        {"zero line height", "common lineHeight=0 base=0 scaleW=64 scaleH=32\n" + page + glyph},
        {"absurd page size", "common lineHeight=20 base=16 scaleW=99999999 scaleH=32\n" + page + glyph},
        {"glyph before common", page + glyph + common},
        {"non-numeric size", "common lineHeight=abc base=16 scaleW=64 scaleH=32\n" + page + glyph},
    };
    for (const Case& c : cases) {
        // A fresh font and error for each case, so nothing carries over from the case before.
        BMFontData font;
        std::string error;
        EXPECT_FALSE(parseBMFont(c.text, font, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    BMFontData font;
    // The error argument may be left out.
    EXPECT_TRUE(parseBMFont(common + page + glyph, font));
}

// A second common line that shrinks the page leaves no glyph outside it: each glyph is checked
// against the page the font ends up with.
TEST(BMFontParse, GlyphsAreCheckedAgainstTheFinalPage) {
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string inside = "char id=65 x=0 y=0 width=8 height=8 xadvance=9 page=0\n";
    // Reaches x 40 + 20 = 60 and y 20 + 10 = 30, so it fits the 64 x 32 page but not the later 16
    // x 16 one. The inside glyph fits both.
    const std::string outside = "char id=66 x=40 y=20 width=20 height=10 xadvance=9 page=0\n";
    const std::string big = "common lineHeight=20 base=16 scaleW=64 scaleH=32\n";
    const std::string small = "common lineHeight=20 base=16 scaleW=16 scaleH=16\n";
    BMFontData font;
    ASSERT_TRUE(parseBMFont(big + page + inside + outside + small, font));
    EXPECT_EQ(font.pageWidth, 16);
    EXPECT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('B'), nullptr);
    std::string error;
    // The only glyph fits when it is read and drops out once the page shrinks, so the font ends up
    // with none and is refused.
    EXPECT_FALSE(parseBMFont(big + page + outside + small, font, &error)) << "no glyph is left";
    EXPECT_EQ(error, "no glyph");
}

TEST(BMFontLoad, FindsFontThroughSearchPathsAndResolvesPageNextToIt) {
    FileUtils& files = FileUtils::getInstance();
    // The search settings are shared by the whole process, so the old values are kept here and put
    // back at the end.
    auto roots = files.getResourceRoots();
    auto paths = files.getSearchPaths();
    files.setResourceRoots({std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures"});
    files.setSearchPaths({"nodes"});
    // A font cached earlier under the same name would hide whether the search paths work.
    clearBMFontCache();

    const BMFontData* font = loadBMFont("fixture.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pagePath, std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures/nodes/fixture.png");
    // The same pointer shows that the second call did not build another font.
    EXPECT_EQ(loadBMFont("fixture.fnt"), font); // cached
    EXPECT_EQ(loadBMFont("missing.fnt"), nullptr);
    EXPECT_EQ(loadBMFont(""), nullptr);

    // Emptied before the old paths return, so a later look-up of this name cannot get the fixture
    // font from the cache.
    clearBMFontCache();
    files.setResourceRoots(roots);
    files.setSearchPaths(paths);
}

} // namespace
