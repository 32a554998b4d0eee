// The generated bitmap fonts: each holds every glyph of every text its screens draw in it, in
// the right language's letterforms, on a page picture that really has them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <png.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/LocalizedTable.h"
#include "FntFile.h"
#include "ScreenTexts.h"
#include "engine/BMFont.h"
#include "engine/FileUtils.h"

namespace {

const std::string kFonts = std::string(BUBBLE_GENERATED_RESOURCES) + "/fonts/";
// The space at the end is a required glyph too. The language fonts must hold this set as well as
// their own texts.
const char* const kNumberGlyphs = "0123456789x/%+ ";

// A file that cannot be opened is not reported here: the parser just gets empty text, and the
// tests notice it when they look up a key.
std::map<std::string, std::string> table(const std::string& name) {
    std::ifstream in(std::string(BUBBLE_SOURCE_RESOURCES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return localized_table::parse(bytes.str());
}

// `text` with every `place` replaced by `value`.
std::string filled(std::string text, const std::string& place, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the placeholder is
    // not replaced again. The placeholder must not be empty, since an empty one is found at each
    // position and the loop would not end.
    for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size()))
        text.replace(at, place.size(), value);
    return text;
}

// The texts a screen really draws from a table text: "%d" filled with a few numbers, "%s" with
// another text of the table (whose glyphs are that text's own), here left empty.
std::vector<std::string> shownTexts(const std::string& text) {
    // "%s" goes first, so a text with both placeholders still gets its numbers.
    const std::string named = filled(text, "%s", "");
    if (named.find("%d") == std::string::npos) return {named};
    std::vector<std::string> shown;
    // 7, 12 and 365 give one, two and three digits, and each "%d" in a text gets the same number.
    // "%d/%d" gives "7/7", "12/12" and "365/365".
    for (int value : {7, 12, 365}) shown.push_back(filled(named, "%d", std::to_string(value)));
    return shown;
}

// "U+8D2D" for failure messages.
std::string codePointName(uint32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", cp);
    return name;
}

// Every code point of `text` that `font` lacks, as text for the failure message.
std::string missingGlyphs(const texttest::FntFile& font, const std::string& text) {
    // Line feeds are already left out, so a text of several lines needs no glyph for them. An
    // empty result means that nothing is missing; malformed text returns a message instead, so it
    // fails the callers' comparison with "".
    std::vector<uint32_t> codePoints;
    if (!texttest::codePointsOf(text, codePoints)) return "(not UTF-8)";
    std::string missing;
    for (uint32_t cp : codePoints)
        if (!font.glyphs.count(cp)) missing += " " + codePointName(cp);
    return missing;
}

// Pixels are stored row by row with four bytes each, alpha last. On a page 10 wide, pixel (3, 2)
// has its alpha at (2 * 10 + 3) * 4 + 3 = 95. alpha() does not check its arguments, so the caller
// must keep them inside the page.
struct PagePicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    unsigned char alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

// Decodes the page with libpng; false when it is not a PNG.
bool readPage(const std::string& path, PagePicture& page) {
    // libpng's simplified interface wants a zeroed structure with its version set. The first call
    // reads the header and fills in the size; the format must be chosen before PNG_IMAGE_SIZE,
    // which depends on it. The row stride of 0 in the last call means tightly packed rows, as
    // alpha() expects.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    page.width = static_cast<int>(image.width);
    page.height = static_cast<int>(image.height);
    page.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, page.rgba.data(), 0, nullptr) != 0;
}

