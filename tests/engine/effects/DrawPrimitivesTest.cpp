// Line primitives drawn from a node: the uniform colour of the program in use, points mapped
// through the node's transform, the draw counter and the error query.
#include <gtest/gtest.h>

#include <functional>

#include "CapturingDevice.h"
#include "engine/DrawPrimitives.h"
#include "engine/HeadlessRenderDevice.h"
#include "engine/RenderContext.h"
#include "engine/ShaderCache.h"

using namespace engine;
using testing_nodes::SceneTest;

namespace {

// A node whose draw() runs the test's drawing code.
class DrawingNode : public Node {
public:
    // The body runs in every frame that draws the node, so whatever its lambda captures by
    // reference must outlive the last step().
    static DrawingNode* create(std::function<void(RenderContext&)> body) {
        auto* node = new DrawingNode();
        node->body_ = std::move(body);
        return finishCreate(node, node->init());
    }
    void draw(RenderContext& context) override { body_(context); }

private:
    std::function<void(RenderContext&)> body_;
};

// The program in use, the line width, the recorded error and the draw counter are reached through
// free functions and outlive a test, so they are put back to a known state around each one.
class PrimitiveScene : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ShaderCache::getInstance().reloadDefaultShaders();
        clearCurrentGLProgram();
        // Reading an error also clears it; the loop empties whatever was left before the test.
        while (getGLError() != kGLNoError) {}
        resetDrawCounter();
    }
    void TearDown() override {
        clearCurrentGLProgram();
        // One test sets a width of 6, which would otherwise carry over to the next.
        setLineWidth(1);
        SceneTest::TearDown();
    }
};

TEST_F(PrimitiveScene, LineStripUsesTheProgramColourAndTheNodeTransform) {
    const Point zigzag[4] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    DrawingNode* node = DrawingNode::create([&](RenderContext& context) {
        GLProgram* program = ShaderCache::getInstance().getProgram("ShaderPosition_uColor");
        // The strip takes its colour from the program in use, so the program must be made current
        // and u_color set before the draw.
        program->use();
        program->setUniformsForBuiltins();
        program->setUniformLocationWith4f(program->getUniformLocation("u_color"), 1, 0.5f, 0, 1);
        drawLineStrip(context, zigzag, 4);
        addToDrawCounter(1, 0); // a draw made some other way
    });
    // With scale 2 and this position the last point (30, 10) becomes (2 * 30 + 100, 2 * 10 + 50) =
    // (160, 70).
    node->setPosition(Point(100, 50));
    node->setScale(2);
    scene->addChild(node);
    step(1);
    ASSERT_EQ(device->lines.size(), 1u);
    const testing_nodes::LineDraw& line = device->lines[0];
    EXPECT_TRUE(line.strip);
    EXPECT_EQ(line.color, Color4F(1, 0.5f, 0, 1));
    ASSERT_EQ(line.points.size(), 4u);
    EXPECT_TRUE(line.points[3].fuzzyEquals(Point(160, 70), 1e-3f));
    EXPECT_EQ(getGLError(), kGLNoError);
    // The strip counts as one call with 4 vertices, and the manual entry adds one call with none.
    EXPECT_EQ(drawCounter().calls, 2u);
    EXPECT_EQ(drawCounter().vertices, 4u);
    // The counter runs on across frames: 2 calls from the first frame plus 2 * 2 from these make
    // 6. The device's line list, in contrast, is cleared at the start of each frame.
    step(2);
    EXPECT_EQ(drawCounter().calls, 6u);
    resetDrawCounter();
    EXPECT_EQ(drawCounter().calls, 0u);
    EXPECT_EQ(drawCounter().vertices, 0u);
}

