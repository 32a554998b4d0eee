#pragma once
// Immediate line drawing from a node's draw(): points in that node's space, drawn in the
// uniform colour "u_color" of the program in use (ShaderCache.h). Bad arguments and a missing
// program record an error for getGLError() and draw nothing. Every draw made here counts in
// the draw counter by itself; code that draws some other way adds its own draws.
#include <cstddef>

#include "engine/Geometry.h"

namespace engine {

class RenderContext;

struct DrawCounter {
    unsigned long calls = 0;
    unsigned long vertices = 0;
};
const DrawCounter& drawCounter();
void resetDrawCounter();
void addToDrawCounter(unsigned long calls, unsigned long vertices);

// Primitive drawing back to its start: line width 1 and the built-in program's colour white
// (after the GL context was recreated and the shaders rebuilt).
void resetPrimitiveState();

// Uses the built-in "ShaderPosition_uColor" program with `color` as its "u_color".
void setDrawColor(const Color4F& color);
// Line width for later draws, in design units (1 by default); not positive records
// kGLInvalidValue and keeps the old width.
void setLineWidth(float width);

// Makes `context` the one the context-less draws below use while the scope lives, so helpers
// with no context parameter can draw from inside a node's draw(). Scopes nest.
class PrimitiveDrawScope {
public:
    explicit PrimitiveDrawScope(RenderContext& context);
    ~PrimitiveDrawScope();
    PrimitiveDrawScope(const PrimitiveDrawScope&) = delete;
    PrimitiveDrawScope& operator=(const PrimitiveDrawScope&) = delete;

private:
    RenderContext* previous_;
};

// A polyline through `count` points (at least 2, else kGLInvalidValue).
void drawLineStrip(RenderContext& context, const Point* points, std::size_t count);
// Separate segments between point pairs (an even count of at least 2, else kGLInvalidValue).
void drawLines(RenderContext& context, const Point* points, std::size_t count);
void drawLine(RenderContext& context, const Point& from, const Point& to);
// The same in the context of the innermost PrimitiveDrawScope; without one they record
// kGLInvalidOperation and draw nothing.
void drawLineStrip(const Point* points, std::size_t count);
void drawLines(const Point* points, std::size_t count);

} // namespace engine
