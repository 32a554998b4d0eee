/*
 * Parses layout JSON with cJSON into a LayoutDescription, refusing the file at the first thing
 * that does not fit. parseLayout checks the top-level keys, then hands "root" to Parser::widget,
 * which calls itself for the children. For a widget, the keys are checked against the kind's list
 * before values are read, so the field readers can rely on known, unique keys. Reader converts
 * single JSON values and knows the widget's place in the tree for messages. A failure at any depth
 * throws LayoutError, which parseLayout catches and turns into its error text.
 */
#include <cjson/cJSON.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>

#include "ui/LayoutDescription.h"

namespace engine::ui {
namespace {

// The root has depth 0, so depth 32 is still accepted and 33 is refused. The limit also bounds the
// recursion of Parser::widget.
constexpr int kMaxDepth = 32;
constexpr int kMaxWidgets = 20000;
constexpr double kMaxExtent = 100000; // design units; anything bigger is a damaged file

// One row of the table that ties a type name in the file to its WidgetKind and to the extra keys
// it may carry.
struct Kind {
    const char* name;
    WidgetKind kind;
    std::initializer_list<const char*> keys; // keys beyond the common ones
};

// A new key needs an entry here or in kCommonKeys and also a branch in Parser::readField: without
// the entry the file is refused, without the branch the value is silently dropped.
const Kind kKinds[] = {
    {"Panel", WidgetKind::Panel, {"backgroundColor", "backgroundImage", "clipping"}},
    {"Button", WidgetKind::Button, {"normal", "pressed", "disabled", "title", "bright", "enabled"}},
    {"ImageView", WidgetKind::ImageView, {"image"}},
    {"Label", WidgetKind::Label, {"text", "font", "fontSize"}},
    {"LabelBMFont", WidgetKind::LabelBMFont, {"text", "font"}},
    {"LabelAtlas", WidgetKind::LabelAtlas, {"text", "charMap", "itemWidth", "itemHeight", "startChar"}},
    {"Slider", WidgetKind::Slider, {"bar", "progress", "ball", "ballPressed", "ballDisabled", "percent"}},
    {"ScrollView", WidgetKind::ScrollView,
     {"direction", "innerSize", "bounce", "clipping", "backgroundColor", "backgroundImage"}},
};

// Accepted for all kinds, except that checkKeys refuses "size" on the three label kinds.
const char* const kCommonKeys[] = {"type",        "name", "tag",     "position", "anchor",
                                   "size",        "scale", "rotation", "visible", "touchEnabled",
                                   "z",           "opacity", "color",  "children"};

// Thrown inside the parser only; parseLayout turns it into its error text.
struct LayoutError {
    std::string text;
};

// Converts single cJSON items to plain values, checking type and range first. The methods accept a
// null item, as a lookup gives for an absent key: the cJSON type checks are false for null, so it
// fails like a value of the wrong type.
class Reader {
public:
    explicit Reader(std::string where) : where_(std::move(where)) {}

    // Never returns, so callers go on to use the item without a branch of their own. A message
    // reads like: root "menu": "opacity" must be a number.
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
        throw LayoutError{where_ + ": \"" + key + "\" " + problem};
    }

