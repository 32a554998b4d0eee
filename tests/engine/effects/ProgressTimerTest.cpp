// The progress timer as a node: the wedge over its sprite in node space, what it draws, and
// the actions that move its percentage.
#include <gtest/gtest.h>

#include "CapturingDevice.h"
#include "engine/ActionManager.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace engine;
using testing_nodes::SceneTest;

namespace {

using ProgressScene = SceneTest;

// At 100 by 100 an outline coordinate reads directly as a percentage of the side.
ProgressTimer* timerOver100x100() {
    return ProgressTimer::create(Sprite::createWithTexture(testing_nodes::solidTexture(100, 100)));
}

void expectOutline(const std::vector<Point>& got, const std::vector<Point>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(got[i].fuzzyEquals(want[i], 1e-3f)) << i;
}

// Outline points are in the timer's own space, origin at its bottom left, so no position or parent
// is needed.
TEST_F(ProgressScene, RadialWedgeCoversTheSpriteFromTwelveOClock) {
    ProgressTimer* timer = timerOver100x100();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(100, 100));
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_TRUE(timer->visibleOutline().empty());
    timer->setPercentage(25);
    expectOutline(timer->visibleOutline(), {{50, 50}, {50, 100}, {100, 100}, {100, 50}});
    timer->setPercentage(50);
    expectOutline(timer->visibleOutline(), {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {50, 0}});
    timer->setPercentage(100);
    // Centre, top middle, four corners and the top middle again make seven.
    EXPECT_EQ(timer->visibleOutline().size(), 7u);
    // The percentage goes back to 25 first, so the reversed outline is the mirror image of the one
    // checked above: x becomes 100 - x.
    timer->setPercentage(25);
    timer->setReverseDirection(true);
    expectOutline(timer->visibleOutline(), {{50, 50}, {50, 100}, {0, 100}, {0, 50}});
    // The setter itself limits the value, so the getter reports 100 and not the 140 passed in.
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressScene, DrawsTheWedgeAsAFanWithTheSpriteTexture) {
    ProgressTimer* timer = timerOver100x100();
    // The node covers x 150..250 and y 250..350. The fan therefore starts at (200, 300), and its
    // second point, the top middle, is at y 350.
    timer->setPosition(Point(200, 300)); // anchored at its centre
    timer->setPercentage(50);
    scene->addChild(timer);
    step(1);
    ASSERT_EQ(device->triangles.size(), 1u);
    const auto& v = device->triangles[0].vertices;
    // A fan of n points gives n - 2 triangles, each written out as three vertices. The first
    // triangle begins with the centre and the top middle, which is why v[0] and v[1] can be
    // checked by position.
    ASSERT_EQ(v.size(), 3u * 3); // five fan points: three triangles
    EXPECT_TRUE(v[0].position.fuzzyEquals(Point(200, 300), 1e-3f));
    EXPECT_TRUE(v[1].position.fuzzyEquals(Point(200, 350), 1e-3f));
    EXPECT_NEAR(v[1].u, 0.5, 1e-5);
    EXPECT_NEAR(v[1].v, 0, 1e-5); // the picture's top row
    EXPECT_EQ(device->triangles[0].texture, timer->getSprite()->getTexture()->handle());

    // An empty wedge must issue no draw call at all, not a draw without vertices.
    timer->setPercentage(0);
    step(1);
    EXPECT_TRUE(device->triangles.empty());
}

TEST_F(ProgressScene, BarGrowsFromItsMidpoint) {
    ProgressTimer* timer = timerOver100x100();
    timer->setType(ProgressTimerType::Bar);
    timer->setMidpoint(Point(0, 0.5f));
    timer->setBarChangeRate(Point(1, 0));
    timer->setPercentage(30);
    // The outline runs counter-clockwise from the bottom left. Only x follows the percentage,
    // because the change rate is 0 in y.
    expectOutline(timer->visibleOutline(), {{0, 0}, {30, 0}, {30, 100}, {0, 100}});
}

TEST_F(ProgressScene, ProgressActionsMoveThePercentageOverTheirDuration) {
    ProgressTimer* to = timerOver100x100();
    ProgressTimer* fromTo = timerOver100x100();
    to->setPercentage(20);
    scene->addChild(to);
    scene->addChild(fromTo);
    to->runAction(ProgressTo::create(1.0f, 100));
    fromTo->runAction(ProgressFromTo::create(0.5f, 100, 0));
    // Sixty steps make a second. ProgressTo starts from the value the timer has, so after a
    // quarter it is at 20 + 80 * 0.25 = 40. ProgressFromTo ignores the current value: half of its
    // 0.5 s takes it from 100 to 50.
    step(15); // 0.25 s
    EXPECT_NEAR(to->getPercentage(), 40, 0.5);
    EXPECT_NEAR(fromTo->getPercentage(), 50, 0.5);
    // ProgressFromTo ran out halfway through these steps and its timer must stay at 0 afterwards.
    step(45); // 1.0 s: both at their end values exactly
    EXPECT_FLOAT_EQ(to->getPercentage(), 100);
    EXPECT_FLOAT_EQ(fromTo->getPercentage(), 0);
    EXPECT_EQ(to->numberOfRunningActions(), 0u);
}

} // namespace
