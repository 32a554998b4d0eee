#pragma once
// A grid effect takes over drawing one node's subtree while it is installed on the node
// (Node::setGrid), e.g. to draw it as tiles that move on their own.
#include <functional>

#include "engine/Ref.h"

namespace engine {

class Node;
class RenderContext;

class NodeGrid : public Ref {
public:
    // Draws `node`'s subtree. The context's top state is the node's parent's; drawSubtree()
    // draws the subtree as usual under that state (the effect may push its own first).
    virtual void visit(Node& node, RenderContext& context, const std::function<void()>& drawSubtree) = 0;

protected:
    NodeGrid() = default;
};

} // namespace engine
