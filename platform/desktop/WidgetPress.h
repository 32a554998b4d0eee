#pragma once
// Finding what a script presses by name: the topmost visible, touch-enabled node of a tree
// whose widget name (or, written "#TAG", whose tag) matches, and the point a tap on it uses.
// The tree dump reports the same rectangle, name and touch flag.
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace desktop {

// The node's content rectangle in world (design) units: the bounds of its transformed box.
engine::Rect worldRect(const engine::Node& node);
// The layout name of a widget; "" for other nodes and for a widget's internal parts.
std::string widgetName(const engine::Node& node);
// The node's own touch switch: a widget's or layer's touch-enabled flag, a menu item's
// enabled flag; false for nodes that take no touches.
bool isTouchEnabled(const engine::Node& node);

struct PressTarget {
    std::string text; // as written: NAME or #TAG
    bool byTag = false;
    int tag = 0;
};
// NAME, or #TAG with a whole number; false (and `error` set) for "#" without a number.
bool parsePressTarget(const std::string& text, PressTarget& target, std::string& error);

enum class PressResult { Found, Missing, Clipped };
// Searches `root`'s tree depth first from the topmost node down (the reverse of drawing order)
// for the first visible, touch-enabled match whose widgets are enabled. Found: `centre` is the
// centre of its world rectangle. Clipped: that centre lies outside a clipping ancestor (a
// scroll view's window), so a tap there would not reach it.
PressResult findPressPoint(const engine::Node* root, const PressTarget& target, engine::Point& centre);

} // namespace desktop
