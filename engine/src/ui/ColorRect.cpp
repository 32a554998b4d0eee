/*
 * Draws the node's content rectangle as a single quad in the fill colour, after the render context
 * has tinted it, and submits nothing when the fill is fully transparent.
 */
#include "ui/ColorRect.h"

#include "engine/RenderContext.h"

namespace engine::ui {

ColorRect* ColorRect::create() {
    auto* node = new ColorRect();
    return finishCreate(node, node->init());
}

void ColorRect::draw(RenderContext& context) {
    if (fill_.a == 0) return;
    const Size s = getContentSize();
    const Color4B c = context.tinted(Color3B(fill_.r, fill_.g, fill_.b), fill_.a);
    Vertex quad[4];
    // Corners run counter-clockwise from the lower left.
    quad[0].position = Point(0, 0);
    quad[1].position = Point(s.width, 0);
    quad[2].position = Point(s.width, s.height);
    quad[3].position = Point(0, s.height);
    for (Vertex& v : quad) v.color = c;
    context.drawQuad(0, quad, BlendMode::Normal);
}

} // namespace engine::ui
