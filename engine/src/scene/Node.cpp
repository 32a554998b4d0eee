/*
 * Keeps a tree of reference-counted nodes, in which a parent holds one reference to each child and
 * keeps its children sorted by z-order. Adding a child under a running parent enters it, and
 * detaching a running child from a running parent exits it first. Timers and actions live in the
 * Director's scheduler and action manager, registered under the node, so each change of running or
 * pause state is passed on to both. Local transforms are cached and rebuilt on demand; queries
 * compose them up the parent chain, while drawing composes them downwards through the
 * RenderContext. Enter, exit and cleanup hooks may edit the tree, so those walks go over owning
 * snapshots.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/Action.h"
#include "engine/Check.h"
#include "engine/Director.h"
#include "engine/NodeGrid.h"
#include "engine/RefPtr.h"
#include "engine/RenderContext.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// The first number handed out is 1. The counter is a plain static without synchronisation, so
// children must not be inserted from two threads at once.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Relaxed ordering is enough for the updates and the read, because no other data is published
// through this count.
std::atomic<std::size_t> liveNodes{0};

// The children as owners, so a callback that edits the tree cannot pull one away mid-walk.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

} // namespace

Node::Node() { liveNodes.fetch_add(1, std::memory_order_relaxed); }

std::size_t liveNodeCount() { return liveNodes.load(std::memory_order_relaxed); }

Node::~Node() {
    liveNodes.fetch_sub(1, std::memory_order_relaxed);
    Director* director = Director::getInstance();
    director->getActionManager().forgetTarget(this);
    director->getScheduler().unscheduleAllForTarget(this);
    // A child that someone else still holds outlives its parent, so its back pointer is cleared
    // before the reference taken in addChild is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (grid_) grid_->release();
}

Node* Node::create() {
    Node* node = new Node();
    return finishCreate(node, node->init());
}

bool Node::init() { return true; }

void Node::addChild(Node* child) {
    // A null child is passed on with zeros instead of being dereferenced, so that the
    // three-argument overload reports it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : 0);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!ENGINE_CHECK(child, "addChild of a null node")) return;
    if (!ENGINE_CHECK(!child->parent_, "addChild of a node that already has a parent (tag %d)", child->tag_)) return;
    // The walk starts at this node, so adding a node to itself is caught too. A cycle would make
    // the parent walk in nodeToWorldTransform and the recursive child walks endless.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_)
        if (!ENGINE_CHECK(ancestor != child, "addChild of a node to itself or its own descendant")) return;
    child->retain();
    child->tag_ = tag;
    child->zOrder_ = zOrder;
    child->parent_ = this;
    insertChild(child);
    // Under a parent that is not running the child stays idle; the parent's own onEnter enters it
    // later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Expects the child's zOrder_ to be set and children_ to be sorted already, since the position
// comes from a binary search. upper_bound places the child after its equals: adding z 0 to -1, 0,
// 0, 2 puts it at index 3, just before the 2.
void Node::insertChild(Node* child) {
    child->arrival_ = nextArrival();
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
}

// Looks at direct children only. With duplicate tags the first in z-order wins, and among equal z
// the one inserted earliest.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// The local reference keeps the child alive through its hooks and the final release. The hooks run
// while the child is still linked, so onExit and cleanup can still reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may already have moved the child elsewhere.
    auto it = std::find(children_.begin(), children_.end(), child);
    // When a hook has already detached the child, that nested call also gave up this parent's
    // reference, so releasing again here would be one too many.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The hooks of one child may detach a later sibling, hence the parent test on each turn.
    // Children added by a hook are not in the snapshot and stay.
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

// The parent's reference is carried over, so nothing is retained or released. Even with an
// unchanged z the child moves behind its equals: with A and B both at 0, reordering A to 0 gives
// B, A.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    child->zOrder_ = zOrder;
    insertChild(child);
}

void Node::setZOrder(int zOrder) {
    // A parented node must go through its parent, because writing zOrder_ in place would break the
    // sorting that insertChild and visit depend on.
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

// Drops the actions and timers of the whole subtree but leaves links and running state alone.
// Removal with cleanup false skips this, so the registrations remain for a later re-entry.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

void Node::setPosition(const Point& position) {
    position_ = position;
    transformDirty_ = true;
}
void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The size matters to the transform because the anchor is a fraction of it.
    transformDirty_ = true;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = true;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// Even this const read may write the cache. The cache covers only the step to the parent, so
// moving an ancestor does not make it stale.
AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        parentTransform_ = computeParentTransform();
        transformDirty_ = false;
    }
    return parentTransform_;
}

AffineTransform Node::computeParentTransform() const {
    const float radians = degreesToRadians(rotation_);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    // Clockwise rotation in a y-up space, after the scale.
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // The translation makes the anchor land on the position. With size 100x50, anchor 0.5, 0.5,
    // scale 2, no rotation and position 200, 100, the anchor is 50, 25 and the translation 100,
    // 50. Ignoring the anchor shifts the target by 50, 25, so at scale 1 the node's own origin
    // lands on the position.
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    if (ignoreAnchor_) origin += anchor;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    const AffineTransform toWorld = nodeToWorldTransform();
    // A node squashed flat (scale 0 on an axis) covers no point: answer one outside every rect
    // rather than the point unchanged, which would hit-test as if the node were unscaled.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        const float nowhere = std::numeric_limits<float>::quiet_NaN();
        return Point(nowhere, nowhere);
    }
    return toWorld.inverted().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// Given in the parent's coordinates, from this node's content size alone; children that stick out
// are not included.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// Children enter before this node is marked running and its timers and actions are updated. The
// tests skip a child that an earlier hook has removed or already entered.
void Node::onEnter() {
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
    running_ = true;
    applyPauseState();
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

// Works from the top down, the reverse of onEnter: this node's pause state is updated before any
// child hears of the exit.
void Node::onExit() {
    running_ = false;
    applyPauseState();
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

// Must be called after running_ or userPaused_ has changed. One answer goes to both managers, so
// timers and actions are not left in different states.
void Node::applyPauseState() {
    Director* director = Director::getInstance();
    if (schedulingPaused()) {
        director->getScheduler().pauseTarget(this);
        director->getActionManager().pauseTarget(this);
    } else {
        director->getScheduler().resumeTarget(this);
        director->getActionManager().resumeTarget(this);
    }
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager().addAction(action, this, schedulingPaused());
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare this, so the registration must not outlive the node; the
    // destructor unschedules everything for this target.
    Director::getInstance()->getScheduler().scheduleUpdate(this, priority, schedulingPaused(),
                                                           [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance()->getScheduler().schedule(this, key, std::move(callback), interval, repeat, delay,
                                                     schedulingPaused());
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }

void Node::unscheduleAllSelectors() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

// Affects this node only; children keep their own flag and go on running.
void Node::pauseSchedulerAndActions() {
    userPaused_ = true;
    applyPauseState();
}

void Node::resumeSchedulerAndActions() {
    userPaused_ = false;
    applyPauseState();
}

namespace {

// `world` moved so that its origin falls on a whole framebuffer pixel (the view maps design units
// to pixels without turning them: otherwise it is kept).
AffineTransform onWholePixel(AffineTransform world) {
    const AffineTransform view = Director::getInstance()->designToFrameTransform();
    // A zero scale would divide by zero below, and a turned view has no separate x and y to round.
    if (view.b != 0 || view.c != 0 || view.a == 0 || view.d == 0) return world;
    const Point at = view.apply(Point(world.tx, world.ty));
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return world;
    // Rounds in pixels and maps back: with a view scale of 2 and no offset, x 10.3 becomes pixel
    // 20.6, then 21, then 10.5. Only the translation changes.
    world.tx = (std::round(at.x) - view.tx) / view.a;
    world.ty = (std::round(at.y) - view.ty) / view.d;
    return world;
}

} // namespace

void Node::visit(RenderContext& context) {
    if (!visible_) return;
    AffineTransform world = context.transform().concat(nodeToParentTransform());
    if (wholePixels_) world = onWholePixel(world);
    const float inherited = context.opacity();
    // Opacity multiplies down the tree: an inherited 1 and a cascadedOpacity() of 51 give 0.2.
    const float own = inherited * cascadedOpacity() / 255.f;
    context.pushNode(world, cascadeOpacity_ ? own : inherited);
    std::size_t i = 0;
    // Relies on the sorting: with z -2, -1, 0, 3 the first two are drawn beneath this node and the
    // rest above it. The list is walked live, so drawing must not add or remove children here.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) visitChild(children_[i], context);
    if (cascadeOpacity_) {
        draw(context);
    } else {
        // Without cascading, the children see the inherited opacity, so the node's own value is
        // pushed around its draw alone.
        context.pushNode(world, own);
        draw(context);
        context.popNode();
    }
    for (; i < children_.size(); ++i) visitChild(children_[i], context);
    context.popNode();
}

// The grid is consulted here and not in visit(), so a node visited directly is drawn without its
// grid.
void Node::visitChild(Node* child, RenderContext& context) {
    if (!child->grid_) {
        child->visit(context);
        return;
    }
    RefPtr<NodeGrid> grid(child->grid_); // the effect may be replaced while it draws
    grid->visit(*child, context, [child, &context] { child->visit(context); });
}

void Node::setGrid(NodeGrid* grid) {
    // Retaining first keeps the grid alive when the same one is set again and this node holds its
    // last reference. Null removes the grid.
    if (grid) grid->retain();
    if (grid_) grid_->release();
    grid_ = grid;
}

void Node::draw(RenderContext&) {}

} // namespace engine
