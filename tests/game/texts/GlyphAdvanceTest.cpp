// Text must not look letter-spaced: each glyph of a generated bitmap font advances by the
// font's own advance for that letter, nothing for its outline. The advances are checked against
// FreeType reading the same font file that fontconfig picks for the face.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <dirent.h>

#include <cmath>
#include <string>
#include <vector>

#include "FntFile.h"

namespace {

const std::string kFonts = std::string(BUBBLE_GENERATED_RESOURCES) + "/fonts/";

std::vector<std::string> fntFiles() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(kFonts.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0) names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// The file fontconfig gives for the family in that weight; "" when it has none of its own.
std::string fontFile(const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        family == reinterpret_cast<const char*>(matchedFamily))
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

TEST(GlyphAdvance, EveryGlyphAdvancesByItsOwnWidthWithoutItsOutline) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const std::vector<std::string> files = fntFiles();
    ASSERT_GE(files.size(), 10u);
    int outlinedFonts = 0;
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        texttest::FntFile font;
        ASSERT_TRUE(texttest::readFnt(kFonts + name, font));
        const std::string path = fontFile(font.face, font.bold);
        ASSERT_FALSE(path.empty()) << "no font file for \"" << font.face << "\"";
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.size)), 0);
        outlinedFonts += font.outline > 0;
        int checked = 0;
        for (const auto& [codePoint, glyph] : font.glyphs) {
            if (FT_Get_Char_Index(face, codePoint) == 0) continue; // drawn from another face
            ASSERT_EQ(FT_Load_Char(face, codePoint, FT_LOAD_NO_HINTING), 0);
            const double own = face->glyph->advance.x / 64.0;
            EXPECT_LE(std::fabs(glyph.xAdvance - own), 1.0)
                << "U+" << std::hex << codePoint << std::dec << " advances " << glyph.xAdvance << ", its own width is "
                << own << " (outline " << font.outline << ")";
            ++checked;
        }
        EXPECT_GT(checked, 10);
        FT_Done_Face(face);
    }
    EXPECT_GT(outlinedFonts, 0);
    FT_Done_FreeType(library);
    FcFini(); // fontconfig's configuration, loaded on first use, would otherwise outlive the test

}

} // namespace
