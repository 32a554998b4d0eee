/*
 * Turns the raw bytes of a string table into key and text pairs, and those into the set of code
 * points a font must hold. loadTable reads the bytes and hands them to readTableEntries, which
 * cuts them into lines and takes the quoted parts of each. The resulting entries then feed
 * tableValue for single lookups and glyphsOfTable, which gathers the code points through
 * glyphsOfText.
 */
#include "texts/StringTables.h"

#include "core/Files.h"

namespace assetgen {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<TableLanguage>& tableLanguages() {
    static const std::vector<TableLanguage> languages = {
        {"en", "Localized_en"}, {"zh", "Localized_zh"}, {"jp", "Localized_jp"}};
    return languages;
}

namespace {

// The text between the `index`-th pair of double quotes of a line ("" when missing).
std::string quoted(const std::string& line, int index) {
    std::size_t open = std::string::npos;
    std::size_t from = 0;
    for (int i = 0; i <= index; ++i) {
        open = line.find('"', from);
        if (open == std::string::npos) return "";
        from = line.find('"', open + 1);
        if (from == std::string::npos) return "";
        ++from;
    }
    // `from` is already one past the closing quote, hence the 2: for `"key" = "text";` and index
    // 0, open is 0 and from is 5, giving 3 characters from position 1.
    return line.substr(open + 1, from - open - 2);
}

std::string withLineFeeds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n is replaced; any other backslash, including one at the
        // very end, is copied as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool hasCommentMarker(const std::string& line) {
    return line.find("//") != std::string::npos || line.find("/*") != std::string::npos ||
           line.find("*/") != std::string::npos;
}

} // namespace

std::vector<std::pair<std::string, std::string>> readTableEntries(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // A marker inside the quoted text drops the line too.
        if (hasCommentMarker(line) || line.find('=') == std::string::npos) continue;
        const std::string key = quoted(line, 0);
        // An entry without a second quoted part is kept with an empty text, and repeated keys are
        // all kept.
        if (!key.empty()) entries.emplace_back(key, withLineFeeds(quoted(line, 1)));
    }
    return entries;
}

std::string tableValue(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& key) {
    // The first of several equal keys wins.
    for (const auto& [k, v] : entries)
        if (k == key) return v;
    return "";
}

bool loadTable(const std::string& tableName, std::vector<std::pair<std::string, std::string>>& entries) {
    std::string bytes;
    if (!readFile(std::string(BUBBLE_SOURCE_RESOURCES) + "/" + tableName, bytes)) return false;
    entries = readTableEntries(bytes);
    // A table that yields no entries counts as a failure as well.
    return !entries.empty();
}

std::set<uint32_t> glyphsOfText(const std::string& utf8) {
    std::set<uint32_t> glyphs;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        // The shift masks off the length bits of the lead byte: E4 B8 AD has length 3, keeps 4
        // from E4, and grows to 0x138 and then 0x4E2D.
        uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still found.
        i += valid ? length : 1;
        if (valid && codePoint != '\n' && codePoint != '\r') glyphs.insert(codePoint);
    }
    return glyphs;
}

std::set<uint32_t> glyphsOfTable(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::set<uint32_t> glyphs;
    for (const auto& [key, text] : entries) {
        if (key.rfind("FontName", 0) == 0) continue;
        // A format's places are filled with numbers (held anyway) and other texts of the table.
        std::string shown = text;
        // Erasing moves the rest forward, so the search resumes at the same position: "%d/%d"
        // becomes "/".
        for (const char* place : {"%d", "%s"})
            for (std::size_t at = shown.find(place); at != std::string::npos; at = shown.find(place, at)) shown.erase(at, 2);
        const std::set<uint32_t> more = glyphsOfText(shown);
        glyphs.insert(more.begin(), more.end());
    }
    return glyphs;
}

} // namespace assetgen
