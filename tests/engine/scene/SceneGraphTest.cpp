/*
 * Exercises the node tree: the order of siblings, conversion between node and world space,
 * lifetime, and what happens to actions and timers when a node is removed. Probe logs entering,
 * leaving and destruction into a vector owned by the test, and childTags reduces a child list to
 * its tags so that an order can be compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// A node that notes its life in a shared log.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* log, std::string name) {
        Probe* probe = new Probe(log, std::move(name));
        return finishCreate(probe, probe->init());
    }
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Node::onExit();
    }

protected:
    Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Logging from the destructor shows exactly when the last reference went, and requires the log
    // to outlive the probe.
    ~Probe() override { log_->push_back("destroyed " + name_); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

std::vector<int> childTags(const Node* node) {
    std::vector<int> tags;
    for (const Node* child : node->getChildren()) tags.push_back(child->getTag());
    return tags;
}

} // namespace

// Tags 10 to 13 arrive with z 1, -1, 1 and 0, so they sort to 11, 13, 10, 12, where the tie at z 1
// keeps the order of arrival.
TEST(SceneGraph, ChildrenOrderedByZThenArrivalAndReorderCountsAsLatest) {
    bubble_test::HeadlessEngine engine;
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), -1, 11);
    parent->addChild(Node::create(), 1, 12);
    parent->addChild(Node::create(), 0, 13);
    EXPECT_EQ(childTags(parent), (std::vector<int>{11, 13, 10, 12}));
    // The z stays at 1, yet the child now counts as the newest of its level and moves behind 12.
    parent->reorderChild(parent->getChildByTag(10), 1);
    EXPECT_EQ(childTags(parent), (std::vector<int>{11, 13, 12, 10}));
    parent->getChildByTag(11)->setZOrder(5);
    EXPECT_EQ(childTags(parent), (std::vector<int>{13, 12, 10, 11}));
    parent->removeChildByTag(12);
    EXPECT_EQ(childTags(parent), (std::vector<int>{13, 10, 11}));
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST(SceneGraph, WorldTransformsFollowAnchorScaleAndClockwiseRotation) {
    bubble_test::HeadlessEngine engine;
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(100, 50));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(100, 150);
    child->setRotation(90);
    parent->addChild(child);

    // The child's top-right corner lies 50 right, 25 up of its anchor; turned a quarter
    // clockwise that is 25 right, 50 down; the parent doubles it and shifts it.
    const Point world = child->convertToWorldSpace(Point(100, 50));
    EXPECT_NEAR(world.x, 10 + 2 * (100 + 25), 1e-3);
    EXPECT_NEAR(world.y, 20 + 2 * (150 - 50), 1e-3);
    const Point back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);

    // Ignoring the anchor puts the node's origin at its position.
    child->setRotation(0);
    child->ignoreAnchorPointForPosition(true);
    const Point origin = child->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(origin.x, 10 + 2 * 100, 1e-3);
    EXPECT_NEAR(origin.y, 20 + 2 * 150, 1e-3);
    child->ignoreAnchorPointForPosition(false);
    child->setScaleX(2);
    // The box is in the parent's space and leaves out the parent's own scale: 100 * 2 = 200 wide,
    // starting at 100 - 0.5 * 200 = 0.
    const Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.origin.x, 0, 1e-3);
}

TEST(SceneGraph, UnownedNodesDieAtTheEndOfTheFrameOwnedOnesLive) {
    bubble_test::HeadlessEngine engine;
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Probe::create(&log, "loose");
    scene->addChild(Probe::create(&log, "kept"));
    EXPECT_TRUE(log.empty());
    engine.step();
    // The scene enters early in the step and unowned nodes are released later in it, hence this
    // order.
    EXPECT_EQ(log, (std::vector<std::string>{"enter kept", "destroyed loose"}));
    scene->removeAllChildren();
    // The scene held the last reference, so the removal destroys the node at once, without another
    // step.
    EXPECT_EQ(log.back(), "destroyed kept");
}

// Both nodes get the same action and timer and differ only in the cleanup flag, so any difference
// at the end comes from that flag.
TEST(SceneGraph, RemovalWithCleanupStopsActionsAndSchedulesWithoutCleanupKeepsThem) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    engine.step(0);
    int ticks[2] = {0, 0};
    Node* nodes[2];
    for (int i = 0; i < 2; ++i) {
        nodes[i] = Node::create();
        scene->addChild(nodes[i]);
        nodes[i]->runAction(MoveBy::create(1, Point(100, 0)));
        nodes[i]->schedule("tick", [&ticks, i](float) { ++ticks[i]; });
    }
    engine.step(0.25f);
    // Without these references removal could destroy the nodes, and the raw pointers used below
    // would dangle.
    RefPtr<Node> cleaned(nodes[0]), kept(nodes[1]);
    nodes[0]->removeFromParentAndCleanup(true);
    nodes[1]->removeFromParentAndCleanup(false);
    engine.step(0.25f);
    // Out of the scene nothing runs.
    EXPECT_EQ(ticks[0], 1);
    EXPECT_EQ(ticks[1], 1);
    scene->addChild(nodes[0]);
    scene->addChild(nodes[1]);
    engine.step(0.25f);
    EXPECT_EQ(ticks[0], 1);
    EXPECT_EQ(ticks[1], 2);
    // The move covers 25 per quarter second. The cleaned node stops after the first quarter; the
    // kept one adds the last quarter, while the one spent outside the scene does not count.
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 25);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 50);
    EXPECT_EQ(nodes[0]->numberOfRunningActions(), 0u);
    EXPECT_FALSE(nodes[0]->isScheduled("tick"));
}
