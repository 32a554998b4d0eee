/*
 * Finds where to tap for a widget given by name or tag. parsePressTarget() reads the text, and
 * findPressPoint() searches the tree from the topmost node down and takes the centre of the first
 * node that can be pressed. A node that matches but is hidden or disabled is passed over, so a
 * later one with the same name can still be found. Clipping is checked after the search, on the
 * chosen node alone.
 */
#include "WidgetPress.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace desktop {
namespace {

bool matches(const engine::Node& node, const PressTarget& target) {
    // Nodes that are not widgets have an empty name, so an empty target must be refused or it
    // would match them.
    return target.byTag ? node.getTag() == target.tag : !target.text.empty() && widgetName(node) == target.text;
}

// Every ancestor visible, every widget on the way enabled, a menu item's menu enabled.
bool reachable(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(n); widget && !widget->isEnabled()) return false;
    }
    // A menu item is pressed through its menu, so it must sit directly under one that is enabled.
    if (dynamic_cast<const engine::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const engine::Menu*>(node.getParent());
        if (!menu || !menu->isEnabled()) return false;
    }
    return true;
}

bool insideClippingAncestors(const engine::Node& node, engine::Point point) {
    // Starts at the parent, because a widget that clips its children does not clip itself.
    for (const engine::Node* n = node.getParent(); n; n = n->getParent()) {
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(n);
        if (widget && widget->isClippingChildren() && !widget->getWorldRect().containsPoint(point)) return false;
    }
    return true;
}

// Topmost first: the children drawn last, each with its own subtree before it, then the node,
// then the children drawn below it.
const engine::Node* search(const engine::Node& node, const PressTarget& target) {
    // Relies on children being sorted by z-order. With z of -1, 0 and 5, `below` is 1: the search
    // goes through 5, then 0, then the node itself, then -1.
    const auto& children = node.getChildren();
    std::size_t below = 0;
    while (below < children.size() && children[below]->getZOrder() < 0) ++below;
    for (std::size_t i = children.size(); i-- > below;)
        if (const engine::Node* found = search(*children[i], target)) return found;
    if (matches(node, target) && isTouchEnabled(node) && reachable(node)) return &node;
    for (std::size_t i = below; i-- > 0;)
        if (const engine::Node* found = search(*children[i], target)) return found;
    return nullptr;
}

} // namespace

engine::Rect worldRect(const engine::Node& node) {
    return node.nodeToWorldTransform().applyToRect(engine::Rect(engine::Point(), node.getContentSize()));
}

std::string widgetName(const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
    // Internal widgets count as having no name, so they cannot be pressed by name.
    return widget && !widget->isInternal() ? widget->getName() : std::string();
}

bool isTouchEnabled(const engine::Node& node) {
    // The first type that fits decides, so the order of these tests matters for a class that fits
    // several. A menu needs both of its flags.
    if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node)) return widget->isTouchEnabled();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) return item->isEnabled();
    if (const auto* menu = dynamic_cast<const engine::Menu*>(&node)) return menu->isTouchEnabled() && menu->isEnabled();
    if (const auto* layer = dynamic_cast<const engine::Layer*>(&node)) return layer->isTouchEnabled();
    return false;
}

bool parsePressTarget(const std::string& text, PressTarget& target, std::string& error) {
    // The target is overwritten even when parsing then fails. Empty text returns false without
    // setting `error`.
    target = PressTarget{text, false, 0};
    if (text.empty() || text[0] != '#') return !text.empty();
    const std::string digits = text.substr(1);
    // strtol sets errno on overflow but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    char* end = nullptr;
    const long tag = std::strtol(digits.c_str(), &end, 10);
    // "#12" gives 12 and "#-3" gives -3, while "#12a" fails because reading stops at the "a".
    // strtol would accept a leading plus or space, so those are refused here. The range is checked
    // because long can be wider than int.
    if (digits.empty() || *end != '\0' || errno != 0 || tag < INT_MIN || tag > INT_MAX || digits[0] == '+' ||
        digits[0] == ' ') {
        error = "tag \"" + text + "\" is not a whole number";
        return false;
    }
    target.byTag = true;
    target.tag = static_cast<int>(tag);
    return true;
}

PressResult findPressPoint(const engine::Node* root, const PressTarget& target, engine::Point& centre) {
    const engine::Node* found = root ? search(*root, target) : nullptr;
    if (!found) return PressResult::Missing;
    const engine::Rect rect = worldRect(*found);
    // Set for a clipped node as well, and left untouched when nothing was found.
    centre = engine::Point(rect.getMidX(), rect.getMidY());
    return insideClippingAncestors(*found, centre) ? PressResult::Found : PressResult::Clipped;
}

} // namespace desktop
