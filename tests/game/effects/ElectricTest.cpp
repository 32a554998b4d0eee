// Electric arcs as the game builds them: ten nodes from A towards B, the ends still and the
// middle jittering most, sampled ten times a segment into a white strip and glow sprites.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/Effect/ElectricEffect.h"
#include "EffectScene.h"
#include "engine/RenderContext.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using engine::Point;

namespace {

const std::vector<std::string> kGlowFrames = {"ElectricPoint1.png", "ElectricPoint2.png", "ElectricPoint3.png"};

class ElectricArc : public EffectScene {
protected:
    void SetUp() override {
        EffectScene::SetUp();
        engine::Texture2D* glow = engine::TextureCache::getInstance().addTexture("glow", testing_nodes::solidTexture(8, 8));
        for (const std::string& name : kGlowFrames)
            engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::create(glow), name);
        batch = engine::SpriteBatchNode::createWithTexture(glow);
        scene->addChild(batch);
        container = engine::Node::create();
        scene->addChild(container);
        effect = ElectricEffect::create(batch, kGlowFrames, container);
        effect->setDensity(10);
        effect->setEffectType(ElectricEffectTypeLine);
    }

    // The game's arc from a to b.
    ElectricFlow* addArc(Point a, Point b) {
        ElectricFlow* flow = effect->addFlow(0.2f);
        for (int i = 0; i < 10; ++i)
            flow->AddNode(a + (b - a) * (static_cast<float>(i) / 10), (4.5f - std::fabs(i - 4.5f)) * 20, 1);
        return flow;
    }

    // One frame as the game screen runs it: its own step of the effect, then the engine's.
    void gameFrame(float dt = 1.f / 60) {
        effect->update(dt);
        step(1, dt);
    }

    engine::SpriteBatchNode* batch = nullptr;
    engine::Node* container = nullptr;
    engine::RefPtr<ElectricEffect> effect;
};

} // namespace

TEST_F(ElectricArc, TenNodesGiveNinetySamplesOneWhiteStripAndNinetyGlowSpritesEndingATenthShort) {
    ElectricFlow* flow = addArc(Point(100, 500), Point(540, 400));
    flow->setColor(engine::Color3B(255, 0, 0)); // the strip stays white whatever the colour
    gameFrame();

    ASSERT_EQ(device->lines.size(), 1u);
    const testing_nodes::LineDraw& strip = device->lines[0];
    EXPECT_TRUE(strip.strip);
    EXPECT_EQ(strip.color, engine::Color4F(1, 1, 1, 1));
    ASSERT_EQ(strip.points.size(), 90u);
    const auto& nodes = flow->getElectricNodeList();
    for (std::size_t k = 0; k < 9; ++k) {
        for (int i = 0; i < 10; ++i) {
            const float t = i / 10.f;
            const Point expected = nodes[k + 1]->getPosition() * t + nodes[k]->getPosition() * (1 - t);
            EXPECT_TRUE(strip.points[k * 10 + i].fuzzyEquals(expected, 1e-3f)) << "sample " << k * 10 + i;
        }
    }
    // The last node rests at A + 9/10 (B - A); the strip stops a tenth of a segment before it.
    EXPECT_EQ(nodes[9]->getPosition(), Point(100 + 396, 500 - 90));
    EXPECT_TRUE(strip.points.back().fuzzyEquals(nodes[9]->getPosition() * 0.9f + nodes[8]->getPosition() * 0.1f, 1e-3f));

    // The glow: one sprite per sample in the batch, one additive draw, one flicker for all.
    ASSERT_EQ(flow->getSpriteList().size(), 90u);
    EXPECT_EQ(batch->getChildrenCount(), 90u);
    EXPECT_EQ(batch->getBlendMode(), engine::BlendMode::Additive);
    const uint8_t opacity = flow->getSpriteList()[0]->getOpacity();
    EXPECT_GE(opacity, 160);
    EXPECT_LE(opacity, 191);
    for (std::size_t i = 0; i < 90; ++i) {
        const engine::Sprite* sprite = flow->getSpriteList()[i].get();
        EXPECT_EQ(sprite->getColor(), engine::Color3B(128, 128, 128));
        EXPECT_EQ(sprite->getOpacity(), opacity);
        EXPECT_TRUE(sprite->getPosition().fuzzyEquals(strip.points[i], 1e-3f));
    }
    // The batch here draws before the arcs, so their new sprites glow from the next frame on,
    // all in one additive draw.
    gameFrame();
    ASSERT_EQ(device->triangles.size(), 1u);
    EXPECT_EQ(device->triangles[0].blend, engine::BlendMode::Additive);
    EXPECT_EQ(device->triangles[0].vertices.size(), 90u * 6);
}

