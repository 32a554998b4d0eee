/*
 * Finds the strips of a frame that the shown area leaves uncovered and paints them. sideAreas cuts
 * those strips in pixels; drawSideAreas takes its strips ready made and fills each one under its
 * own clip. The fill is the scene's topmost visible backdrop, enlarged about the visible area's
 * centre and covered with a veil, or a plain colour when the scene has no backdrop.
 */
#include "engine/SideAreas.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/RenderContext.h"

namespace engine {
namespace {

// Visits the tree in drawing order: children with negative z, the node itself, then the other
// children. Each match overwrites `found`, so the one drawn last wins. An invisible node ends the
// walk for its whole subtree.
void findBackdrop(Node* node, Node*& found) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z; `i` carries on into the second loop, so no child
    // is visited twice.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) findBackdrop(children[i], found);
    if (node->isBackdrop()) found = node;
    for (; i < children.size(); ++i) findBackdrop(children[i], found);
}

void fillRect(RenderContext& context, const Rect& r, Color4B colour) {
    const Vertex quad[4] = {{{r.getMinX(), r.getMinY()}, 0, 1, colour},
                            {{r.getMaxX(), r.getMinY()}, 1, 1, colour},
                            {{r.getMaxX(), r.getMaxY()}, 1, 0, colour},
                            {{r.getMinX(), r.getMaxY()}, 0, 0, colour}};
    context.drawQuad(0, quad, BlendMode::Normal);
}

} // namespace

// Above and below span the full frame width, left and right only the height of the shown part, so
// strips never overlap at the corners. A frame {0, 0, 100, 60} showing {10, 0, 80, 60} gives {0,
// 0, 10, 60} and {90, 0, 10, 60}; the two strips of zero height are dropped.
std::vector<PixelRect> sideAreas(const PixelRect& frame, const PixelRect& shown) {
    const PixelRect inside = shown.intersection(frame);
    std::vector<PixelRect> sides;
    auto add = [&sides](PixelRect r) {
        if (!r.empty()) sides.push_back(r);
    };
    // Nothing of the shown area lies in the frame, so the whole frame is one side area.
    if (inside.empty()) {
        add(frame);
        return sides;
    }
    add({frame.x, frame.y, frame.w, inside.y - frame.y});                            // above
    add({frame.x, inside.bottom(), frame.w, frame.bottom() - inside.bottom()});      // below
    add({frame.x, inside.y, inside.x - frame.x, inside.h});                          // left
    add({inside.right(), inside.y, frame.right() - inside.right(), inside.h});       // right
    return sides;
}

Node* topmostBackdrop(Node* scene) {
    Node* found = nullptr;
    if (scene) findBackdrop(scene, found);
    return found;
}

void drawSideAreas(RenderContext& context, Node* scene, const std::vector<Rect>& sides, const Rect& visible,
                   const Rect& frame) {
    Node* backdrop = topmostBackdrop(scene);
    // The backdrop, where it stands, scaled about the visible area's centre until its box covers
    // the frame (it already covers the visible area).
    AffineTransform cover;
    const Node* parent = backdrop ? backdrop->getParent() : nullptr;
    const AffineTransform parentWorld = parent ? parent->nodeToWorldTransform() : AffineTransform{};
    if (backdrop) {
        const Rect box = parentWorld.applyToRect(backdrop->boundingBox());
        const Point centre(visible.getMidX(), visible.getMidY());
        float scale = 1;
        // One edge's demand on the scale: 600 needed where the box reaches 400 from the centre
        // asks for 1.5. The largest demand wins and the scale never falls below 1. A box that does
        // not extend past the centre on that side is skipped, which also avoids dividing by zero.
        auto reach = [&scale](float need, float has) {
            if (has > 0 && need > has) scale = std::max(scale, need / has);
        };
        reach(centre.x - frame.getMinX(), centre.x - box.getMinX());
        reach(frame.getMaxX() - centre.x, box.getMaxX() - centre.x);
        reach(centre.y - frame.getMinY(), centre.y - box.getMinY());
        reach(frame.getMaxY() - centre.y, box.getMaxY() - centre.y);
        // The offset keeps the centre fixed: with centre 100 and scale 1.5, 100 maps to 150 - 50 =
        // 100.
        cover = AffineTransform{scale, 0, 0, scale, centre.x * (1 - scale), centre.y * (1 - scale)};
    }
    for (const Rect& side : sides) {
        context.pushClip(side);
        if (backdrop) {
            // The visit starts at the backdrop itself, so its ancestors' transforms have to be
            // supplied here.
            context.pushNode(cover.concat(parentWorld), 1);
            backdrop->visit(context);
            context.popNode();
            fillRect(context, side, kSideAreaVeil);
        } else {
            fillRect(context, side, kSideAreaPlain);
        }
        context.popClip();
    }
}

} // namespace engine
