// Property-list reader on expat. Expat hands over all character data (whitespace-only text
// included) and decodes character references such as "&#13;", so strings keep every byte.
#include <expat.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Plist.h"
#include "io/PlistLimits.h"

namespace engine {
namespace {

// Plist stands only for the root frame. It is absent from kElements, so a <plist> nested in a
// container is reported as unknown.
enum class Kind { Plist, Dict, Array, Key, String, Integer, Real, True, False, Date };

struct NamedKind { const char* name; Kind kind; };
constexpr NamedKind kElements[] = {
    {"dict", Kind::Dict},       {"array", Kind::Array}, {"key", Kind::Key},
    {"string", Kind::String},   {"integer", Kind::Integer}, {"real", Kind::Real},
    {"true", Kind::True},       {"false", Kind::False}, {"date", Kind::Date},
};

bool isContainer(Kind k) { return k == Kind::Plist || k == Kind::Dict || k == Kind::Array; }
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isXmlSpace(text[begin])) ++begin;
    while (end > begin && isXmlSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Decimal with an optional sign, or hexadecimal after "0x"; saturated to the int range.
bool parseInteger(const std::string& raw, int* out) {
    std::string text = trimmed(raw);
    const char* p = text.c_str();
    const char* end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
    int base = 10;
    // Needs a digit after the prefix: "0x1F" is 31 and "-0x10" is -16, but a bare "0x" is read as
    // decimal and refused at the x.
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == end || *p == '+' || *p == '-') return false;
    unsigned long long magnitude = 0;
    auto result = std::from_chars(p, end, magnitude, base);
    // On overflow from_chars still moves past all the digits, so this refuses trailing text such
    // as "12a" without refusing numbers that are too large.
    if (result.ptr != end) return false;
    bool overflow = result.ec == std::errc::result_out_of_range;
    // The negative range reaches one further: -2147483648 has the magnitude INT_MAX + 1 and fits.
    // "3000000000" becomes 2147483647.
    if (negative) {
        *out = (overflow || magnitude > static_cast<unsigned long long>(INT_MAX) + 1)
                   ? INT_MIN : static_cast<int>(-static_cast<long long>(magnitude));
    } else {
        *out = (overflow || magnitude > static_cast<unsigned long long>(INT_MAX))
                   ? INT_MAX : static_cast<int>(magnitude);
    }
    return true;
}

// Locale-independent; also takes the "nan", "inf" and "-inf" that plistlib writes.
bool parseReal(const std::string& raw, double* out) {
    std::string text = trimmed(raw);
    const char* p = text.c_str();
    const char* end = p + text.size();
    // from_chars does not accept a leading plus sign.
    if (p < end && *p == '+') ++p;
    if (p == end || *p == '+') return false;
#if defined(__EMSCRIPTEN__)
    // This C++ library has no floating-point from_chars: strtod (the C locale is the only one
    // there) reads the same texts once the hexadecimal form it also takes is refused.
    const char* digits = (*p == '-') ? p + 1 : p;
    if (digits + 1 < end && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
    // strtod would skip the space in "+ 5", which from_chars refuses.
    if (std::isspace(static_cast<unsigned char>(*p))) return false;
    char* stop = nullptr;
    *out = std::strtod(p, &stop);
    return stop == end;
#else
    auto result = std::from_chars(p, end, *out, std::chars_format::general);
    // Out of range: from_chars leaves the value alone; the nearest double is what strtod gives.
    if (result.ec == std::errc::result_out_of_range && result.ptr == end) {
        *out = std::strtod(text.c_str(), nullptr);
        // "1e999" thus reads as infinity rather than as an error.
        return true;
    }
    return result.ec == std::errc() && result.ptr == end;
#endif
}

// Builds the object tree from expat's callbacks on a stack with one frame for each open element.
// start() checks that an element may stand where it is and pushes its frame, characters() collects
// a leaf's text, and end() pops the frame, makes the value and passes it to attach(), which stores
// it in the parent. The parser and the fields are not reset, so one builder serves one document.
class PlistBuilder {
public:
    // The encoding given here overrides the one named in the XML declaration. The parser is null
    // when memory runs out, which parse() reports.
    PlistBuilder() : parser_(XML_ParserCreate("UTF-8")) {}
    ~PlistBuilder() {
        if (parser_) XML_ParserFree(parser_);
    }
    PlistBuilder(const PlistBuilder&) = delete;
    PlistBuilder& operator=(const PlistBuilder&) = delete;

    Ref* parse(const std::string& xml, std::string* error) {
        if (!parser_) return fail(error, "out of memory");
        // The limit also keeps the size within the int that XML_Parse takes.
        if (xml.size() > plist::kMaxBytes) return fail(error, "larger than 64 MiB");
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &PlistBuilder::onStart, &PlistBuilder::onEnd);
        XML_SetCharacterDataHandler(parser_, &PlistBuilder::onText);
        XML_SetEntityDeclHandler(parser_, &PlistBuilder::onEntityDeclaration);
        XML_SetSkippedEntityHandler(parser_, &PlistBuilder::onSkippedEntity);
        if (XML_Parse(parser_, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_ERROR) {
            // A reason recorded by stop() comes first, since expat would only say that parsing was
            // aborted.
            if (error_.empty()) error_ = XML_ErrorString(XML_GetErrorCode(parser_));
            return fail(error, "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " + error_);
        }
        // Reached for a well-formed but empty <plist/>.
        if (!root_) return fail(error, "no value in <plist>");
        return root_.get();
    }

private:
    // The container is null for leaves and for the <plist> frame. In a dictionary's frame, hasKey
    // enforces the alternation: set when a <key> ends, cleared when its value is stored.
    struct Frame {
        Frame(Kind k, Ref* c) : kind(k), container(c) {}
        Kind kind;
        RefPtr<Ref> container; // the Dictionary or Array being filled
        std::string key;       // a dictionary's key waiting for its value
        bool hasKey = false;
    };

    static Ref* fail(std::string* error, const std::string& reason) {
        if (error) *error = reason;
        return nullptr;
    }

    void stop(const std::string& reason) {
        // The first reason is kept, as later ones may only follow from it.
        if (error_.empty()) error_ = reason;
        // XML_FALSE makes the stop final, so XML_Parse returns an error. Some callbacks can still
        // arrive afterwards, which is why the handlers look at error_ first.
        XML_StopParser(parser_, XML_FALSE);
    }

    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<PlistBuilder*>(self)->start(name);
    }
    static void XMLCALL onEnd(void* self, const XML_Char*) { static_cast<PlistBuilder*>(self)->end(); }
    static void XMLCALL onText(void* self, const XML_Char* text, int length) {
        static_cast<PlistBuilder*>(self)->characters(text, static_cast<std::size_t>(length));
    }
    // Property lists declare no entities; refusing them rules out entity expansion.
    static void XMLCALL onEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*) {
        static_cast<PlistBuilder*>(self)->stop("entity declarations are not allowed");
    }

