// Sampling of a node chain by the three drawing functions, the one white strip each draws, and
// the shader look-up that reports a GPU error once.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CapturingDevice.h"
#include "Common/Effect/ElectricNode.h"
#include "Common/Effect/PrimitiveUtil.h"
#include "engine/DrawPrimitives.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/ShaderCache.h"

using engine::Point;

namespace {

using DrawFunction = engine::PointArray* (*)(const PrimitiveUtil::NodeList&, int, engine::Color3B);

// The chain keeps the order of the points, so segment k of a drawing function runs from point k to
// point k + 1.
PrimitiveUtil::NodeList still(const std::vector<Point>& points) {
    PrimitiveUtil::NodeList nodes;
    for (Point p : points) nodes.emplace_back(ElectricNode::create(p, 0, 1)); // radius 0: stays put
    return nodes;
}

// What one call leaves behind, copied out because the device that recorded it lives only as long
// as drawWith.
struct Drawn {
    std::vector<Point> samples;
    std::vector<testing_nodes::LineDraw> lines;
    unsigned long counted = 0;
};

// Each call gets a fresh device, so the captured lines belong to this call alone. The scope is
// opened first because a DrawFunction takes no context of its own. Blue is passed on purpose: the
// strip is expected to be white all the same.
Drawn drawWith(DrawFunction function, const PrimitiveUtil::NodeList& nodes, int density) {
    testing_nodes::CapturingDevice device;
    engine::RenderContext context(device);
    engine::PrimitiveDrawScope scope(context);
    // The draw counter runs on from call to call, so only its difference across this call is kept.
    const unsigned long before = engine::drawCounter().calls;
    // The pointer holds the array until its points have been copied into the result.
    engine::RefPtr<engine::PointArray> samples(function(nodes, density, engine::Color3B(0, 0, 255)));
    return Drawn{samples->points(), device.lines, engine::drawCounter().calls - before};
}

} // namespace

// A segment gives its start but not its end, which is the start of the next one. So n nodes give
// (n - 1) * density points: three nodes at density 2 give four, and the last node itself is not
// sampled.
TEST(PrimitiveUtil, EachModeSamplesDensityPointsPerSegmentAndDrawsThemAsOneWhiteStrip) {
    struct Case {
        const char* mode;
        DrawFunction function;
        std::vector<Point> nodes;
        int density;
        std::vector<Point> samples;
    };
    // The first bezier segment at t = 0.25 gives x = 0.375 * 10 + 0.0625 * 10 = 4.375 and y =
    // 0.0625 * 20 = 1.25. The first catmull-rom segment at its middle, with node 0 doubled, gives
    // (9 * 0 + 9 * 10 - 0 - 20) / 16 = 4.375.
    const Case cases[] = {
        {"line", PrimitiveUtil::DrawLine, {{0, 0}, {10, 0}, {10, 20}}, 2, {{0, 0}, {5, 0}, {10, 0}, {10, 10}}},
        {"line", PrimitiveUtil::DrawLine, {{0, 0}, {30, 60}}, 3, {{0, 0}, {10, 20}, {20, 40}}},
        // First half of each quadratic: t = 0, 0.25; the last segment's end is the last node.
        {"bezier", PrimitiveUtil::DrawBezierCurve, {{0, 0}, {10, 0}, {10, 20}}, 2,
         {{0, 0}, {4.375f, 1.25f}, {10, 0}, {10, 8.75f}}},
        // Through every node, clamped at the ends: 0, 4.375, 10, 15, 20, 25.625 on the x axis.
        {"catmull-rom", PrimitiveUtil::DrawCatmullRomCurve, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 2,
         {{0, 0}, {4.375f, 0}, {10, 0}, {15, 0}, {20, 0}, {25.625f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Drawn drawn = drawWith(c.function, still(c.nodes), c.density);
        ASSERT_EQ(drawn.samples.size(), c.samples.size());
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_TRUE(drawn.samples[i].fuzzyEquals(c.samples[i], 1e-4f)) << "sample " << i;
        ASSERT_EQ(drawn.lines.size(), 1u);
        EXPECT_TRUE(drawn.lines[0].strip);
        // Exact equality holds here: the points handed back are the very ones that were drawn.
        EXPECT_EQ(drawn.lines[0].points, drawn.samples);
        EXPECT_EQ(drawn.lines[0].color, engine::Color4F(1, 1, 1, 1));
        EXPECT_EQ(drawn.counted, 1u);
    }
}

// A segment needs two nodes and at least one sample; a negative density counts as none. The
// function must still return an array, since drawWith reads its points.
TEST(PrimitiveUtil, NoNodesOneNodeOrNoDensityGiveNoPointsAndNoDraw) {
    struct Case {
        std::vector<Point> nodes;
        int density;
    };
    const Case cases[] = {{{}, 10}, {{{5, 5}}, 10}, {{{0, 0}, {10, 0}}, 0}, {{{0, 0}, {10, 0}}, -3}};
    for (DrawFunction function : {PrimitiveUtil::DrawLine, PrimitiveUtil::DrawBezierCurve, PrimitiveUtil::DrawCatmullRomCurve}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.nodes.size() << " nodes, density " << c.density);
            const Drawn drawn = drawWith(function, still(c.nodes), c.density);
            EXPECT_TRUE(drawn.samples.empty());
            EXPECT_TRUE(drawn.lines.empty());
            EXPECT_EQ(drawn.counted, 0u);
        }
    }
    EXPECT_EQ(engine::getGLError(), engine::kGLNoError);
}

// DrawInit has to come before the first draw, because an earlier test may already have used up the
// single look-up.
TEST(PrimitiveUtil, ShaderLookUpHappensOnceAndReportsAPendingGpuError) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    PrimitiveUtil::DrawInit();
    engine::recordGLError(engine::kGLInvalidEnum);
    const auto nodes = still({{0, 0}, {10, 0}});
    const Drawn first = drawWith(PrimitiveUtil::DrawLine, nodes, 4);
    engine::recordGLError(engine::kGLInvalidEnum); // after the look-up: nobody asks again
    const Drawn second = drawWith(PrimitiveUtil::DrawLine, nodes, 4);
    // The sink refers to the local list, so it is taken down before an assertion can leave the
    // test. The second error, which nobody asked for, is then read away so that it doesn't reach
    // another test.
    engine::setLogSink(nullptr);
    (void)engine::getGLError();

    ASSERT_EQ(lines.size(), 1u);
    // The source line is matched as any number, so edits to PrimitiveUtil.cpp don't break the
    // test.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("OpenGL error 0x0500 in PrimitiveUtil\\.cpp lazy_init [0-9]+")))
        << lines[0];
    EXPECT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(second.lines.size(), 1u);
}
