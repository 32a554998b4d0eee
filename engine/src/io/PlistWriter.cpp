// Property-list writer. The layout follows Python's plistlib, so files compare line by line.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Plist.h"
#include "io/PlistLimits.h"

namespace engine {
namespace {

// The plist element is left open at the end of this text; write() adds the closing tag once the
// whole tree is written.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Length of the UTF-8 sequence at `p` that encodes a character XML 1.0 allows, or 0.
std::size_t xmlCharacterLength(const unsigned char* p, std::size_t available) {
    unsigned c = p[0];
    if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start an overlong
    // one, so none of them gets a length here.
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    // The check against `available` has to come before the loop, which reads up to p[length - 1].
    if (length == 0 || c > 0xF4 || length > available) return 0;
    // The shifted mask keeps the payload bits of the lead byte. For 0xC3 0xA9 the length is 2 and
    // the mask 0x1F, so code starts as 3; the second byte adds 0x29, giving 0xE9.
    unsigned code = c & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF) return 0;       // overlong or too large
    // Surrogates and these two code points are well-formed as bit patterns, but XML 1.0 has no
    // place for them.
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return 0;
    return length;
}

// Walks the object tree recursively: value() picks the form by dynamic type, and array() and
// dictionary() call it again for their items through container(). A false result is handed
// straight up, so the failure is logged once, where it is found, and out_ is left half written.
class PlistWriter {
public:
    bool write(const Ref* root) {
        out_ = kHeader;
        if (!root) return fail("nothing to write");
        if (!value(root, 0)) return false;
        out_ += "</plist>\n";
        return true;
    }
    // Empties the writer, and is only meaningful after write() has returned true.
    std::string take() { return std::move(out_); }

private:
    bool fail(const std::string& reason) {
        log("cannot write property list: %s", reason.c_str());
        return false;
    }

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

    // The tag is written as it stands, so it must be a plain element name; only `s` is checked and
    // escaped.
    bool text(const char* tag, const std::string& s, int depth) {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += '>';
        const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
        std::size_t plainFrom = 0; // runs of bytes that need no escaping are copied at once
        for (std::size_t i = 0; i < s.size();) {
            unsigned char c = bytes[i];
            // Fast path for plain ASCII. Tabs, line feeds and multi-byte characters take the
            // slower path below, but without an escape they stay part of the current run.
            if (c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>') {
                ++i;
                continue;
            }
            std::size_t length = xmlCharacterLength(bytes + i, s.size() - i);
            if (length == 0)
                return fail(formatText("a <%s> holds a byte (0x%02X at offset %zu) that is not XML text",
                                       tag, c, i));
            const char* escape = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;"
                               : c == '\r' ? "&#13;" // a raw CR would be read back as a line feed
                               : nullptr;
            if (escape) {
                // For a&b the ampersand is at 1: the run from 0 is copied as "a", the escape
                // follows, and plainFrom becomes 2, so the append after the loop adds "b".
                out_.append(s, plainFrom, i - plainFrom);
                out_ += escape;
                plainFrom = i + length;
            }
            i += length;
        }
        out_.append(s, plainFrom, std::string::npos);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
        return true;
    }

    void line(const std::string& s, int depth) {
        indent(depth);
        out_ += s;
        out_ += '\n';
    }

    // A null `v` makes each cast yield null, so it reaches the last line and fails there, as does
    // an object of another type.
    bool value(const Ref* v, int depth) {
        if (const auto* s = dynamic_cast<const String*>(v)) return text("string", s->text(), depth);
        if (const auto* i = dynamic_cast<const Integer*>(v)) {
            line(formatText("<integer>%d</integer>", i->getValue()), depth);
            return true;
        }
        if (const auto* f = dynamic_cast<const Float*>(v)) {
            line("<real>" + realText(f->getValue()) + "</real>", depth);
            return true;
        }
        if (const auto* b = dynamic_cast<const Bool*>(v)) {
            line(b->getValue() ? "<true/>" : "<false/>", depth);
            return true;
        }
        if (const auto* a = dynamic_cast<const Array*>(v)) return array(*a, depth);
        if (const auto* d = dynamic_cast<const Dictionary*>(v)) return dictionary(*d, depth);
        return fail(v ? "an object that is not a property-list value" : "a null value");
    }

    bool array(const Array& a, int depth) {
        return container("array", a.count(), depth, [&] {
            for (const auto& item : a.items())
                if (!value(item.get(), depth + 1)) return false;
            return true;
        });
    }

    bool dictionary(const Dictionary& d, int depth) {
        return container("dict", d.count(), depth, [&] {
            // Key and value are siblings at the same depth. A key that is not XML text stops the
            // writer before its value is visited.
            for (const auto& [key, item] : d.entries())
                if (!text("key", key, depth + 1) || !value(item.get(), depth + 1)) return false;
            return true;
        });
    }

    // "<tag/>" when empty, else the items between "<tag>" and "</tag>" lines.
    template <typename WriteItems>
    bool container(const std::string& tag, std::size_t count, int depth, WriteItems writeItems) {
        // The root has depth 0, so containers may nest kMaxDepth levels. This test is what ends
        // the recursion for a container that holds itself. It comes before the empty case, so an
        // empty container at the limit is refused too. The number in the message is a literal and
        // must be changed together with the constant.
        if (depth >= plist::kMaxDepth) return fail("nested deeper than 256 (or a cycle)");
        if (count == 0) {
            line("<" + tag + "/>", depth);
            return true;
        }
        line("<" + tag + ">", depth);
        if (!writeItems()) return false;
        line("</" + tag + ">", depth);
        return true;
    }

    // Shortest text that reads back to the same double; plistlib's spellings for the rest.
    static std::string realText(double v) {
        if (std::isnan(v)) return "nan";
        if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
        // The shortest form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308, so 32 leave room for the terminator as well.
        char buffer[32];
#if defined(__EMSCRIPTEN__)
        // This C++ library has no floating-point to_chars: the fewest digits that read back.
        for (int digits = 1; digits <= 17; ++digits) {
            // 0.1 stops at one digit, while a third needs 16; 17 significant digits are enough for
            // any finite double.
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
            if (std::strtod(buffer, nullptr) == v) break;
        }
        return buffer;
#else
        // to_chars writes no terminating zero, so the string's end is taken from result.ptr.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, result.ptr);
#endif
    }

    std::string out_;
};

} // namespace

// Returns an empty string on failure. A written document holds at least the header, so the two
// cannot be confused, and partial output is discarded with the local writer.
std::string writePlist(const Ref* root) {
    PlistWriter writer;
    return writer.write(root) ? writer.take() : std::string();
}

} // namespace engine