// The font is well-formed: page picture of the stated size, every glyph inside it and inked.
void expectSoundFont(const std::string& file, const texttest::FntFile& font) {
    PagePicture page;
    // A failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
    ASSERT_TRUE(readPage(kFonts + font.pageFile, page)) << file << ": page " << font.pageFile;
    EXPECT_EQ(font.pages, 1) << file;
    EXPECT_EQ(page.width, font.scaleW) << file;
    EXPECT_EQ(page.height, font.scaleH) << file;
    for (const auto& [cp, g] : font.glyphs) {
        EXPECT_GT(g.xAdvance, 0) << file << " " << codePointName(cp);
        // A space moves the pen but draws nothing, so it needs an advance and no rectangle or ink.
        if (cp == ' ') continue;
        // This has to stop the helper, not just record a failure, because the loop below reads the
        // page at these coordinates without a bounds check.
        ASSERT_TRUE(g.width > 0 && g.height > 0 && g.x >= 0 && g.y >= 0 && g.x + g.width <= page.width &&
                    g.y + g.height <= page.height)
            << file << " " << codePointName(cp);
        // Counts the pixels that are more than about half opaque. At least five are needed, so a
        // faint edge or a few stray pixels do not pass for a glyph.
        int inked = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x) inked += page.alpha(x, y) > 128;
        EXPECT_GT(inked, 4) << file << " " << codePointName(cp) << " is blank on the page";
    }
    // A kerning pair is useful only if the font has both glyphs and the amount moves something.
    for (const auto& [pair, amount] : font.kernings)
        EXPECT_TRUE(font.glyphs.count(pair.first) && font.glyphs.count(pair.second) && amount != 0) << file;

    // The engine finds the font by its bare name, as a label does, and reads the same glyphs.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The file settings belong to a shared instance and are replaced, not extended; they stay in
    // force after this helper returns.
    files.setResourceRoots({BUBBLE_GENERATED_RESOURCES});
    files.setSearchPaths({"fonts"});
    const engine::BMFontData* loaded = engine::loadBMFont(file);
    ASSERT_NE(loaded, nullptr) << file;
    EXPECT_EQ(loaded->pagePath, kFonts + font.pageFile) << file;
    // Equal counts, together with each glyph being found below, mean that the engine holds the
    // same set of characters and no extra ones.
    EXPECT_EQ(loaded->glyphs.size(), font.glyphs.size()) << file;
    for (const auto& [cp, g] : font.glyphs) {
        const engine::BMFontGlyph* glyph = loaded->glyph(cp);
        ASSERT_NE(glyph, nullptr) << file << " " << codePointName(cp);
        EXPECT_EQ(glyph->xAdvance, g.xAdvance) << file << " " << codePointName(cp);
        EXPECT_EQ(static_cast<int>(glyph->rect.size.width), g.width) << file << " " << codePointName(cp);
    }
}

// Goes from language to font role to text: the table names the font file under the role's key, and
// the same table gives the texts which that font must be able to draw. Sample texts cover strings
// that are listed with the role and not looked up in the table.
TEST(Fonts, EveryScreenTextHasItsGlyphsInItsFont) {
    for (const texttest::Language& language : texttest::languages()) {
        const auto texts = table(language.table);
        for (const texttest::FontUse& use : texttest::languageFontUses()) {
            SCOPED_TRACE(std::string(language.table) + " " + use.fontKey);
            // Checked first because at() throws on a missing key, which would end the whole test
            // and not just name the gap.
            ASSERT_TRUE(texts.count(use.fontKey));
            const std::string file = texts.at(use.fontKey);
            texttest::FntFile font;
            ASSERT_TRUE(texttest::readFnt(kFonts + file, font)) << file;
            expectSoundFont(file, font);
            // The language's own letterforms: Japanese from the Japanese font, not the Chinese one;
            // running text in the plain face, the other roles in the display face.
            EXPECT_EQ(font.face, std::string(use.fontKey) == "FontName" ? language.family : language.displayFamily) << file;
            for (const std::string& key : use.textKeys) {
                ASSERT_TRUE(texts.count(key)) << key;
                for (const std::string& shown : shownTexts(texts.at(key)))
                    EXPECT_EQ(missingGlyphs(font, shown), "") << key << ": " << shown;
            }
            for (const std::string& sample : use.sampleTexts) EXPECT_EQ(missingGlyphs(font, sample), "") << sample;
        }
    }
}

