/*
 * Turns a node tree into JSON text by recursion: each node appends its own object to one shared
 * string, then its children two spaces deeper. Text passes through quoted() and fractional numbers
 * through number(), which keeps the result valid JSON whatever the scene holds. Name, frame, file
 * and text are left out where a node has none, so a reader must treat them as optional.
 */
#include "TreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <typeinfo>

#include "WidgetPress.h"
#include "engine/FileUtils.h"
#include "engine/GlyphLabel.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace desktop {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned, so the bytes of UTF-8 text from 0x80 up are not taken for negative control
    // characters and pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string number(double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char text[32];
    // Six significant digits without trailing zeros: 0.5 stays "0.5" and 1234567 becomes
    // "1.23457e+06", which JSON also accepts.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string className(const engine::Node& node) {
    // Applied to a reference to a polymorphic object, typeid gives the class the node really has
    // and not Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The raw name is used when demangling fails, so the field is still filled.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here once copied; freeing
    // null does nothing.
    std::free(demangled);
    // The class's own name, without namespaces ("engine::Sprite" -> "Sprite").
    const std::size_t last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

// Texture keys are full paths; a dump names them as resources, relative to their root.
std::string resourceName(const std::string& path) {
    // Each root is copied so that a slash can be added. Without it, root "/data/res" would also
    // match "/data/res2/a.png". The first root that matches is cut off, and a path under none of
    // them is returned whole.
    for (std::string root : engine::FileUtils::getInstance().getResourceRoots()) {
        if (!root.empty() && root.back() != '/') root += '/';
        if (!root.empty() && path.rfind(root, 0) == 0) return path.substr(root.size());
    }
    return path;
}

void appendNode(const engine::Node& node, std::string& out, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "{\"class\": " + quoted(className(node)) + ", \"tag\": " + std::to_string(node.getTag()) +
           ", \"z\": " + std::to_string(node.getZOrder()) + ", \"position\": [" +
           number(node.getPositionX()) + ", " + number(node.getPositionY()) + "], \"scale\": [" +
           number(node.getScaleX()) + ", " + number(node.getScaleY()) + "], \"rotation\": " +
           number(node.getRotation()) + ", \"visible\": " + (node.isVisible() ? "true" : "false") +
           ", \"opacity\": " + std::to_string(node.getOpacity());
    const std::string name = widgetName(node);
    if (!name.empty()) out += ", \"name\": " + quoted(name);
    const engine::Rect rect = worldRect(node);
    out += ", \"rect\": [" + number(rect.origin.x) + ", " + number(rect.origin.y) + ", " + number(rect.size.width) +
           ", " + number(rect.size.height) + "], \"touchEnabled\": " + (isTouchEnabled(node) ? "true" : "false");
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const std::string frame = engine::SpriteFrameCache::getInstance().nameOfFrame(sprite->displayFrame());
        if (!frame.empty()) out += ", \"frame\": " + quoted(frame);
        const std::string file = resourceName(engine::TextureCache::getInstance().keyOfTexture(sprite->getTexture()));
        if (!file.empty()) out += ", \"file\": " + quoted(file);
    }
    if (const auto* label = dynamic_cast<const engine::GlyphLabel*>(&node)) out += ", \"text\": " + quoted(label->getString());
    out += ", \"children\": [";
    const auto& children = node.getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The separator goes before each child, so no comma follows the last one.
        out += i == 0 ? "\n" : ",\n";
        appendNode(*children[i], out, depth + 1);
    }
    // A node without children closes on its own line; otherwise the bracket goes on a new line
    // under the node's start.
    out += children.empty() ? "]}" : "\n" + indent + "]}";
}

} // namespace

std::string dumpTreeJson(const engine::Node* root) {
    // Without a scene the output is still valid JSON.
    if (!root) return "null\n";
    std::string out;
    appendNode(*root, out, 0);
    return out + "\n";
}

bool writeTreeDump(const engine::Node* root, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << dumpTreeJson(root);
    // Closing writes out what is still buffered, so a full disk shows in the state tested next.
    file.close();
    return static_cast<bool>(file);
}

} // namespace desktop
