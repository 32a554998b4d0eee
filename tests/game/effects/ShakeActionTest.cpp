// The shake: random offsets within the strength that grow with the progress, and the target
// back where it started when the shake ends or is stopped.
#include <cmath>
#include <cstdlib>

#include "Common/Effect/ShakeAction.h"
#include "EffectScene.h"

using engine::Point;

namespace {

using ShakeTest = EffectScene;

// The offset the shake takes from a draw: uniform in [-strength, strength).
double offsetFrom(long draw, float strength) { return static_cast<double>(draw) / 2147483648.0 * 2 * strength - strength; }

} // namespace

// Each offset is measured from the starting position and not from the last frame, so the shake
// doesn't drift.
TEST_F(ShakeTest, OffsetsStayWithinTheStrengthGrowWithProgressAndTheTargetEndsWhereItStarted) {
    struct Case {
        float duration, strengthX, strengthY;
    };
    // Unequal strengths show that the axes are scaled apart; a strength of 0 must leave its axis
    // still.
    const Case cases[] = {{0.28f, 5, 5}, {0.3f, 5, 5}, {0.5f, 12, 0}, {0.2f, 0.5f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, " << c.strengthX << " x " << c.strengthY);
        engine::Node* target = engine::Node::create();
        target->setPosition(320, 480);
        scene->addChild(target);
        target->runAction(ShakeAction::createWithStrength(c.duration, c.strengthX, c.strengthY));
        float elapsed = 0;
        int frames = 0;
        while (target->numberOfRunningActions() > 0 && frames < 100) {
            // The generator is seeded, read twice and seeded again, so the step draws the same two
            // numbers, x first and then y. Another draw ahead of the shake's in that step would
            // break the match.
            srand48(frames + 1);
            const long drawX = lrand48(), drawY = lrand48();
            srand48(frames + 1);
            step();
            ++frames;
            elapsed += 1.f / 60;
            // On the last frame the target is already back at its start, so the offset formula no
            // longer applies.
            if (target->numberOfRunningActions() == 0) break;
            const double t = std::fmin(1.0, elapsed / c.duration);
            const Point offset = target->getPosition() - Point(320, 480);
            EXPECT_NEAR(offset.x, offsetFrom(drawX, c.strengthX) * t, 1e-3) << "frame " << frames;
            EXPECT_NEAR(offset.y, offsetFrom(drawY, c.strengthY) * t, 1e-3) << "frame " << frames;
            EXPECT_LE(std::fabs(offset.x), c.strengthX * t + 1e-4);
            EXPECT_LE(std::fabs(offset.y), c.strengthY * t + 1e-4);
        }
        // A duration of 0.28 s is 16.8 frames and takes 17. The small subtraction keeps 0.3 s at
        // 18 frames should rounding put the product just above 18.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(c.duration * 60 - 1e-3)));
        EXPECT_EQ(target->getPosition(), Point(320, 480));
        target->removeFromParent();
    }
}

// Both ways of stopping must restore the position. The second shake starts from the restored
// place, so an offset left by the first would show in the last check too.
TEST_F(ShakeTest, StoppedOrRemovedMidwayTheTargetGoesBack) {
    engine::Node* target = engine::Node::create();
    target->setPosition(100, 200);
    scene->addChild(target);
    engine::Action* shake = target->runAction(ShakeAction::create(1, 5));
    // Ten frames are a sixth of the one-second shake, so it is still running, with offsets of up
    // to 5/6.
    step(10);
    EXPECT_NE(target->getPosition(), Point(100, 200));
    target->stopAction(shake);
    EXPECT_EQ(target->getPosition(), Point(100, 200));

    target->runAction(ShakeAction::create(1, 5));
    step(10);
    target->stopAllActions();
    EXPECT_EQ(target->getPosition(), Point(100, 200));
}