// The sets are compared for equality, so a glyph left over from a removed text fails just as a
// missing one does. Each font of a language must cover the texts of the whole table, not only
// those of its own role.
TEST(Fonts, LanguageFontsHoldExactlyTheirTextsGlyphs) {
    for (const texttest::Language& language : texttest::languages()) {
        const auto texts = table(language.table);
        std::set<uint32_t> expected;
        // One vector collects the characters of all texts, which relies on codePointsOf adding to
        // it and not clearing it; the set then drops the duplicates.
        std::vector<uint32_t> codePoints;
        texttest::codePointsOf(kNumberGlyphs, codePoints);
        for (const auto& [key, text] : texts) {
            // rfind from position 0 matches only at the start of the key. Entries under such keys
            // name font files and are not drawn, so their characters must not be demanded.
            if (key.rfind("FontName", 0) == 0) continue;
            for (const std::string& shown : shownTexts(text)) texttest::codePointsOf(shown, codePoints);
        }
        expected.insert(codePoints.begin(), codePoints.end());
        for (const texttest::FontUse& use : texttest::languageFontUses()) {
            texttest::FntFile font;
            ASSERT_TRUE(texttest::readFnt(kFonts + texts.at(use.fontKey), font));
            std::set<uint32_t> held;
            for (const auto& [cp, glyph] : font.glyphs) held.insert(cp);
            // Running text also shows addresses: every printable ASCII character.
            std::set<uint32_t> wanted = expected;
            // 0x21 to 0x7E are 94 characters; the space before them already comes with the number
            // glyphs.
            if (std::string(use.fontKey) == "FontName")
                for (uint32_t c = 0x21; c <= 0x7E; ++c) wanted.insert(c);
            EXPECT_EQ(held, wanted) << language.table << " " << use.fontKey;
        }
    }
}

TEST(Fonts, EachLanguageHasItsOwnFontFiles) {
    std::set<std::string> files;
    std::size_t uses = 0;
    for (const texttest::Language& language : texttest::languages()) {
        const auto texts = table(language.table);
        for (const texttest::FontUse& use : texttest::languageFontUses()) {
            files.insert(texts.at(use.fontKey));
            ++uses;
        }
    }
    // The set keeps a repeated name once. If two roles or two languages shared a file, there would
    // be fewer files than uses.
    EXPECT_EQ(files.size(), uses);
}

// Number fonts are named directly by file, with no language table between, and must pass the same
// page and engine checks as the language fonts.
TEST(Fonts, NumberFontsHoldTheDigitsAndSigns) {
    for (const texttest::NumberFontUse& use : texttest::numberFontUses()) {
        texttest::FntFile font;
        ASSERT_TRUE(texttest::readFnt(kFonts + use.file, font)) << use.file;
        expectSoundFont(use.file, font);
        EXPECT_EQ(missingGlyphs(font, kNumberGlyphs), "") << use.file;
        for (const std::string& sample : use.sampleTexts) EXPECT_EQ(missingGlyphs(font, sample), "") << use.file;
    }
}

TEST(FntFileReader, ReadsGlyphsKerningsAndRejectsBrokenFiles) {
    const std::string dir = std::string(BUBBLE_BINARY_DIR);
    const std::string good = dir + "/fnt-reader-good.fnt", bad = dir + "/fnt-reader-bad.fnt";
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before it is read. The face name has a space in it to show that a quoted value is not cut at
    // the first word.
    std::ofstream(good) << "info face=\"Two Words\" size=20\ncommon lineHeight=24 base=19 scaleW=64 scaleH=32 pages=1\n"
                           "page id=0 file=\"p_0.png\"\nchars count=1\n"
                           "char id=65 x=2 y=3 width=10 height=12 xoffset=0 yoffset=4 xadvance=11 page=0 chnl=15\n"
                           "kernings count=1\nkerning first=65 second=86 amount=-2\n";
    // This file has a glyph but neither a common nor a page line, so it must be refused although
    // part of it can be read.
    std::ofstream(bad) << "info face=\"x\"\nchar id=65 x=0 y=0 width=1 height=1\n";
    texttest::FntFile font;
    ASSERT_TRUE(texttest::readFnt(good, font));
    EXPECT_EQ(font.face, "Two Words");
    EXPECT_EQ(font.scaleW, 64);
    EXPECT_EQ(font.pageFile, "p_0.png");
    ASSERT_TRUE(font.glyphs.count(65));
    EXPECT_EQ(font.glyphs.at(65).height, 12);
    EXPECT_EQ(font.kernings.at({65, 86}), -2);
    texttest::FntFile broken;
    EXPECT_FALSE(texttest::readFnt(bad, broken));
    EXPECT_FALSE(texttest::readFnt(dir + "/no-such.fnt", broken));
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

} // namespace
