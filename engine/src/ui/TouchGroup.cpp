/*
 * Routes each touch to a single widget of the tree under root_. onTouchBegan() searches for the
 * topmost widget at the point and stores it in target_; later moves and the end go to target_
 * without a new search. A drag that goes far enough passes the touch on to the scroll view around
 * the widget, which then becomes the target. Listeners run inside these calls and may release the
 * group or the widget, hence the RefPtr locals.
 */
#include "engine/ui/TouchGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

// Depth first from the top: later children are drawn over earlier ones, children over their
// parent, so they are asked first.
Widget* topWidgetAt(Node* node, const Point& worldPoint) {
    if (!node->isVisible()) return nullptr;
    auto* widget = dynamic_cast<Widget*>(node);
    // A hidden node or disabled widget rules out its whole subtree, while a widget that merely has
    // touch off can still have children that are hit.
    if (widget && !widget->isEnabled()) return nullptr;
    const auto& children = node->getChildren();
    // Children are asked even when the point lies outside this node, since they may reach beyond
    // it; hitTest() applies the clipping.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* hit = topWidgetAt(*it, worldPoint)) return hit;
    if (widget && widget->isTouchEnabled() && widget->hitTest(worldPoint)) return widget;
    return nullptr;
}

// Touch groups in running scenes, to give a newly entered one the first turn.
std::vector<const TouchGroup*>& runningGroups() {
    // Holds plain pointers, so a group has to leave through onExit() before it is destroyed.
    static std::vector<const TouchGroup*> groups;
    return groups;
}

// Visible itself and through every ancestor.
bool shownInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

ScrollView* enclosingScrollView(Widget* widget) {
    for (Node* node = widget->getParent(); node; node = node->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    return nullptr;
}

} // namespace

TouchGroup* TouchGroup::create() {
    auto* group = new TouchGroup();
    return finishCreate(group, group->init());
}

bool TouchGroup::init() {
    if (!Layer::init()) return false;
    root_ = Widget::create();
    if (!root_) return false;
    root_->setContentSize(Director::getInstance()->getVisibleSize());
    root_->setPosition(Director::getInstance()->getVisibleOrigin());
    addChild(root_);
    setTouchEnabled(true);
    return true;
}

void TouchGroup::onEnter() {
    int priority = 1;
    // Lower numbers get the touch first. With no group running the result is 1 - 1 = 0, the next
    // group gets -1, and one entering above that gets -2.
    for (const TouchGroup* group : runningGroups()) priority = std::min(priority, group->getTouchPriority());
    setTouchPriority(priority - 1);
    runningGroups().push_back(this);
    Layer::onEnter();
}

void TouchGroup::onExit() {
    auto& groups = runningGroups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
    Layer::onExit();
}

void TouchGroup::addWidget(Widget* widget) {
    if (widget) root_->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget) {
    // Widgets nested deeper than directly under root_ are left alone.
    if (widget && widget->getParent() == root_) root_->removeChild(widget, true);
}

void TouchGroup::clear() { root_->removeAllChildrenWithCleanup(true); }

Widget* TouchGroup::getWidgetByName(const std::string& name) const { return root_->getChildByName(name); }

Widget* TouchGroup::getWidgetByTag(int tag) const {
    for (Node* child : root_->getChildren())
        if (Widget* found = seekWidgetByTag(dynamic_cast<Widget*>(child), tag)) return found;
    return nullptr;
}

Widget* TouchGroup::widgetAt(const Point& worldPoint) const {
    return isVisible() ? topWidgetAt(root_, worldPoint) : nullptr;
}

bool TouchGroup::onTouchBegan(Touch* touch) {
    Widget* hit = widgetAt(touch->getLocation());
    if (!hit) return modal_ && shownInTree(this); // claimed with no target: the touch ends here
    RefPtr<TouchGroup> keepAlive(this);
    target_ = hit;
    scroller_ = enclosingScrollView(hit);
    // Only the nearest scroll view is considered: if its touch is off, one further out does not
    // step in.
    if (scroller_ && !scroller_->isTouchEnabled()) scroller_ = nullptr;
    start_ = touch->getLocation();
    scrollerTookOver_ = false;
    hit->touchBegan(start_);
    return true;
}

void TouchGroup::onTouchMoved(Touch* touch) {
    if (!target_) return;
    RefPtr<TouchGroup> keepAlive(this);
    const Point location = touch->getLocation();
    // Measured from where the touch began, so slow drags add up; until the limit is passed, moves
    // still go to the pressed widget.
    if (scroller_ && !scrollerTookOver_ && location.distance(start_) > ScrollView::kDragThreshold) {
        RefPtr<Widget> previous = target_;
        scrollerTookOver_ = true;
        target_ = scroller_;
        previous->touchCancelled();
        // The cancel listener ran just before and may have cleared target_, so it is tested again.
        if (target_) target_->touchBegan(location);
        return;
    }
    target_->touchMoved(location);
}

void TouchGroup::onTouchEnded(Touch* touch) {
    if (!target_) return;
    RefPtr<TouchGroup> keepAlive(this);
    RefPtr<Widget> target = target_;
    // Cleared before the listener runs, so it finds the group with no touch in progress; the local
    // RefPtr keeps the widget alive for the call.
    finishTouch();
    target->touchEnded(touch->getLocation());
}

void TouchGroup::onTouchCancelled(Touch* touch) {
    if (!target_) return;
    RefPtr<TouchGroup> keepAlive(this);
    RefPtr<Widget> target = target_;
    finishTouch();
    target->touchCancelled();
}

void TouchGroup::finishTouch() {
    target_ = nullptr;
    scroller_ = nullptr;
    scrollerTookOver_ = false;
}

} // namespace engine::ui