TEST_F(PrimitiveScene, BadDrawsRecordAnErrorAndDrawNothing) {
    struct Case {
        const char* what;
        std::function<void(RenderContext&)> draw;
        unsigned error;
    };
    const Point two[2] = {{0, 0}, {5, 5}};
    const Point three[3] = {{0, 0}, {5, 5}, {9, 9}};
    // The cases with a bad point count or null points call setDrawColor() first. It puts a program
    // in use, so the error comes from the argument and not from a missing program.
    const Case cases[] = {
        {"no program in use", [&](RenderContext& c) { drawLineStrip(c, two, 2); }, kGLInvalidOperation},
        {"one-point strip", [&](RenderContext& c) { setDrawColor(Color4F()); drawLineStrip(c, two, 1); },
         kGLInvalidValue},
        {"odd segment count", [&](RenderContext& c) { setDrawColor(Color4F()); drawLines(c, three, 3); },
         kGLInvalidValue},
        {"no points", [&](RenderContext& c) { setDrawColor(Color4F()); drawLineStrip(c, nullptr, 2); },
         kGLInvalidValue},
        {"unknown program", [&](RenderContext&) { ShaderCache::getInstance().getProgram("ShaderNope"); },
         kGLInvalidValue},
        {"zero line width", [&](RenderContext&) { setLineWidth(0); }, kGLInvalidValue},
    };
    for (const Case& k : cases) {
        // A program set by an earlier case would stay in use and hide the error expected when
        // there is none.
        clearCurrentGLProgram();
        DrawingNode* node = DrawingNode::create(k.draw);
        scene->addChild(node);
        step(1);
        // Otherwise this node would draw again in the next case's frame and record its error
        // there.
        node->removeFromParent();
        EXPECT_TRUE(device->lines.empty()) << k.what;
        // The counter is not reset between cases, so 0 here means that no refused draw so far was
        // counted.
        EXPECT_EQ(drawCounter().calls, 0u) << k.what;
        EXPECT_EQ(getGLError(), k.error) << k.what;
        // The first query cleared the error, and the case recorded no second one.
        EXPECT_EQ(getGLError(), kGLNoError) << k.what;
    }
}

// The overloads without a context parameter find theirs through PrimitiveDrawScope, which lasts
// for the block that declares it. Before and after that they record kGLInvalidOperation.
TEST_F(PrimitiveScene, ContextLessDrawsUseTheInnermostScope) {
    const Point two[2] = {{0, 0}, {5, 5}};
    drawLineStrip(two, 2); // outside any draw: refused
    EXPECT_EQ(getGLError(), kGLInvalidOperation);
    DrawingNode* node = DrawingNode::create([&](RenderContext& context) {
        PrimitiveDrawScope scope(context);
        setDrawColor(Color4F(1, 1, 1, 1));
        drawLineStrip(two, 2);
        drawLines(two, 2);
    });
    node->setPosition(Point(10, 20));
    scene->addChild(node);
    step(1);
    ASSERT_EQ(device->lines.size(), 2u);
    EXPECT_TRUE(device->lines[0].strip);
    EXPECT_FALSE(device->lines[1].strip);
    // The node's transform applies here too: (5, 5) moved by (10, 20) is (15, 25).
    EXPECT_EQ(device->lines[0].points[1], Point(15, 25));
    EXPECT_EQ(getGLError(), kGLNoError);
    drawLines(two, 2); // the scope has ended with the draw
    EXPECT_EQ(getGLError(), kGLInvalidOperation);
}

TEST_F(PrimitiveScene, SetDrawColorAndWidthReachTheDevice) {
    DrawingNode* node = DrawingNode::create([](RenderContext& context) {
        setDrawColor(Color4F(0, 1, 0, 1));
        setLineWidth(6);
        // A single line reaches the device as a separate segment, not a strip, with the colour and
        // width set just before.
        drawLine(context, Point(0, 0), Point(50, 0));
    });
    scene->addChild(node);
    step(1);
    ASSERT_EQ(device->lines.size(), 1u);
    EXPECT_FALSE(device->lines[0].strip);
    EXPECT_EQ(device->lines[0].color, Color4F(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(device->lines[0].width, 6);
    EXPECT_EQ(currentGLProgram(), ShaderCache::getInstance().getProgram("ShaderPosition_uColor"));
    EXPECT_EQ(getGLError(), kGLNoError);
}

// Errors the render device itself reports reach the same query.
TEST_F(PrimitiveScene, DeviceErrorsAreReportedToo) {
    // The director owned the capturing device, so once it is replaced the fixture's raw pointer
    // must not be used and is set to null.
    Director::getInstance()->setRenderDevice(std::make_unique<HeadlessRenderDevice>());
    device = nullptr;
    bool broken = false;
    DrawingNode* node = DrawingNode::create([&](RenderContext& context) {
        // The first frame draws nothing and must leave no error, which ties the later error to the
        // bad index alone.
        if (!broken) return;
        Vertex quad[3];
        const uint16_t indices[3] = {0, 1, 7}; // 7: no such vertex
        context.drawTriangles(0, quad, 3, indices, 3, BlendMode::Normal);
    });
    scene->addChild(node);
    step(1);
    EXPECT_EQ(getGLError(), kGLNoError);
    broken = true;
    step(1);
    EXPECT_EQ(getGLError(), kGLInvalidValue);
    EXPECT_EQ(getGLError(), kGLNoError);
}

} // namespace