    // Both bounds are inclusive. The finite check catches numbers such as 1e999 that overflow a
    // double, and NaN, which would pass both comparisons.
    double number(const cJSON* item, const std::string& key, double low, double high) const {
        if (!cJSON_IsNumber(item)) fail(key, "must be a number");
        const double v = item->valuedouble;
        if (!std::isfinite(v) || v < low || v > high)
            fail(key, "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
        return v;
    }

    // The bounds must lie within the range of int, since the range check in number() is what makes
    // the cast well defined. 3.0 is accepted as 3, while 2.5 differs from its floor and fails.
    int integer(const cJSON* item, const std::string& key, double low, double high) const {
        const double v = number(item, key, low, high);
        if (v != std::floor(v)) fail(key, "must be a whole number");
        return static_cast<int>(v);
    }

    bool boolean(const cJSON* item, const std::string& key) const {
        if (!cJSON_IsBool(item)) fail(key, "must be true or false");
        return cJSON_IsTrue(item);
    }

    std::string string(const cJSON* item, const std::string& key) const {
        if (!cJSON_IsString(item)) fail(key, "must be a string");
        return item->valuestring;
    }

    // An array of `count` numbers, each within [low, high].
    std::vector<double> numbers(const cJSON* item, const std::string& key, int count, double low,
                                double high) const {
        // The count must match exactly, so callers may index the result up to count - 1 without
        // checking.
        if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != count)
            fail(key, "must be an array of " + std::to_string(count) + " numbers");
        std::vector<double> values;
        for (const cJSON* e = item->child; e; e = e->next) values.push_back(number(e, key, low, high));
        return values;
    }

    Point point(const cJSON* item, const std::string& key) const {
        auto v = numbers(item, key, 2, -kMaxExtent, kMaxExtent);
        return {static_cast<float>(v[0]), static_cast<float>(v[1])};
    }

    // Zero is allowed but negative extents are not, unlike in point().
    Size size(const cJSON* item, const std::string& key) const {
        auto v = numbers(item, key, 2, 0, kMaxExtent);
        return {static_cast<float>(v[0]), static_cast<float>(v[1])};
    }

    Color3B color3(const cJSON* item, const std::string& key) const {
        auto v = colorComponents(item, key, false);
        return {v[0], v[1], v[2]};
    }

    // Three components mean an opaque colour: [255, 0, 0] gives 255, 0, 0 with alpha 255.
    Color4B color4(const cJSON* item, const std::string& key) const {
        auto v = colorComponents(item, key, true);
        return {v[0], v[1], v[2], v.size() == 4 ? v[3] : uint8_t(255)};
    }

    ImageRef image(const cJSON* item, const std::string& key) const {
        if (!cJSON_IsObject(item)) fail(key, "must be an object with \"frame\" or \"file\"");
        const cJSON* frame = cJSON_GetObjectItemCaseSensitive(item, "frame");
        const cJSON* file = cJSON_GetObjectItemCaseSensitive(item, "file");
        // The first test refuses both keys together as well as neither. The member count then
        // refuses extra keys and a repeated "frame", which a lookup by name would not notice.
        if ((frame != nullptr) == (file != nullptr) || cJSON_GetArraySize(item) != 1)
            fail(key, "must name exactly one \"frame\" or one \"file\"");
        ImageRef ref;
        ref.source = frame ? ImageRef::Source::Frame : ImageRef::Source::File;
        ref.name = string(frame ? frame : file, key);
        if (ref.name.empty()) fail(key, "names no picture");
        return ref;
    }

private:
    // Returns exactly three values, or four when alphaAllowed is set and the array has four.
    // color3 and color4 index the result on that promise.
    std::vector<uint8_t> colorComponents(const cJSON* item, const std::string& key, bool alphaAllowed) const {
        // Anything but an array counts as zero components, so it fails with the same message as an
        // array of the wrong length.
        const int n = cJSON_IsArray(item) ? cJSON_GetArraySize(item) : 0;
        if (n != 3 && !(alphaAllowed && n == 4))
            fail(key, alphaAllowed ? "must be [r, g, b] or [r, g, b, a]" : "must be [r, g, b]");
        std::vector<uint8_t> values;
        for (const cJSON* e = item->child; e; e = e->next)
            values.push_back(static_cast<uint8_t>(integer(e, key, 0, 255)));
        return values;
    }

