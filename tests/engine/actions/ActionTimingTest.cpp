/*
 * Checks what timed actions do at half time, just before their end and at their end, using a table
 * of cases that each last one second. Each case supplies a factory and two predicates; the
 * parameterised test prepares a node with fixed start values, runs the action in quarter-second
 * steps and applies the predicates at 0.5 s and 1 s. Since the eased cases pass through the same
 * midpoint as a plain move, a separate test samples two of them near the start and the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HeadlessEngine.h"
#include "engine/ActionEase.h"
#include "engine/ActionPath.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The table is built while gtest registers its tests, before any engine exists. That is why a case
// holds a function that makes the action and not the action itself.
struct EndCase {
    std::string name;
    std::function<ActionInterval*()> make; // each lasts 1 s
    std::function<bool(const Node*)> atEnd;
    std::function<bool(const Node*)> atHalf;
};

// The node every case starts from.
void prepare(Node* node) {
    // Starts away from plain defaults, so relative and absolute actions give different results.
    // The rotation of 350 makes the short way to 10 cross a full turn.
    node->setPosition(10, 20);
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(200);
    node->setColor(Color3B(100, 100, 100));
}

// For values that pass through rounding. Cases that must land exactly compare with == instead.
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The first point equals the start position set by prepare(), and the middle one is where the node
// must be at half time.
PointArray* splinePoints() { return PointArray::create({Point(10, 20), Point(50, 60), Point(90, 20)}); }

class ActionEnds : public testing::TestWithParam<EndCase> {};

} // namespace

TEST_P(ActionEnds, ExactEndValueExactlyAtTheDuration) {
    // A reference to the stored case, which gtest keeps for the length of the test.
    const EndCase& c = GetParam();
    bubble_test::HeadlessEngine engine;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    engine.step(0);
    Node* node = Node::create();
    // Must come before the action runs, because the expected values are worked out from these
    // start values.
    prepare(node);
    scene->addChild(node);
    node->runAction(c.make());
    // Quarter seconds are exact in binary, so four steps make exactly 1 s and rounding cannot
    // shift the end by a frame.
    engine.step(0.25f, 2);
    EXPECT_TRUE(c.atHalf(node)) << c.name << " at 0.5 s";
    // At 0.75 s the action must still be counted as running; only the next step may end it.
    engine.step(0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << c.name << " ended early";
    engine.step(0.25f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name << " did not end at 1 s";
    EXPECT_TRUE(c.atEnd(node)) << c.name;
}

// Some values worked out. RotateTo goes from 350 to 10 by +20, so it ends at 370 and not at 10.
// FadeIn starts from 0 and FadeOut from 255, not from the node's 200, so both are at 128 half-way.
// TintBy clamps 100 + 200 to 255. BezierTo takes the end point first, then the two control points;
// half-way, x is (10 + 3*10 + 3*110 + 110) / 8 = 60 and y is (20 + 3*120 + 3*120 + 20) / 8 = 95.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionEnds,
    testing::Values(
        EndCase{"MoveTo", [] { return MoveTo::create(1, Point(110, -80)); },
                [](const Node* n) { return n->getPosition() == Point(110, -80); },
                [](const Node* n) { return n->getPosition() == Point(60, -30); }},
        EndCase{"MoveBy", [] { return MoveBy::create(1, Point(5, 6)); },
                [](const Node* n) { return n->getPosition() == Point(15, 26); },
                [](const Node* n) { return n->getPosition() == Point(12.5f, 23); }},
        EndCase{"ScaleToXY", [] { return ScaleTo::create(1, 3, 0.5f); },
                [](const Node* n) { return n->getScaleX() == 3 && n->getScaleY() == 0.5f; },
                [](const Node* n) { return near(n->getScaleX(), 2.5f) && near(n->getScaleY(), 1.25f); }},
        EndCase{"ScaleBy", [] { return ScaleBy::create(1, 1.5f); },
                [](const Node* n) { return n->getScaleX() == 3 && n->getScaleY() == 3; },
                [](const Node* n) { return near(n->getScaleX(), 2.5f); }},
        EndCase{"RotateToShortWay", [] { return RotateTo::create(1, 10); },
                [](const Node* n) { return near(n->getRotation(), 370); },
                [](const Node* n) { return near(n->getRotation(), 360); }},
        EndCase{"RotateBy", [] { return RotateBy::create(1, -90); },
                [](const Node* n) { return n->getRotation() == 260; },
                [](const Node* n) { return near(n->getRotation(), 305); }},
        EndCase{"FadeIn", [] { return FadeIn::create(1); }, [](const Node* n) { return n->getOpacity() == 255; },
                [](const Node* n) { return n->getOpacity() == 128; }},
        EndCase{"FadeOut", [] { return FadeOut::create(1); }, [](const Node* n) { return n->getOpacity() == 0; },
                [](const Node* n) { return n->getOpacity() == 128; }},
        EndCase{"FadeTo", [] { return FadeTo::create(1, 100); }, [](const Node* n) { return n->getOpacity() == 100; },
                [](const Node* n) { return n->getOpacity() == 150; }},
        EndCase{"TintTo", [] { return TintTo::create(1, 200, 0, 100); },
                [](const Node* n) { return n->getColor() == Color3B(200, 0, 100); },
                [](const Node* n) { return n->getColor() == Color3B(150, 50, 100); }},
        EndCase{"TintByClamps", [] { return TintBy::create(1, 200, -50, 0); },
                [](const Node* n) { return n->getColor() == Color3B(255, 50, 100); },
                [](const Node* n) { return n->getColor() == Color3B(200, 75, 100); }},
        EndCase{"BezierTo",
                [] { return BezierTo::create(1, BezierConfig{Point(110, 20), Point(10, 120), Point(110, 120)}); },
                [](const Node* n) { return n->getPosition() == Point(110, 20); },
                [](const Node* n) { return near(n->getPositionX(), 60) && near(n->getPositionY(), 95); }},
        EndCase{"CardinalSplineTo", [] { return CardinalSplineTo::create(1, splinePoints(), 0); },
                [](const Node* n) { return n->getPosition() == Point(90, 20); },
                [](const Node* n) { return n->getPosition() == Point(50, 60); }},
        EndCase{"EaseInOutRate2", [] { return EaseInOut::create(MoveBy::create(1, Point(100, 0)), 2); },
                [](const Node* n) { return n->getPosition() == Point(110, 20); },
                [](const Node* n) { return near(n->getPositionX(), 60); }},
        EndCase{"EaseSineInOut", [] { return EaseSineInOut::create(MoveBy::create(1, Point(100, 0))); },
                [](const Node* n) { return n->getPosition() == Point(110, 20); },
                [](const Node* n) { return near(n->getPositionX(), 60); }},
        EndCase{"EaseBackInOut", [] { return EaseBackInOut::create(MoveBy::create(1, Point(100, 0))); },
                [](const Node* n) { return n->getPosition() == Point(110, 20); },
                [](const Node* n) { return near(n->getPositionX(), 60); }}),
    [](const testing::TestParamInfo<EndCase>& test) { return test.param.name; });

// At half time these eases stand where a plain move would, so only points off the middle show
// their curves.
TEST(ActionTiming, EasesShapeTheMiddle) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    engine.step(0);
    Node* inOut = Node::create();
    Node* back = Node::create();
    scene->addChild(inOut);
    scene->addChild(back);
    inOut->runAction(EaseInOut::create(MoveBy::create(1, Point(100, 0)), 2));
    back->runAction(EaseBackInOut::create(MoveBy::create(1, Point(100, 0))));
    // A plain move would be at x = 10 here.
    engine.step(0.1f);
    // (0.2^2)/2 of the way; the back ease first pulls the other way.
    EXPECT_NEAR(inOut->getPositionX(), 2, 1e-3);
    EXPECT_LT(back->getPositionX(), 0);
    // 0.9 s in total, still before the end: the back ease has gone past its goal of 100 and has
    // yet to return.
    engine.step(0.8f);
    EXPECT_GT(back->getPositionX(), 100); // overshoots before settling
}
