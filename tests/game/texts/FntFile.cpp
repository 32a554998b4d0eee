/*
 * Reads a BMFont text file line by line into an FntFile: the first word of a line picks the
 * record, and the rest is split into key=value fields. It also turns UTF-8 text into code points,
 * the same keys the glyph map uses, so that a text can be checked against a font.
 */
#include "FntFile.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace texttest {
namespace {

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> fieldsOf(std::istringstream& line) {
    std::map<std::string, std::string> fields;
    std::string rest;
    std::getline(line, rest);
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        const std::size_t equals = rest.find('=', i);
        if (equals == std::string::npos) break;
        const std::string key = rest.substr(i, equals - i);
        std::size_t end;
        std::string value;
        if (equals + 1 < rest.size() && rest[equals + 1] == '"') {
            end = rest.find('"', equals + 2);
            if (end == std::string::npos) end = rest.size();
            value = rest.substr(equals + 2, end - equals - 2);
            // Steps over the closing quote, which would otherwise become the first character of
            // the next key.
            ++end;
        } else {
            end = rest.find(' ', equals + 1);
            if (end == std::string::npos) end = rest.size();
            value = rest.substr(equals + 1, end - equals - 1);
        }
        fields[key] = value;
        i = end;
    }
    return fields;
}

// An absent field gives -1, which keeps it apart from a written 0. A value that does not start
// with a number makes std::stoi throw.
int number(const std::map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? -1 : std::stoi(it->second);
}

} // namespace

bool readFnt(const std::string& path, FntFile& font) {
    std::ifstream in(path);
    if (!in) return false;
    bool common = false;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string tag;
        line >> tag;
        // The tag has to be taken off the stream first, since fieldsOf consumes all that is left
        // of the line.
        const auto f = fieldsOf(line);
        if (tag == "info") {
            font.face = f.count("face") ? f.at("face") : "";
            font.size = number(f, "size");
            font.bold = number(f, "bold") == 1;
            font.outline = number(f, "outline");
        } else if (tag == "common") {
            common = true;
            font.lineHeight = number(f, "lineHeight");
            font.scaleW = number(f, "scaleW");
            font.scaleH = number(f, "scaleH");
            font.pages = number(f, "pages");
        } else if (tag == "page" && number(f, "id") == 0 && f.count("file")) {
            font.pageFile = f.at("file");
        } else if (tag == "char") {
            // A repeated id replaces the earlier glyph.
            font.glyphs[static_cast<uint32_t>(number(f, "id"))] = {number(f, "x"), number(f, "y"), number(f, "width"),
                                                                    number(f, "height"), number(f, "xadvance")};
        } else if (tag == "kerning") {
            font.kernings[{static_cast<uint32_t>(number(f, "first")), static_cast<uint32_t>(number(f, "second"))}] =
                number(f, "amount");
        }
    }
    // Records may come in any order, as this is judged only at the end. What was read stays in
    // font even when the answer is false.
    return common && !font.pageFile.empty();
}

// Appends to out without clearing it, so several texts can be gathered in one vector. On malformed
// input the code points decoded before the bad byte remain there.
bool codePointsOf(const std::string& utf8, std::vector<uint32_t>& out) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the sequence; 0x80 to 0xBF are continuation bytes,
        // which cannot start one and give 0.
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > utf8.size()) return false;
        // Keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 0x1F,
        // leaving 3; the loop then makes (3 << 6) | 0x29, which is 0xE9.
        uint32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp != '\n') out.push_back(cp);
        i += length;
    }
    return true;
}

} // namespace texttest
