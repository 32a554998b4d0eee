// "fonts": the bitmap fonts of the game. Three number fonts shared by every language, and for
// each language one font per font key of its string table (the table names the file), holding
// every glyph of the language's texts plus the number glyphs (running text also every printable
// ASCII character, for addresses).
#include <cstdio>
#include <string>
#include <vector>

#include "Generator.h"
#include "core/Colour.h"
#include "texts/BitmapFont.h"
#include "texts/StringTables.h"

namespace assetgen {
namespace {

// Digits and the signs the screens print around numbers ("x12", "3/8", "75%", "+100").
const char* const kNumberGlyphs = "0123456789x/%+";

// Running text can show an address (a web or store link, a mail address) in every language:
// it holds every printable ASCII character.
std::set<uint32_t> addressGlyphs() {
    std::set<uint32_t> glyphs;
    for (uint32_t c = 0x21; c <= 0x7E; ++c) glyphs.insert(c);
    return glyphs;
}

TextStyle outlined(double size, Rgba top, Rgba bottom, Rgba outline, double outlineWidth) {
    TextStyle style;
    style.size = size;
    style.fill = top;
    style.fillBottom = bottom;
    style.outline = outline;
    style.outlineWidth = outlineWidth;
    style.shadow = rgb255(0, 0, 0, 0.35);
    style.shadowOffset = 2;
    return style;
}

// The look of each font key: body text, captions, world titles, bonus tags and two button styles.
struct RoleStyle {
    const char* fontKey;
    TextStyle style;
};

std::vector<RoleStyle> roleStyles() {
    const Rgba white = rgb255(255, 255, 255);
    return {
        {"FontName", outlined(26, white, rgb255(222, 236, 255), rgb255(24, 58, 110), 2)},
        {"FontName2", outlined(26, rgb255(255, 250, 214), rgb255(255, 214, 120), rgb255(92, 52, 10), 2)},
        {"FontName3", outlined(38, rgb255(255, 241, 150), rgb255(255, 170, 30), rgb255(110, 56, 0), 3)},
        {"FontNameBonus", outlined(22, white, rgb255(255, 244, 214), rgb255(40, 20, 60), 2)},
        {"FontNameBtn", outlined(30, white, rgb255(214, 240, 255), rgb255(16, 84, 150), 2.5)},
        {"FontNameBtn1", outlined(30, white, rgb255(226, 255, 214), rgb255(30, 110, 24), 2.5)},
    };
}

// "en_text.fnt" -> "en_text"; "" when the name is not a plain .fnt file name.
std::string fontBaseName(const std::string& fileName) {
    const std::string suffix = ".fnt";
    if (fileName.size() <= suffix.size() || fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        fileName.find('/') != std::string::npos)
        return "";
    return fileName.substr(0, fileName.size() - suffix.size());
}

bool writeLanguageFonts(const std::string& folder, const TableLanguage& language) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (!loadTable(language.tableName, entries)) {
        std::fprintf(stderr, "assetgen: cannot read the string table %s\n", language.tableName);
        return false;
    }
    std::set<uint32_t> glyphs = glyphsOfTable(entries);
    const std::set<uint32_t> numbers = glyphsOfText(kNumberGlyphs);
    glyphs.insert(numbers.begin(), numbers.end());

    const std::string code = language.code;
    const Language script = code == "zh" ? Language::Chinese : code == "jp" ? Language::Japanese : Language::English;
    for (const RoleStyle& role : roleStyles()) {
        const std::string name = fontBaseName(tableValue(entries, role.fontKey));
        if (name.empty()) {
            std::fprintf(stderr, "assetgen: %s names no .fnt file for %s\n", language.tableName, role.fontKey);
            return false;
        }
        const bool runningText = std::string(role.fontKey) == "FontName";
        BitmapFontSpec spec{name, role.style, glyphs, script == Language::English};
        if (runningText) {
            const std::set<uint32_t> address = addressGlyphs();
            spec.glyphs.insert(address.begin(), address.end());
        }
        // Running text in the plain face, every other role in the rounded display face.
        spec.style.family = runningText ? familyFor(script) : displayFamilyFor(script);
        if (!writeBitmapFont(folder, spec)) return false;
    }
    return true;
}

bool writeNumberFonts(const std::string& folder) {
    const std::set<uint32_t> numbers = glyphsOfText(kNumberGlyphs);
    const std::vector<BitmapFontSpec> fonts = {
        // coin and prop counters of the game screen
        {"en_number2", outlined(34, rgb255(255, 255, 255), rgb255(255, 236, 170), rgb255(70, 40, 0), 3), numbers, true},
        // best score under each level of the level list
        {"score", outlined(32, rgb255(255, 244, 160), rgb255(255, 190, 40), rgb255(96, 50, 0), 2.5), numbers, true},
        // the prize amount of the lucky wheel
        {"numberSpin", outlined(44, rgb255(255, 250, 190), rgb255(255, 160, 20), rgb255(140, 30, 0), 3.5), numbers, true},
    };
    for (BitmapFontSpec font : fonts) {
        font.style.family = displayFamilyFor(Language::English);
        if (!writeBitmapFont(folder, font)) return false;
    }
    return true;
}

bool generateFonts(const std::string& outRoot) {
    const std::string folder = outRoot + "/fonts";
    if (!writeNumberFonts(folder)) return false;
    for (const TableLanguage& language : tableLanguages())
        if (!writeLanguageFonts(folder, language)) return false;
    return true;
}

} // namespace

ASSETGEN_GENERATOR("fonts", generateFonts);

} // namespace assetgen
