/*
 * A panel that scrolls its content vertically by moving an inner panel, which holds the children.
 * Touches drag the inner panel and measure its speed; letGo() then decides whether update() has to
 * glide it on or spring it back. Position, velocity_ and autoScrolling_ are shared by these steps,
 * and jumping, scrolling by a distance or a new touch stops movement under way. The inner panel's
 * y is lowest when the top of the content shows.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
constexpr float kBounceResistance = 0.5f; // share of a drag that moves content past an end
// At 60 frames per second each frame covers 10/60, a sixth of what is left.
constexpr float kSpringRate = 10;         // per second: share of the way back covered
constexpr float kFriction = 0.05f;        // share of a flick's speed left after one second
constexpr float kMinFlickSpeed = 30;      // design units per second
constexpr float kRestingTime = 0.1f;      // seconds without movement that cancel a flick
} // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    return finishCreate(view, view->init());
}

bool ScrollView::init() {
    if (!Panel::init()) return false;
    setTouchEnabled(true);
    setClippingEnabled(true);
    inner_ = Panel::create();
    if (!inner_) return false;
    // addChild() would not do here: inner_ is already set, so it would add the inner panel to
    // itself.
    addRenderer(inner_, 5, true);
    return true;
}

void ScrollView::onEnter() {
    Panel::onEnter();
    scheduleUpdate();
}

// Children go into the inner panel so that they move with it. The fallback serves calls made
// before init() has created it.
void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (inner_) inner_->addChild(child, zOrder, tag);
    else Panel::addChild(child, zOrder, tag);
}

Node* ScrollView::getChildByTag(int tag) const { return inner_ ? inner_->getChildByTag(tag) : nullptr; }

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (inner_ && child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
    else Panel::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    if (inner_) inner_->removeAllChildrenWithCleanup(cleanup);
    Panel::removeAllChildrenWithCleanup(cleanup);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// A view 300 high with content 800 high gives -500, where the content's top meets the view's top.
// Content no taller than the view gives 0.
float ScrollView::getMinInnerY() const {
    return inner_ ? std::min(0.0f, getContentSize().height - inner_->getContentSize().height) : 0;
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    // Remembers the content's top edge before the height changes, so the visible part stays put.
    // With the view 300 high, content growing from 800 at y -500 to 1000 keeps its top at 300 and
    // moves to -700.
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    // The width follows the view, and the height is never less than the view's.
    const Size inner(view.width, std::max(size.height, view.height));
    inner_->setContentSize(inner);
    moveInnerTo(std::clamp(top - inner.height, getMinInnerY(), getMaxInnerY()));
}

void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    if (!inner_) return; // during construction
    const Size view = getContentSize();
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    const Size inner(view.width, std::max(inner_->getContentSize().height, view.height));
    // Must be read before setContentSize() below gives the inner panel a height.
    const bool fresh = inner_->getContentSize().height <= 0;
    inner_->setContentSize(inner);
    // A new view shows the top of its content; a resized one keeps the content's top edge.
    moveInnerTo(fresh ? getMinInnerY() : std::clamp(top - inner.height, getMinInnerY(), getMaxInnerY()));
}

void ScrollView::moveInnerTo(float y) { inner_->setPosition(Point(0, y)); }

void ScrollView::jumpToPercentVertical(float percent) {
    const float p = std::clamp(percent, 0.0f, 100.0f);
    autoScrolling_ = false;
    velocity_ = 0;
    // 0 shows the top and 100 the bottom; with a minimum of -500, 25 percent gives -375.
    moveInnerTo(getMinInnerY() * (1 - p / 100));
}

void ScrollView::scrollBy(float distance) {
    // A NaN would pass through clamp and stick in the position.
    if (!std::isfinite(distance)) return;
    autoScrolling_ = false;
    velocity_ = 0;
    moveInnerTo(std::clamp(inner_->getPositionY() + distance, getMinInnerY(), getMaxInnerY()));
}

// Searches children from last to first and before the node itself, so the frontmost view wins and
// a nested view comes before the one around it.
ScrollView* scrollViewAt(Node* root, const Point& worldPoint) {
    if (!root || !root->isVisible()) return nullptr;
    const std::vector<Node*>& children = root->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (ScrollView* found = scrollViewAt(*child, worldPoint)) return found;
    auto* view = dynamic_cast<ScrollView*>(root);
    return view && view->isTouchEnabled() && view->hitTest(worldPoint) ? view : nullptr;
}

float ScrollView::dragLimitedY(float y) const {
    // With bounce, a view 300 high lets content go 150 past either end; without it, content stops
    // at the end.
    const float slack = bounce_ ? getContentSize().height / 2 : 0;
    return std::clamp(y, getMinInnerY() - slack, getMaxInnerY() + slack);
}

void ScrollView::touchBegan(const Point& worldPoint) {
    Widget::touchBegan(worldPoint);
    dragging_ = true;
    autoScrolling_ = false;
    velocity_ = 0;
    sinceLastMove_ = 0;
    // Measured in the view's own space, which does not move when the inner panel does.
    lastTouchY_ = convertToNodeSpace(worldPoint).y;
}

void ScrollView::touchMoved(const Point& worldPoint) {
    const float touchY = convertToNodeSpace(worldPoint).y;
    float dy = touchY - lastTouchY_;
    lastTouchY_ = touchY;
    const float y = inner_->getPositionY();
    if (bounce_ && (y < getMinInnerY() || y > getMaxInnerY())) dy *= kBounceResistance;
    moveInnerTo(dragLimitedY(y + dy));
    // update() adds up the time between moves. The floor of one frame avoids dividing by zero when
    // several moves arrive in a frame; 12 units in 1/60 second make 720 units per second.
    velocity_ = dy / std::max(sinceLastMove_, 1.0f / 60);
    sinceLastMove_ = 0;
    Widget::touchMoved(worldPoint);
}

void ScrollView::touchEnded(const Point& worldPoint) {
    letGo();
    Widget::touchEnded(worldPoint);
}

void ScrollView::touchCancelled() {
    letGo();
    Widget::touchCancelled();
}

void ScrollView::letGo() {
    if (!dragging_) return;
    dragging_ = false;
    // A finger that paused before lifting, or moved slowly, leaves no flick.
    if (sinceLastMove_ > kRestingTime || std::fabs(velocity_) < kMinFlickSpeed) velocity_ = 0;
    const float y = inner_->getPositionY();
    // Content past an end needs update() even without speed, to spring back.
    autoScrolling_ = velocity_ != 0 || y < getMinInnerY() || y > getMaxInnerY();
}

void ScrollView::update(float dt) {
    if (dragging_) {
        sinceLastMove_ += dt;
        return;
    }
    if (!autoScrolling_ || dt <= 0) return;
    const float minY = getMinInnerY(), maxY = getMaxInnerY();
    float y = inner_->getPositionY();
    if (y < minY || y > maxY) {
        // Spring back to the end that was passed.
        velocity_ = 0;
        const float target = std::clamp(y, minY, maxY);
        // From 60 units away at 1/60 second it moves 10. The cap of 1 keeps a long frame from
        // overshooting.
        y += (target - y) * std::min(1.0f, dt * kSpringRate);
        // A step that is a share of the rest would never quite arrive, so the last half unit is
        // closed at once.
        if (std::fabs(target - y) < 0.5f) y = target;
        moveInnerTo(y);
        autoScrolling_ = y != target;
        return;
    }
    // A flick: the content glides on and slows down.
    y += velocity_ * dt;
    // The power makes the slowing independent of frame rate: 1000 units per second become 50 after
    // one second, however many frames that took.
    velocity_ *= std::pow(kFriction, dt);
    if (std::fabs(velocity_) < kMinFlickSpeed) velocity_ = 0;
    if (y < minY || y > maxY) {
        if (!bounce_) {
            y = std::clamp(y, minY, maxY);
            velocity_ = 0;
        } else {
            y = dragLimitedY(y);
            velocity_ = 0; // the spring takes over from the next frame
        }
    }
    moveInnerTo(y);
    autoScrolling_ = velocity_ != 0 || y < minY || y > maxY;
}

} // namespace engine::ui
