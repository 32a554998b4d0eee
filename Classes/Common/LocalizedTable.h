#pragma once
// The string tables behind LocalizedString: which file a language reads and how its lines
// become entries.
#include <map>
#include <string>

namespace localized_table {

// "Localized_zh" for Chinese (engine language code 1), "Localized_jp" for Japanese (9),
// "Localized_en" for every other language.
const char* fileNameForLanguage(int languageCode);

// Entries of a table file's bytes, one per line of the form "key" = "text"; (see the .cpp for
// the exact rules). The first occurrence of a key wins.
std::map<std::string, std::string> parse(const std::string& bytes);

} // namespace localized_table