    // Place of the widget in the tree, put in front of each message from fail().
    std::string where_;
};

// Builds the widget descriptions of one file. The widget count runs across the whole recursion, so
// a fresh Parser is needed per parse.
class Parser {
public:
    // Reads one widget and, through recursion, its subtree. The steps depend on their order: the
    // type selects the allowed keys and the defaults, and only then are the fields read over those
    // defaults.
    WidgetDescription widget(const cJSON* json, const std::string& path, int depth) {
        if (depth > kMaxDepth) throw LayoutError{path + ": widgets nested deeper than " + std::to_string(kMaxDepth)};
        if (++widgetCount_ > kMaxWidgets) throw LayoutError{"more than " + std::to_string(kMaxWidgets) + " widgets"};
        if (!cJSON_IsObject(json)) throw LayoutError{path + ": a widget must be an object"};

        const cJSON* nameItem = cJSON_GetObjectItemCaseSensitive(json, "name");
        // The name is looked up early just to make messages easier to place; a name that is not a
        // string is left out here and refused later by readField. A child's place reads like: root
        // "menu" > child 2 "ok".
        const std::string where = cJSON_IsString(nameItem) ? path + " \"" + nameItem->valuestring + "\"" : path;
        Reader r(where);
        const cJSON* typeItem = cJSON_GetObjectItemCaseSensitive(json, "type");
        // string() fails on a missing or non-string type, so typeItem->valuestring can be used in
        // the message below.
        const Kind* kind = findKind(r.string(typeItem, "type"));
        if (!kind) r.fail("type", "names no widget kind (" + std::string(typeItem->valuestring) + ")");
        checkKeys(json, *kind, r);

        WidgetDescription d;
        d.kind = kind->kind;
        const bool container = d.kind == WidgetKind::Panel || d.kind == WidgetKind::ScrollView;
        // Defaults that depend on the kind must be set before the loop, because the loop
        // overwrites them with what the file gives. A Button without "touchEnabled" stays
        // touchable, one with false does not.
        d.anchor = container ? Point(0, 0) : Point(0.5f, 0.5f);
        d.touchEnabled = d.kind == WidgetKind::Button || d.kind == WidgetKind::Slider || d.kind == WidgetKind::ScrollView;
        if (d.kind == WidgetKind::ScrollView) d.clipping = true;

        // Keys are read in file order, so no field may depend on another having been read already.
        // Checks that span several keys belong after the loop.
        for (const cJSON* item = json->child; item; item = item->next) {
            const std::string key = item->string;
            if (key == "type") continue;
            if (key == "children") {
                if (!cJSON_IsArray(item)) r.fail(key, "must be an array of widgets");
                // Counts from 0 and appears in the messages only; the order of the children in the
                // file is kept.
                int index = 0;
                for (const cJSON* child = item->child; child; child = child->next, ++index)
                    d.children.push_back(widget(child, where + " > child " + std::to_string(index), depth + 1));
                continue;
            }
            readField(d, key, item, r);
        }
        // A zero width or height can only mean that the key was absent, because readField accepts
        // 1 to 4096. An empty "charMap" is treated like a missing one.
        if (d.kind == WidgetKind::LabelAtlas && (d.charMap.empty() || d.itemWidth == 0 || d.itemHeight == 0))
            r.fail("charMap", "with \"itemWidth\" and \"itemHeight\" is required for a LabelAtlas");
        return d;
    }

private:
    // The match is exact and case-sensitive; null means that no kind has this name.
    static const Kind* findKind(const std::string& name) {
        for (const Kind& k : kKinds)
            if (name == k.name) return &k;
        return nullptr;
    }

    // Runs over the widget's own keys before any value is converted, so an unknown or repeated key
    // is reported ahead of a bad value in the same widget. Children are checked when widget()
    // reaches them.
    static void checkKeys(const cJSON* json, const Kind& kind, const Reader& r) {
        std::set<std::string> seen;
        for (const cJSON* item = json->child; item; item = item->next) {
            const std::string key = item->string;
            // cJSON keeps both entries of a repeated key. A lookup by name would find the first
            // while the reading loop would end with the last, so repeats are refused.
            if (!seen.insert(key).second) r.fail(key, "appears twice");
            bool known = false;
            for (const char* k : kCommonKeys) known = known || key == k;
            for (const char* k : kind.keys) known = known || key == k;
            if (!known) r.fail(key, std::string("is not a key of a ") + kind.name);
            const bool label = kind.kind == WidgetKind::Label || kind.kind == WidgetKind::LabelBMFont ||
                               kind.kind == WidgetKind::LabelAtlas;
            // "size" is in the common list and has passed the test above, hence the separate
            // refusal for labels.
            if (label && key == "size") r.fail(key, "is not a key of a label (a label takes its text's size)");
        }
    }

