#pragma once
// The hand-written string tables as the font generator sees them: which texts each language
// shows, so its fonts hold every glyph those texts need.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct TableLanguage {
    const char* code;      // "en", "zh", "jp": prefix of the language's font files
    const char* tableName; // "Localized_en", ...
};
const std::vector<TableLanguage>& tableLanguages();

// (key, text) of every entry line `"key" = "text";` of a table, in file order, with the
// table's "\n" escapes turned into line feeds. Lines with comment markers are skipped, as the
// game's reader skips them.
std::vector<std::pair<std::string, std::string>> readTableEntries(const std::string& bytes);

// The text of `key` in a table's entries; "" when the table has no such key.
std::string tableValue(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& key);

// Reads `tableName` from the hand-written resource folder; false when it cannot be read.
bool loadTable(const std::string& tableName, std::vector<std::pair<std::string, std::string>>& entries);

// Code points of UTF-8 text (invalid bytes are dropped); line feeds are not glyphs.
std::set<uint32_t> glyphsOfText(const std::string& utf8);
// The glyphs a table's texts put on screen: every text except the font-file names, with each
// "%d" placeholder left out (numbers get their digits from the number glyphs).
std::set<uint32_t> glyphsOfTable(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace assetgen