    // With a DOCTYPE naming an outside DTD expat skips unknown entities; their text would be lost.
    static void XMLCALL onSkippedEntity(void* self, const XML_Char* name, int) {
        static_cast<PlistBuilder*>(self)->stop(std::string("undefined entity &") + name + ";");
    }

    void start(const char* name) {
        if (!error_.empty()) return; // expat may still report the end of a stopped element
        if (frames_.empty()) {
            if (std::strcmp(name, "plist") != 0) return stop(std::string("root element <") + name + "> is not <plist>");
            frames_.emplace_back(Kind::Plist, nullptr);
            return;
        }
        Frame& parent = frames_.back();
        // As leaves cannot contain elements, at most one leaf is open at a time and a single text_
        // buffer is enough.
        if (!isContainer(parent.kind)) return stop(std::string("element <") + name + "> inside a leaf value");
        const NamedKind* found = nullptr;
        for (const NamedKind& e : kElements)
            if (std::strcmp(name, e.name) == 0) found = &e;
        if (!found) return stop(std::string("unknown element <") + name + ">");
        Kind kind = found->kind;

        // A second element directly in <plist> stops here, as in <plist><true/><true/></plist>.
        if (parent.kind == Kind::Plist && (root_ || childStarted_)) return stop("more than one value in <plist>");
        // Stops a <key> outside a dictionary as well as a second <key> before the first one has
        // its value.
        if (kind == Kind::Key && (parent.kind != Kind::Dict || parent.hasKey))
            return stop("<key> where a value belongs");
        if (kind != Kind::Key && parent.kind == Kind::Dict && !parent.hasKey)
            return stop(std::string("<") + name + "> without a <key>");
        if (parent.kind == Kind::Plist) childStarted_ = true;

        if (kind == Kind::Dict || kind == Kind::Array) {
            // The <plist> element is not counted: 256 nested containers pass and the next one
            // stops the parse. end() takes the level off again.
            if (++depth_ > plist::kMaxDepth) return stop("nested deeper than 256");
            Ref* container = kind == Kind::Dict ? static_cast<Ref*>(Dictionary::create())
                                                : static_cast<Ref*>(Array::create());
            frames_.emplace_back(kind, container);
        } else {
            frames_.emplace_back(kind, nullptr);
            // Cleared when each leaf starts, so an empty <string> does not inherit the text of the
            // leaf before it.
            text_.clear();
        }
    }

