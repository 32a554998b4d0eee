#pragma once
// Path builders (they only build the path; the caller fills or strokes it).
#include <cairo.h>

namespace assetgen {

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
// A star with `points` tips, the first tip at `rotation` radians from straight up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A heart whose bounding box is about `size` wide, centred on (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A regular polygon with `sides` corners, the first corner straight up.
void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation = 0);
// A lightning bolt inside a box of the given size centred on (cx, cy).
void boltPath(cairo_t* cr, double cx, double cy, double w, double h);

} // namespace assetgen
