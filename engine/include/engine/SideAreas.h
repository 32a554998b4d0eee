#pragma once
// A frame wider or taller than the visible area (a desktop window, a browser page) has side
// areas beyond it. They show the running screen's own backdrop, scaled to cover the whole frame
// about the visible area's centre and veiled darker, instead of black bars; nothing else of the
// scene is drawn there (the director clips the scene to the visible area). Platform-neutral: the
// director draws them for every platform.
#include <vector>

#include "engine/Geometry.h"
#include "engine/RenderDevice.h"

namespace engine {

class Node;
class RenderContext;

// The veil laid over the backdrop in the side areas: dark, but never black, whatever the picture.
constexpr Color4B kSideAreaVeil{10, 14, 44, 130};
// What the side areas show when the screen has no backdrop.
constexpr Color4B kSideAreaPlain{22, 28, 70, 255};

// The parts of `frame` outside `shown` (inside it): up to four rectangles, none empty.
std::vector<PixelRect> sideAreas(const PixelRect& frame, const PixelRect& shown);

// The topmost visible node of `scene` marked as a backdrop (Node::setBackdrop), in drawing
// order; null when there is none.
Node* topmostBackdrop(Node* scene);

// Draws the side areas: `sides` in design units (the frame's pixels mapped back), `visible` the
// visible area and `frame` the whole frame in design units.
void drawSideAreas(RenderContext& context, Node* scene, const std::vector<Rect>& sides, const Rect& visible,
                   const Rect& frame);

} // namespace engine