TEST_F(ElectricArc, FlowStepsTwicePerFrameEndsStayStillAndTheMiddleStaysWithinItsRadius) {
    const Point a(100, 500), b(540, 500);
    ElectricFlow* flow = addArc(a, b);
    const auto& nodes = flow->getElectricNodeList();
    gameFrame(0.01f);
    EXPECT_FLOAT_EQ(flow->getAge(), 0.02f);
    EXPECT_EQ(nodes[4]->getStepIndex(), 2);

    for (int frame = 0; frame < 120; ++frame) {
        gameFrame();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ElectricNode& node = *nodes[i];
            const float travelled = node.getPosition().distance(node.getFiducialPoint());
            EXPECT_LE(travelled, node.getRadius() + 1e-3f) << "node " << i << " frame " << frame;
        }
        EXPECT_EQ(nodes[0]->getPosition(), a);
        EXPECT_EQ(nodes[9]->getPosition(), a + (b - a) * 0.9f);
        EXPECT_LE(flow->getAge(), 0.2f + 2.f / 60);
    }
    EXPECT_NE(std::find(kGlowFrames.begin(), kGlowFrames.end(), flow->getTextureName()), kGlowFrames.end());
}

TEST_F(ElectricArc, FlowWithoutNodesOrOfAnUnknownTypeDrawsNothing) {
    ElectricFlow* empty = effect->addFlow(0);
    EXPECT_FLOAT_EQ(empty->getLifeSpan(), 0.2f);
    ElectricFlow* unknown = addArc(Point(100, 300), Point(500, 300));
    unknown->setEffectType(static_cast<ElectricEffectType>(3));
    gameFrame();
    EXPECT_TRUE(device->lines.empty());
    EXPECT_TRUE(empty->getSpriteList().empty());
    EXPECT_TRUE(unknown->getSpriteList().empty());
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST_F(ElectricArc, ClearFlowsTakesEveryArcAndGlowOffTheScreen) {
    addArc(Point(100, 300), Point(500, 300));
    addArc(Point(100, 600), Point(500, 700));
    gameFrame();
    EXPECT_EQ(device->lines.size(), 2u);
    EXPECT_EQ(batch->getChildrenCount(), 180u);

    effect->clearFlows();
    EXPECT_TRUE(effect->getElectricFlowList().empty());
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    gameFrame();
    EXPECT_TRUE(device->lines.empty());
    EXPECT_TRUE(device->triangles.empty());
}

// Drawing is a look: however often a frame is drawn, the game's random sequence is the same.
TEST_F(ElectricArc, DrawingAnArcTakesNoNumberFromTheGamesGenerator) {
    ElectricFlow* flow = addArc(Point(100, 300), Point(500, 300));
    srand48(7);
    const long expected = lrand48();
    srand48(7);
    engine::RenderContext context(*device);
    for (int i = 0; i < 3; ++i) flow->visit(context);
    EXPECT_EQ(flow->getSpriteList().size(), 90u);
    EXPECT_EQ(lrand48(), expected);
}

TEST(ElectricNodeTest, ResetDiscardsOneDrawAndAimsBySecondDrawModulo360) {
    struct Case {
        float radius, speed;
        int stepsAtLeast, stepsAtMost;
    };
    const Case cases[] = {{80, 1, 7, 8}, {35, 1, 3, 3}, {80, 2, 3, 4}, {0, 1, 0, 0}, {50, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " speed " << c.speed);
        srand48(3);
        engine::RefPtr<ElectricNode> node(ElectricNode::create(Point(30, 40), c.radius, c.speed));
        srand48(3);
        (void)lrand48();
        const double radians = static_cast<double>(lrand48() % 360) * M_PI / 180;
        const Point expected(static_cast<float>(10 * c.speed * std::cos(radians)),
                             static_cast<float>(10 * c.speed * std::sin(radians)));
        EXPECT_TRUE(node->getVelocity().fuzzyEquals(expected, 1e-4f));
        EXPECT_EQ(node->getPosition(), Point(30, 40));
        EXPECT_GE(node->getStepCount(), c.stepsAtLeast);
        EXPECT_LE(node->getStepCount(), c.stepsAtMost);

        // The excursion walks its steps, then the next update puts the node back at rest.
        const int steps = node->getStepCount();
        for (int i = 0; i < steps; ++i) node->update(1);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(Point(30, 40) + node->getVelocity() * static_cast<float>(steps), 1e-3f));
        node->update(1);
        EXPECT_EQ(node->getPosition(), Point(30, 40));
        EXPECT_EQ(node->getStepIndex(), 0);
    }
}