    // Reads the nested title object, whose keys checkKeys does not see; unknown ones are refused
    // in the last branch instead. Absent keys leave the defaults of the description.
    static void readTitle(WidgetDescription& d, const cJSON* item, const Reader& r) {
        if (!cJSON_IsObject(item)) r.fail("title", "must be an object");
        for (const cJSON* e = item->child; e; e = e->next) {
            const std::string key = e->string;
            if (key == "text") d.titleText = r.string(e, "title.text");
            else if (key == "font") d.titleFont = r.string(e, "title.font");
            else if (key == "fontSize") d.titleFontSize = static_cast<float>(r.number(e, "title.fontSize", 1, 1000));
            else if (key == "color") d.titleColor = r.color3(e, "title.color");
            else r.fail("title." + key, "is not a key of a button title");
        }
    }

    // Stores one value in its field. There is no final else: the key must have passed checkKeys,
    // which is also what keeps, say, "percent" from being set on a Panel.
    static void readField(WidgetDescription& d, const std::string& key, const cJSON* item, const Reader& r) {
        // The tag may use the full range of int, whose limits a double represents exactly.
        if (key == "name") d.name = r.string(item, key);
        else if (key == "tag") d.tag = r.integer(item, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        else if (key == "position") d.position = r.point(item, key);
        else if (key == "anchor") d.anchor = r.point(item, key);
        else if (key == "size") { d.size = r.size(item, key); d.hasSize = true; }
        else if (key == "scale") readScale(d, item, r);
        else if (key == "rotation") d.rotation = static_cast<float>(r.number(item, key, -36000, 36000));
        else if (key == "visible") d.visible = r.boolean(item, key);
        else if (key == "touchEnabled") d.touchEnabled = r.boolean(item, key);
        else if (key == "z") d.z = r.integer(item, key, -100000, 100000);
        else if (key == "opacity") d.opacity = static_cast<uint8_t>(r.integer(item, key, 0, 255));
        else if (key == "color") d.color = r.color3(item, key);
        else if (key == "backgroundColor") { d.backgroundColor = r.color4(item, key); d.hasBackgroundColor = true; }
        else if (key == "backgroundImage") d.backgroundImage = r.image(item, key);
        else if (key == "clipping") d.clipping = r.boolean(item, key);
        else if (key == "normal") d.normal = r.image(item, key);
        else if (key == "pressed") d.pressed = r.image(item, key);
        else if (key == "disabled") d.disabled = r.image(item, key);
        else if (key == "title") readTitle(d, item, r);
        else if (key == "bright") d.bright = r.boolean(item, key);
        else if (key == "enabled") d.enabled = r.boolean(item, key);
        else if (key == "image") d.image = r.image(item, key);
        else if (key == "text") d.text = r.string(item, key);
        else if (key == "font") d.font = r.string(item, key);
        else if (key == "fontSize") d.fontSize = static_cast<float>(r.number(item, key, 1, 1000));
        else if (key == "charMap") d.charMap = r.string(item, key);
        else if (key == "itemWidth") d.itemWidth = r.integer(item, key, 1, 4096);
        else if (key == "itemHeight") d.itemHeight = r.integer(item, key, 1, 4096);
        else if (key == "startChar") readStartChar(d, item, r);
        else if (key == "bar") d.bar = r.image(item, key);
        else if (key == "progress") d.progress = r.image(item, key);
        else if (key == "ball") d.ball = r.image(item, key);
        else if (key == "ballPressed") d.ballPressed = r.image(item, key);
        else if (key == "ballDisabled") d.ballDisabled = r.image(item, key);
        else if (key == "percent") d.percent = r.integer(item, key, 0, 100);
        else if (key == "innerSize") d.innerSize = r.size(item, key);
        else if (key == "bounce") d.bounce = r.boolean(item, key);
        else if (key == "direction") {
            // The only accepted value is checked and not stored, as the description has no field
            // for a direction.
            if (r.string(item, key) != "vertical") r.fail(key, "must be \"vertical\"");
        }
    }

    // One number scales both axes, a pair scales them separately: 2 gives 2 and 2, [1, 0.5] gives
    // 1 and 0.5. Negative factors are accepted.
    static void readScale(WidgetDescription& d, const cJSON* item, const Reader& r) {
        if (cJSON_IsNumber(item)) {
            d.scaleX = d.scaleY = static_cast<float>(r.number(item, "scale", -1000, 1000));
            return;
        }
        auto v = r.numbers(item, "scale", 2, -1000, 1000);
        d.scaleX = static_cast<float>(v[0]);
        d.scaleY = static_cast<float>(v[1]);
    }

    static void readStartChar(WidgetDescription& d, const cJSON* item, const Reader& r) {
        const std::string s = r.string(item, "startChar");
        // The size is in bytes, so a character that UTF-8 encodes in several bytes is refused too.
        if (s.size() != 1) r.fail("startChar", "must be one character");
        // The cast through unsigned char keeps bytes above 127 positive; a negative char would
        // turn into a huge uint32_t. "0" gives 48.
        d.startChar = static_cast<unsigned char>(s[0]);
    }

    int widgetCount_ = 0;
};

} // namespace

// Searches the parser's own table, so names in messages match those in files. A value without a
// row gives "?".
const char* widgetKindName(WidgetKind kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

bool parseLayout(const std::string& text, LayoutDescription& out, std::string& error) {
    // The length is passed along, so parsing does not depend on a terminating zero. The unique_ptr
    // frees the JSON tree on all ways out, including when a LayoutError is thrown.
    std::unique_ptr<cJSON, void (*)(cJSON*)> json(cJSON_ParseWithLength(text.data(), text.size()), cJSON_Delete);
    if (!json) {
        error = "not valid JSON";
        return false;
    }
    try {
        if (!cJSON_IsObject(json.get())) throw LayoutError{"the file must hold one JSON object"};
        Reader r("file");
        // Format and version are checked before the other keys, so a file of another sort is
        // reported as such and not by its first unfamiliar key.
        const cJSON* format = cJSON_GetObjectItemCaseSensitive(json.get(), "format");
        if (!cJSON_IsString(format) || std::string(format->valuestring) != "bubble-ui-layout")
            r.fail("format", "must be \"bubble-ui-layout\"");
        const cJSON* version = cJSON_GetObjectItemCaseSensitive(json.get(), "version");
        // The wide range lets a version such as 2 reach the clearer message "must be 1". A missing
        // version fails inside integer().
        if (r.integer(version, "version", 0, 1000000) != 1) r.fail("version", "must be 1");
        // Filled separately and moved to `out` at the very end, so a failed parse leaves the
        // caller's description untouched.
        LayoutDescription result;
        std::set<std::string> seen;
        for (const cJSON* item = json->child; item; item = item->next) {
            const std::string key = item->string;
            if (!seen.insert(key).second) r.fail(key, "appears twice");
            // Without this key designSize keeps its default. The other three permitted keys are
            // looked up by name outside the loop.
            if (key == "designSize") result.designSize = r.size(item, key);
            else if (key != "format" && key != "version" && key != "root") r.fail(key, "is not a layout key");
        }
        const cJSON* root = cJSON_GetObjectItemCaseSensitive(json.get(), "root");
        if (!root) r.fail("root", "is missing");
        Parser parser;
        result.root = parser.widget(root, "root", 0);
        out = std::move(result);
        return true;
    } catch (const LayoutError& e) {
        error = e.text;
        return false;
    }
}

} // namespace engine::ui
