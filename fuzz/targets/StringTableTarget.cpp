// String tables: any bytes give a table; entries written back in the table format (for texts
// the format can carry) read back as the same entries, and a trailing line adds nothing.
#include "Common/LocalizedTable.h"
#include "FuzzTarget.h"

namespace {

bool carriable(const std::string& text, bool isKey) {
    if (text.empty() && isKey) return false;
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t'))
        return false;
    for (char c : text)
        if (c == '"' || c == '=' || c == ';' || c == '/' || c == '*' || c == '\\' || c == '\n' || c == '\r')
            return false;
    return true;
}

void setUp() {}

void run(const uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text(data, size);
    const std::map<std::string, std::string> table = localized_table::parse(bytes);
    FUZZ_EXPECT(localized_table::parse(bytes + "\n") == table);

    std::map<std::string, std::string> kept;
    std::string written;
    for (const auto& [key, value] : table) {
        if (!carriable(key, true) || !carriable(value, false)) continue;
        kept.emplace(key, value);
        written += "\"" + key + "\" = \"" + value + "\";\n";
    }
    FUZZ_EXPECT(localized_table::parse(written) == kept);
}

} // namespace

BUBBLE_FUZZ_TARGET(strings, setUp, run)
