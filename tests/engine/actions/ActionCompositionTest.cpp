/*
 * Runs composed, instant and frame-animation actions on nodes of a headless engine and checks the
 * state between hand-made time steps. The fixture starts a scene, spends one zero-length step and
 * then adds a node, so each test begins with an idle node and a known frame count. Tests attach
 * actions, advance the engine by a step length and a number of steps, and read back position,
 * visibility, displayed frame or the count of running actions. Two small actions defined here make
 * progress values and the stop call observable. A node that leaves its parent and is still
 * inspected has to be held by a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/ActionInstant.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class Actions : public testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Uses up frame 0 without letting time pass; the frame numbers logged by the callback test
        // count from here.
        engine.step(0);
        node = Node::create();
        scene->addChild(node);
    }
    // Constructed with the fixture, so it exists before SetUp() uses the Director and lasts until
    // after the test body.
    bubble_test::HeadlessEngine engine;
    // Plain pointers that own nothing: a test that takes `node` out of the scene must hold it in a
    // RefPtr to keep using it.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// A game-style action with its own curve: records the progress it is given.
class ProgressProbe : public ActionInterval {
public:
    // The vector belongs to the caller and must outlive the action, since update() writes to it
    // through the pointer.
    static ProgressProbe* create(float duration, std::vector<float>* seen) {
        auto* probe = new ProgressProbe(duration);
        probe->seen_ = seen;
        return finishCreate(probe, true);
    }
    void update(float t) override { seen_->push_back(t); }
    // A clone reports into the same vector as its original.
    ProgressProbe* clone() const override { return create(getDuration(), seen_); }

private:
    using ActionInterval::ActionInterval;
    std::vector<float>* seen_ = nullptr;
};

// A game-style shake: offsets grow with t; stop() puts the target back.
class Jolt : public ActionInterval {
public:
    static Jolt* create(float duration) { return finishCreate(new Jolt(duration), true); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Read when the action starts and not when it is created, so inside a sequence the origin
        // is where the target stands at that moment.
        origin_ = target->getPosition();
    }
    // Offsets are measured from the origin and not from the last position, so they do not add up
    // over frames: t = 0.5 gives (2.5, -2.5) whatever the step size.
    void update(float t) override { target_->setPosition(origin_ + Point(5 * t, -5 * t)); }
    void stop() override {
        // The target is put back before the base class ends the action, while target_ still refers
        // to the shaken node.
        target_->setPosition(origin_);
        ActionInterval::stop();
    }
    Jolt* clone() const override { return create(getDuration()); }

private:
    using ActionInterval::ActionInterval;
    Point origin_;
};

Texture2D* texture() {
    Image image;
    image.width = image.height = 4;
    // 4 x 4 pixels with four bytes each.
    image.rgba.assign(64, 255);
    return Texture2D::create(image);
}

} // namespace

TEST_F(Actions, SequenceCarriesTimeOverSoTwoHalvesEndAtOneSecond) {
    node->runAction(Sequence::create({MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(0, 10))}));
    engine.step(0.3f, 2); // 0.6 s: the first move done, a fifth of the second
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 2, 1e-4);
    // 0.9 s in total, so the sequence must still be running; the next 0.1 s completes it.
    engine.step(0.3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    engine.step(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Point(10, 10));
}

TEST_F(Actions, CallbacksFireAtTheirMomentInOrder) {
    std::vector<std::string> log;
    auto at = [&](const char* what) {
        // Captures the log by reference, so `log` must live as long as the actions do. Each entry
        // records the frame in which the callback ran.
        return CallFunc::create([&log, what] {
            log.push_back(std::string(what) + "@" + std::to_string(Director::getInstance()->getTotalFrames()));
        });
    };
    Node* seenNode = nullptr;
    // At 0.25 s per frame the first delay ends in frame 2, where the Spawn also starts. Its inner
    // delay ends in frame 3, and its longest branch in frame 4, which releases "end". The trailing
    // nullptr in the list is accepted.
    node->runAction(Sequence::create(
        {at("start"), DelayTime::create(0.5f), at("half"),
         Spawn::create({DelayTime::create(0.5f), at("spawned"), Sequence::create({DelayTime::create(0.25f), at("quarter")})}),
         CallFuncN::create([&](Node* n) { seenNode = n; }), at("end"), nullptr}));
    // One step more than the sequence needs, so a callback that fired again would show in the log.
    engine.step(0.25f, 5);
    // Frames count from 1 (the set-up step is frame 0): 0.25 s per frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "half@2", "spawned@2", "quarter@3", "end@4"}));
    EXPECT_EQ(seenNode, node);
}

TEST_F(Actions, RepeatAndRepeatForeverCountWholeRuns) {
    int repeated = 0, forever = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++repeated; })}), 3));
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++forever; })})));
    engine.step(0.5f); // one long frame covers two forever-runs
    EXPECT_EQ(forever, 2);
    // 2 s in total: eight runs of 0.25 s for the endless action, while the other stopped after its
    // third run at 0.3 s.
    engine.step(0.5f, 3);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 8);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    MoveBy* move = MoveBy::create(0.5f, Point(4, 0));
    // Each run of a MoveBy starts from where the last one ended, so three runs of 4 add up to 12.
    node->runAction(Repeat::create(move, 3));
    engine.step(0.5f, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 12);
}

TEST_F(Actions, OwnIntervalActionSeesProgressFromZeroToExactlyOne) {
    std::vector<float> seen;
    node->runAction(ProgressProbe::create(1, &seen));
    // The steps add up to 1.2 s, but the last progress value is held at 1. The first value seen is
    // that of the first step, not 0.
    engine.step(0.4f, 3);
    EXPECT_EQ(seen, (std::vector<float>{0.4f, 0.8f, 1.0f}));
}

TEST_F(Actions, InstantsAndBlinkAndRemoveSelf) {
    node->setVisible(true);
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create()}));
    engine.step(0.25f);
    EXPECT_FALSE(node->isVisible());
    engine.step(0.25f);
    EXPECT_TRUE(node->isVisible());

    // Two blinks in one second take 0.5 s each, dark for the first 0.25 s. The checks fall at 0.1
    // s, 0.3 s and the end.
    node->runAction(Blink::create(1, 2));
    engine.step(0.1f);
    EXPECT_FALSE(node->isVisible()); // first half of a blink is dark
    engine.step(0.2f);
    EXPECT_TRUE(node->isVisible());
    engine.step(0.7f);
    EXPECT_TRUE(node->isVisible()); // visibility restored at the end

    // Once RemoveSelf detaches the node, the scene no longer holds it; this reference keeps it
    // alive for the checks below.
    RefPtr<Node> watch(node);
    node->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create()}));
    engine.step(0.25f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, StopByTagAndReverse) {
    Action* move = MoveBy::create(1, Point(10, 0));
    move->setTag(7);
    node->runAction(move);
    engine.step(0.5f);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    // Reversing turns round both the order and each step: first a rotation by -30, then a move by
    // (-4, -2). From x = 5 that ends at 1.
    node->runAction(Sequence::create({MoveBy::create(0.5f, Point(4, 2)), RotateBy::create(0.5f, 30)})->reverse());
    engine.step(0.5f, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
    EXPECT_FLOAT_EQ(node->getRotation(), -30);
    // A move to a fixed point does not know where it will start, so it has no reverse and returns
    // nullptr.
    EXPECT_EQ(MoveTo::create(1, Point())->reverse(), nullptr);
}

TEST_F(Actions, AnimateShowsFramesByDelayAndRestoresTheOriginal) {
    Texture2D* tex = texture();
    RefPtr<SpriteFrame> original(SpriteFrame::create(tex, Rect(0, 0, 1, 1)));
    std::vector<SpriteFrame*> frames;
    std::vector<RefPtr<SpriteFrame>> owners; // the frames outlive the frames of the test
    for (int i = 0; i < 3; ++i) {
        owners.emplace_back(SpriteFrame::create(tex, Rect(static_cast<float>(i), 0, 1, 1)));
        frames.push_back(owners.back().get());
    }
    Sprite* sprite = Sprite::createWithSpriteFrame(original.get());
    scene->addChild(sprite);
    // Three frames of 0.1 s, played twice, last 0.6 s.
    Animation* animation = Animation::create(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    engine.step(0.05f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
    engine.step(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    engine.step(0.2f); // 0.35 s: the second loop's first frame
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
    engine.step(0.26f); // past 0.6 s (the frame times are not exact in binary)
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(original.get()));

    // Without the restore flag the sprite keeps the last frame of the animation.
    Animation* keepLast = Animation::create(frames, 0.1f);
    sprite->runAction(Animate::create(keepLast));
    engine.step(0.3f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
}

TEST_F(Actions, EndedOrRemovedActionsAreStoppedSoAShakePutsItsTargetBack) {
    node->setPosition(50, 50);
    node->runAction(Jolt::create(0.5f));
    engine.step(0.25f);
    EXPECT_EQ(node->getPosition(), Point(52.5f, 47.5f));
    engine.step(0.25f);
    EXPECT_EQ(node->getPosition(), Point(50, 50)); // ended: stopped

    Action* jolt = node->runAction(Jolt::create(1));
    engine.step(0.5f);
    // Stopping half-way has to call stop() on the action as well, or the node would stay at (52.5,
    // 47.5).
    node->stopAction(jolt);
    EXPECT_EQ(node->getPosition(), Point(50, 50));

    node->runAction(Sequence::create({DelayTime::create(0.25f), Jolt::create(1)}));
    // The shake is 0.25 s into its 1 s, so the node stands at (51.25, 48.75).
    engine.step(0.5f);
    EXPECT_NE(node->getPosition(), Point(50, 50));
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(true); // clean-up stops what runs inside the sequence too
    EXPECT_EQ(node->getPosition(), Point(50, 50));
}

TEST_F(Actions, CallbackThatStopsItsOwnSequenceEndsItThere) {
    int after = 0;
    node->runAction(Sequence::create({CallFunc::create([this] { node->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; }), MoveBy::create(1, Point(9, 9))}));
    // Long enough for the whole sequence, so the later callback and the move would show if they
    // still ran.
    engine.step(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ANodeDestroyedMidAnimationDropsItsActionsSafely) {
    Texture2D* tex = texture();
    std::vector<SpriteFrame*> frames{SpriteFrame::create(tex), SpriteFrame::create(tex)};
    Animation* animation = Animation::create(frames, 0.1f);
    // Gives the action a frame to put back on its sprite when it ends, which matters once the
    // sprite is gone.
    animation->setRestoreOriginalFrame(true);
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(tex));
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    engine.step(0.05f);
    // Without clean-up its actions stay registered; nobody owns it, so it is destroyed at once.
    sprite->removeFromParentAndCleanup(false);
    // Keeps the engine stepping after the sprite's destruction, with its endless action registered
    // until then.
    engine.step(0.05f, 2);
    EXPECT_EQ(scene->getChildrenCount(), 1u); // only the fixture's node
}

// Every way an action ends keeps the count of a node's running actions right, and a subtree
// leaving and re-entering the scene pauses and resumes exactly the actions it holds.
TEST_F(Actions, RunningCountsAndPausesFollowEveryWayAnActionEnds) {
    Node* other = Node::create();
    scene->addChild(other);
    // Two long actions and a short one let the count fall for three reasons in turn: reaching the
    // end, a stop by tag and a stop by pointer.
    Action* tagged = node->runAction(MoveBy::create(10, Point(100, 0)));
    tagged->setTag(7);
    node->runAction(MoveBy::create(0.1f, Point(0, 100)));
    Action* third = node->runAction(RotateBy::create(10, 90));
    other->runAction(MoveBy::create(10, Point(10, 0)));
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    engine.step(0.2f); // the short move ends
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(third);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->stopAllActions(); // nothing left: no effect
    EXPECT_EQ(other->numberOfRunningActions(), 1u);

    // Off the scene the subtree's actions hold still; back on it they go on.
    node->runAction(MoveBy::create(1, Point(60, 0)));
    RefPtr<Node> keep(node);
    // Passing false leaves the action attached to the node, so it can resume later; the count
    // stays at 1.
    node->removeFromParentAndCleanup(false);
    const Point parked = node->getPosition();
    engine.step(0.5f);
    EXPECT_EQ(node->getPosition(), parked);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    scene->addChild(node);
    engine.step(0.5f);
    // No time passed between starting the move and taking the node out, and the 0.5 s off the
    // scene do not count. Half of the 60 units is therefore still to go.
    EXPECT_NEAR(node->getPositionX(), parked.x + 30, 1e-3);
    EXPECT_GT(other->getPositionX(), 0.f);
}
