/*
 * Turns a chain of nodes into sample points and strokes them as one strip. Each public Draw
 * function supplies only a formula for sample i of segment k; sampleAndDraw runs it over the
 * segments in order, collects the results twice, for the strip and for the caller, and draws once
 * at the end. The shader and its uniform locations are shared by all of them, looked up on the
 * first real draw and kept until DrawInit clears them.
 */
#include "Common/Effect/PrimitiveUtil.h"

#include <algorithm>
#include <cstring>

#include "Common/Effect/ElectricNode.h"
#include "engine/DrawPrimitives.h"
#include "engine/Log.h"
#include "engine/ShaderCache.h"

namespace {

struct LineShader {
    bool initialised = false;
    engine::RefPtr<engine::GLProgram> program; // kept alive should the cache rebuild its programs
    int colorLocation = -1;
    int pointSizeLocation = -1;
};

LineShader& lineShader() {
    static LineShader shader;
    return shader;
}

const char* sourceFileName() {
    const char* slash = std::strrchr(__FILE__, '/');
    return slash ? slash + 1 : __FILE__;
}

void logGLError(int line) {
    const unsigned error = engine::getGLError();
    if (error != engine::kGLNoError)
        engine::log("OpenGL error 0x%04X in %s %s %d\n", error, sourceFileName(), "lazy_init", line);
}

// Looks the program and its uniforms up once, reporting a GPU error after each look-up.
void lazyInit() {
    LineShader& shader = lineShader();
    if (shader.initialised) return;
    shader.program = engine::ShaderCache::getInstance().getProgram(engine::GLProgram::kPositionUColor);
    logGLError(__LINE__);
    shader.colorLocation = shader.program ? shader.program->getUniformLocation("u_color") : -1;
    logGLError(__LINE__);
    shader.pointSizeLocation = shader.program ? shader.program->getUniformLocation("u_pointSize") : -1;
    logGLError(__LINE__);
    // Set even when the program was not found, so a failed look-up is not repeated every frame;
    // only DrawInit allows another try.
    shader.initialised = true;
}

// Draws the points as one white line strip; a strip needs two points.
void drawStrip(const std::vector<engine::Point>& vertices) {
    lazyInit();
    LineShader& shader = lineShader();
    if (!shader.program || vertices.size() < 2) return;
    shader.program->use();
    shader.program->setUniformsForBuiltins();
    shader.program->setUniformLocationWith4f(shader.colorLocation, 1, 1, 1, 1);
    engine::drawLineStrip(vertices.data(), vertices.size()); // counts itself as one draw
}

// An empty entry in the list counts as a node at the origin, so the formulas need no null checks.
engine::Point positionOf(const PrimitiveUtil::NodeList& nodes, std::size_t index) {
    const ElectricNode* node = nodes[index].get();
    return node ? node->getPosition() : engine::Point();
}

// Samples density points on each of the n - 1 segments with `point(k, i)`, draws and returns them.
template <typename SamplePoint>
engine::PointArray* sampleAndDraw(const PrimitiveUtil::NodeList& nodes, int density, SamplePoint point) {
    // Created before the early return, so a chain too short to draw yields an empty array and not
    // a null pointer.
    engine::PointArray* samples = engine::PointArray::create();
    if (nodes.size() < 2 || density < 1) return samples;
    std::vector<engine::Point> vertices;
    vertices.reserve(static_cast<std::size_t>(density) * (nodes.size() - 1));
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
        for (int i = 0; i < density; ++i) {
            const engine::Point p = point(k, i);
            vertices.push_back(p);
            samples->addControlPoint(p);
        }
    }
    drawStrip(vertices);
    return samples;
}

} // namespace

engine::PointArray* PrimitiveUtil::DrawLine(const NodeList& nodes, int density, engine::Color3B) {
    // Kept outside the lambda and captured by reference because it grows from call to call; this
    // relies on sampleAndDraw passing i in rising order.
    float t = 0;
    return sampleAndDraw(nodes, density, [&](std::size_t k, int i) {
        // Each segment starts again exactly on node k. With density 10, t then runs 0, 0.1 and so
        // on to about 0.9.
        if (i == 0) t = 0;
        const engine::Point p = positionOf(nodes, k + 1) * t + positionOf(nodes, k) * (1 - t);
        t += 1.f / static_cast<float>(density);
        return p;
    });
}

engine::PointArray* PrimitiveUtil::DrawBezierCurve(const NodeList& nodes, int density, engine::Color3B) {
    // Wraps to a huge value for an empty list, but sampleAndDraw returns before the lambda can use
    // it.
    const std::size_t last = nodes.size() - 1;
    return sampleAndDraw(nodes, density, [&](std::size_t k, int i) {
        // Stops short of one half: density 10 gives 0, 0.05 up to 0.45. The next segment begins on
        // node k + 1, so the strip reaches that node by a straight piece.
        const float t = static_cast<float>(i) * 0.5f / static_cast<float>(density);
        const engine::Point start = positionOf(nodes, k);
        const engine::Point control = positionOf(nodes, k + 1);
        const engine::Point end = positionOf(nodes, std::min(k + 2, last));
        const float u = 1 - t;
        return start * (u * u) + control * (2 * u * t) + end * (t * t);
    });
}

engine::PointArray* PrimitiveUtil::DrawCatmullRomCurve(const NodeList& nodes, int density, engine::Color3B) {
    const std::size_t last = nodes.size() - 1;
    return sampleAndDraw(nodes, density, [&](std::size_t k, int i) {
        const float t = static_cast<float>(i) / static_cast<float>(density);
        // The ends of the chain lack an outer neighbour, so the end node stands in for it: segment
        // 0 uses node 0 as both p0 and p1, and the last segment uses the last node as both p2 and
        // p3.
        const engine::Point p0 = positionOf(nodes, k == 0 ? 0 : k - 1);
        const engine::Point p1 = positionOf(nodes, k);
        const engine::Point p2 = positionOf(nodes, k + 1);
        const engine::Point p3 = positionOf(nodes, std::min(k + 2, last));
        const float t2 = t * t, t3 = t2 * t;
        // At t = 0 this leaves p1, and at t = 1 the terms would sum to p2, which is why the curve
        // passes through the nodes.
        return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
               0.5f;
    });
}

void PrimitiveUtil::DrawInit() {
    LineShader& shader = lineShader();
    shader.initialised = false;
    shader.program = nullptr;
}
