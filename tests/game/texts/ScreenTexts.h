#pragma once
// Which texts each screen shows in which font: the font key of the string table and the text
// keys (or sample numbers) drawn in it, as the menus and dialogs use them.
#include <string>
#include <vector>

namespace texttest {

struct FontUse {
    std::string fontKey;                  // "FontName", … : the table names the .fnt file
    std::vector<std::string> textKeys;    // texts looked up in the table; "%d" is filled with samples
    std::vector<std::string> sampleTexts; // numbers and signs the screens print in this font
};

const std::vector<FontUse>& languageFontUses();

// The fonts every language shares, with the texts they print.
struct NumberFontUse {
    std::string file;
    std::vector<std::string> sampleTexts;
};
const std::vector<NumberFontUse>& numberFontUses();

// Every key a screen looks up: the text keys above and the font keys.
std::vector<std::string> everyScreenKey();
// The texts shown outside the screens, in the desktop's own font: the window title.
const std::vector<std::string>& windowTextKeys();

struct Language {
    int code;           // the engine's language code
    const char* table;  // "Localized_en", …
    const char* family;        // the font family its running text must come from
    const char* displayFamily; // the family of its other fonts (captions, titles, buttons)
};
const std::vector<Language>& languages();

} // namespace texttest
