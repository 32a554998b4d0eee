/*
 * Draws line strips and separate lines in the uniform colour of the current program, with a shared
 * line width and running totals of calls and vertices. Bad arguments or a missing program are
 * recorded as GL errors and nothing is drawn. The overloads without a context draw into the one
 * set by the innermost PrimitiveDrawScope.
 */
#include "engine/DrawPrimitives.h"

#include "engine/RenderContext.h"
#include "engine/ShaderCache.h"
#include "state/Resets.h"

namespace engine {
namespace {

DrawCounter counter;
float lineWidth = 1;
// Borrowed from the live scope, so the context must outlast it.
RenderContext* scopedContext = nullptr;

// The colour to draw in, or false (with the error recorded) when no program can draw lines.
bool programColor(Color4F& color) {
    GLProgram* program = currentGLProgram();
    if (!program || program->name() != GLProgram::kPositionUColor) {
        recordGLError(kGLInvalidOperation);
        return false;
    }
    color = program->uniformColor();
    return true;
}

void draw(RenderContext& context, const Point* points, std::size_t count, bool strip) {
    // A strip needs two points, separate lines need whole pairs: three points make two joined
    // segments as a strip but are refused as lines.
    bool countOk = strip ? count >= 2 : count >= 2 && count % 2 == 0;
    if (!points || !countOk) {
        recordGLError(kGLInvalidValue);
        return;
    }
    Color4F color;
    if (!programColor(color)) return;
    context.drawLines(points, count, strip, color, lineWidth);
    // Reached only after the checks have passed, so refused draws do not count.
    addToDrawCounter(1, count);
}

} // namespace

const DrawCounter& drawCounter() { return counter; }
void resetDrawCounter() { counter = DrawCounter(); }

void internal::resetDrawState() {
    counter = DrawCounter();
    lineWidth = 1;
}

void addToDrawCounter(unsigned long calls, unsigned long vertices) {
    counter.calls += calls;
    counter.vertices += vertices;
}

void setDrawColor(const Color4F& color) {
    GLProgram* program = ShaderCache::getInstance().getProgram(GLProgram::kPositionUColor);
    if (!program) return;
    // Also makes this the current program, which programColor() requires before any line can be
    // drawn.
    program->use();
    program->setUniformLocationWith4f(program->getUniformLocation("u_color"), color.r, color.g, color.b, color.a);
}

// Restores width and colour but, unlike setDrawColor, does not make the program current, and it
// leaves the draw counter alone.
void resetPrimitiveState() {
    lineWidth = 1;
    GLProgram* program = ShaderCache::getInstance().getProgram(GLProgram::kPositionUColor);
    if (program) program->setUniformLocationWith4f(program->getUniformLocation("u_color"), 1, 1, 1, 1);
}

void setLineWidth(float width) {
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(width > 0)) {
        recordGLError(kGLInvalidValue);
        return;
    }
    lineWidth = width;
}

void drawLineStrip(RenderContext& context, const Point* points, std::size_t count) {
    draw(context, points, count, true);
}

void drawLines(RenderContext& context, const Point* points, std::size_t count) {
    draw(context, points, count, false);
}

PrimitiveDrawScope::PrimitiveDrawScope(RenderContext& context) : previous_(scopedContext) {
    scopedContext = &context;
}

// Restoring the previous context makes scopes nest, provided they end in the reverse order of
// their creation.
PrimitiveDrawScope::~PrimitiveDrawScope() { scopedContext = previous_; }

void drawLineStrip(const Point* points, std::size_t count) {
    if (!scopedContext) {
        recordGLError(kGLInvalidOperation);
        return;
    }
    draw(*scopedContext, points, count, true);
}

void drawLines(const Point* points, std::size_t count) {
    if (!scopedContext) {
        recordGLError(kGLInvalidOperation);
        return;
    }
    draw(*scopedContext, points, count, false);
}

void drawLine(RenderContext& context, const Point& from, const Point& to) {
    const Point points[2] = {from, to};
    draw(context, points, 2, false);
}

} // namespace engine
