#pragma once
// The running scene's node tree as JSON (--dump-tree): one object per node with its class,
// tag, z, position, scale, rotation, visibility, opacity, widget name (when it has one), world
// rectangle [x, y, width, height] in design units and touch flag, and where it has them the
// sprite frame name, texture file and label text, then its children in drawing order.
#include <string>

namespace engine {
class Node;
}

namespace desktop {

std::string dumpTreeJson(const engine::Node* root);
// Writes dumpTreeJson(root) to `path`; false when the file cannot be written.
bool writeTreeDump(const engine::Node* root, const std::string& path);

} // namespace desktop
