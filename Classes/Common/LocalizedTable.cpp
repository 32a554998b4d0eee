/*
 * Turns the bytes of a string table into a map from key to text and picks a table name by language
 * code. parse cuts the bytes at line feeds and passes each piece to addLine, which cleans both
 * sides of the first "=" and stores the pair.
 */
#include "Common/LocalizedTable.h"

namespace localized_table {
namespace {

constexpr int kLanguageChinese = 1;
constexpr int kLanguageJapanese = 9;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimBlanks(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string stripLeading(std::string text, char c) {
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == c) ++begin;
    return text.substr(begin);
}

std::string stripTrailing(std::string text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

std::string expandLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool isCommentLine(const std::string& line) {
    return line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
           line.find("*/") != std::string::npos;
}

// One line into the table. The key is everything before the character that precedes the
// first "=" (the format puts a space there); the value everything after it.
void addLine(const std::string& line, std::map<std::string, std::string>& table) {
    if (isCommentLine(line)) return;
    std::size_t equals = line.find('=');
    if (line.empty() || equals == std::string::npos) return;
    // In "ok" = "Yes"; the equals sign is at index 5, so the key is the first 4 characters. At
    // index 0, equals - 1 would wrap round to a huge length and take the whole line.
    std::string key = equals > 0 ? line.substr(0, equals - 1) : std::string();
    std::string value = line.substr(equals + 1);

    key = stripTrailing(stripLeading(trimBlanks(key), '"'), '"');
    // The order matters: "Yes"; loses its opening quote, then the semicolon, and only then does
    // the closing quote stand at the end, where it can be stripped.
    value = stripTrailing(stripTrailing(stripLeading(trimBlanks(value), '"'), ';'), '"');
    table.emplace(key, expandLineFeeds(value));
}

} // namespace

const char* fileNameForLanguage(int languageCode) {
    if (languageCode == kLanguageChinese) return "Localized_zh";
    if (languageCode == kLanguageJapanese) return "Localized_jp";
    return "Localized_en";
}

std::map<std::string, std::string> parse(const std::string& bytes) {
    std::map<std::string, std::string> table;
    std::size_t start = 0;
    // With <= the loop also runs when start equals the size, as for empty input. That piece is
    // empty, and addLine drops it.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        addLine(bytes.substr(start, end - start), table);
        start = end + 1;
    }
    return table;
}

} // namespace localized_table
