#pragma once
// Samples a chain of electric nodes into points and draws one thin white line strip through
// them. Call the Draw functions from inside a node's draw(), under an
// engine::PrimitiveDrawScope for that node's context; points are in that node's space.
#include <vector>

#include "engine/Geometry.h"
#include "engine/PointArray.h"
#include "engine/RefPtr.h"

class ElectricNode;

class PrimitiveUtil {
public:
    using NodeList = std::vector<engine::RefPtr<ElectricNode>>;

    // Straight segments: density points per segment from each node towards the next, so
    // density x (n - 1) points that stop one sample short of the last node. Returns the points
    // (autoreleased); no nodes, one node or a density below 1 give none and draw nothing.
    // `color` is accepted for the callers' sake; the strip is always drawn opaque white.
    static engine::PointArray* DrawLine(const NodeList& nodes, int density, engine::Color3B color);
    // Per segment k the first half of the quadratic curve from node k through node k + 1 to
    // node min(k + 2, n - 1), density points each.
    static engine::PointArray* DrawBezierCurve(const NodeList& nodes, int density, engine::Color3B color);
    // A Catmull-Rom curve through the nodes, density points per segment.
    static engine::PointArray* DrawCatmullRomCurve(const NodeList& nodes, int density, engine::Color3B color);

    // Forgets the looked-up program so that the next draw looks it up again.
    static void DrawInit();
};
