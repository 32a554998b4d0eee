#pragma once
// The glossy look shared by bubbles, buttons and badges: shaded body, soft rim, highlight.
#include <cairo.h>

#include "core/Colour.h"

namespace assetgen {

// A glossy sphere of radius r centred on (cx, cy).
void drawGlossyBall(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
// Only the highlight and rim of a sphere, over whatever body was drawn there.
void drawGlossOverlay(cairo_t* cr, double cx, double cy, double r);
// A rounded, glossy button face (x, y, w, h) with corner radius `radius`.
void drawGlossyPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& base);
// A soft radial glow (full `colour` in the middle, transparent at r).
void drawGlow(cairo_t* cr, double cx, double cy, double r, const Rgba& colour);

} // namespace assetgen