    void end() {
        if (!error_.empty()) return; // expat may still report the end of a stopped element
        // The frame is taken off first, so that frames_.back() below, and in attach(), is the
        // parent.
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        RefPtr<Ref> value;
        switch (frame.kind) {
        case Kind::Plist: return;
        case Kind::Dict:
            // Catches a dictionary that ends with a key still waiting, such as
            // <dict><key>a</key></dict>.
            if (frame.hasKey) return stop("<key> without a value");
            --depth_;
            value = frame.container;
            break;
        case Kind::Array:
            --depth_;
            value = frame.container;
            break;
        case Kind::Key:
            // Keys and strings are stored untrimmed, so spaces around them count; only the number
            // parsers trim.
            frames_.back().key = text_;
            frames_.back().hasKey = true;
            return;
        case Kind::String:
        // A date is kept as its text, without any check of its format.
        case Kind::Date:
            value = String::create(text_);
            break;
        case Kind::Integer: {
            int number = 0;
            if (!parseInteger(text_, &number)) return stop("<integer> is not a number");
            value = Integer::create(number);
            break;
        }
        case Kind::Real: {
            double number = 0;
            if (!parseReal(text_, &number)) return stop("<real> is not a number");
            value = Float::create(number);
            break;
        }
        case Kind::True:
        case Kind::False:
            // Even whitespace is refused here: <true> </true> stops the parse.
            if (!text_.empty()) return stop("text inside <true/> or <false/>");
            value = Bool::create(frame.kind == Kind::True);
            break;
        }
        attach(value.get());
    }

    // Stores a finished value in the innermost open container, or as the root directly under
    // <plist>. start() has already made sure that a dictionary has a key waiting.
    void attach(Ref* value) {
        Frame& parent = frames_.back();
        if (parent.kind == Kind::Plist) {
            root_ = value;
        } else if (parent.kind == Kind::Dict) {
            static_cast<Dictionary*>(parent.container.get())->setObject(value, parent.key);
            parent.hasKey = false;
        } else {
            static_cast<Array*>(parent.container.get())->addObject(value);
        }
    }

    void characters(const char* text, std::size_t length) {
        if (!error_.empty() || frames_.empty()) return;
        if (!isContainer(frames_.back().kind)) {
            // Expat may deliver one text in several pieces, so they are appended.
            text_.append(text, length);
            return;
        }
        // Between elements only whitespace may appear, which is the indentation of a formatted
        // file.
        for (std::size_t i = 0; i < length; ++i)
            if (!isXmlSpace(text[i])) return stop("text outside of a value");
    }

    XML_Parser parser_;
    std::vector<Frame> frames_;
    std::string text_;
    std::string error_;
    // Holds a reference until the builder is destroyed.
    RefPtr<Ref> root_;
    int depth_ = 0;
    bool childStarted_ = false;
};

} // namespace

// Returns null on failure, with the reason and mostly the line in `error` if that is given. A
// caller that keeps the result past the next drain of the autorelease pool needs its own
// reference.
Ref* parsePlist(const std::string& xml, std::string* error) {
    // Every object was created autoreleased, so the root outlives the builder's references.
    PlistBuilder builder;
    return builder.parse(xml, error);
}

Ref* parsePlist(const std::string& xml) { return parsePlist(xml, nullptr); }

// Gives an empty dictionary when the text cannot be parsed or its root is not a dictionary, so
// callers need no null check but cannot tell these cases from an empty document.
Dictionary* parsePlistDictionary(const std::string& xml) {
    if (auto* dictionary = dynamic_cast<Dictionary*>(parsePlist(xml))) return dictionary;
    return Dictionary::create();
}

} // namespace engine
