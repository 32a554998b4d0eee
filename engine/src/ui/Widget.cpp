/*
 * Base of the UI elements: a node with a size, a press state and one touch listener. A touch
 * arrives as touchBegan(), touchMoved() and then touchEnded() or touchCancelled(); each updates
 * highlighted_, calls onPressStateChanged() and finally notify(). Children come in two kinds:
 * those given by callers, and renderers that the widget adds to draw itself, which are listed in
 * renderers_ and survive a clearing of the children.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/RefPtr.h"

namespace engine::ui {

Widget* Widget::create() { return finishCreate(new Widget(), true); }

bool Widget::init() { return Node::init(); }

void Widget::setContentSize(const Size& size) {
    // A size set from outside followPictureSize() is remembered for good, and from then on picture
    // sizes are ignored. following_ marks the calls that must not count as such.
    if (!following_) ownSize_ = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::followPictureSize(const Size& size) {
    if (ownSize_) return;
    following_ = true;
    setContentSize(size);
    following_ = false;
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onBrightChanged();
}

Point Widget::getWorldPosition() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

Rect Widget::getWorldRect() const {
    return nodeToWorldTransform().applyToRect(Rect(Point(), getContentSize()));
}

// Looks at the whole chain up to the top, because hiding or disabling an ancestor leaves this
// widget's own flags unchanged. Plain nodes count for visibility only.
bool Widget::isReachable() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

bool Widget::hitTest(const Point& worldPoint) const {
    // The widget's own area is tested in its local space, so its transform is taken into account.
    // Visibility and enabled state are not looked at here; callers check those.
    const Point local = convertToNodeSpace(worldPoint);
    if (!Rect(Point(), getContentSize()).containsPoint(local)) return false;
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        // A part scrolled out of a clipping ancestor cannot be touched, at whatever depth that
        // ancestor sits.
        if (widget && widget->isClippingChildren() && !widget->getWorldRect().containsPoint(worldPoint))
            return false;
    }
    return true;
}

void Widget::notify(TouchEventType type) {
    if (!listener_) return;
    RefPtr<Widget> keepAlive(this); // a listener may remove the widget from its parent
    // Called through a copy, so a listener that replaces listener_ does not destroy the function
    // that is still running.
    TouchEventListener listener = listener_;
    listener(this, type);
}

void Widget::touchBegan(const Point& worldPoint) {
    highlighted_ = true;
    onPressStateChanged();
    notify(TouchEventType::Began);
}

void Widget::touchMoved(const Point& worldPoint) {
    const bool inside = hitTest(worldPoint);
    // The press look changes only when the finger crosses the edge, but Moved is reported for each
    // move.
    if (inside != highlighted_) {
        highlighted_ = inside;
        onPressStateChanged();
    }
    notify(TouchEventType::Moved);
}

void Widget::touchEnded(const Point& worldPoint) {
    // A widget hidden or disabled while the finger was down does not count as tapped.
    const bool inside = isReachable() && hitTest(worldPoint);
    highlighted_ = false;
    onPressStateChanged();
    notify(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::touchCancelled() {
    highlighted_ = false;
    onPressStateChanged();
    notify(TouchEventType::Canceled);
}

void Widget::fitToRenderer(Node* renderer) {
    if (!renderer) return;
    const Size size = renderer->getContentSize();
    setContentSize(size);
    // Puts the renderer at the middle of the widget: a 100 x 40 picture goes to (50, 20).
    renderer->setPosition(Point(size.width / 2, size.height / 2));
}

void Widget::addRenderer(Node* renderer, int layer, bool searchable) {
    if (!renderer) return;
    // An internal widget is skipped by the name and tag searches together with everything below
    // it.
    if (auto* widget = dynamic_cast<Widget*>(renderer)) widget->internal_ = !searchable;
    Node::addChild(renderer, kRendererZ + layer, Node::kInvalidTag);
    renderers_.push_back(renderer);
}

void Widget::removeChild(Node* child, bool cleanup) {
    // Forgotten before the removal, which may release the child and leave a stale entry in
    // renderers_.
    if (child && child->getParent() == this)
        renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), child), renderers_.end());
    Node::removeChild(child, cleanup);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    // Collected first because removing a child changes the list being walked; the RefPtrs hold the
    // children until the loop is done.
    std::vector<RefPtr<Node>> given;
    for (Node* child : getChildren())
        if (std::find(renderers_.begin(), renderers_.end(), child) == renderers_.end()) given.emplace_back(child);
    for (const RefPtr<Node>& child : given) Node::removeChild(child.get(), cleanup);
}

Widget* Widget::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget || widget->isInternal()) continue;
        if (widget->getName() == name) return widget;
        // A match nested in an earlier child wins over a later sibling of the same name. The
        // widget itself is not compared; seekWidgetByName() does that for its root.
        if (Widget* found = widget->getChildByName(name)) return found;
    }
    return nullptr;
}

namespace {

Widget* seekByTag(Node* node, int tag) {
    for (Node* child : node->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget || widget->isInternal()) continue;
        if (widget->getTag() == tag) return widget;
        if (Widget* found = seekByTag(widget, tag)) return found;
    }
    return nullptr;
}

} // namespace

Widget* seekWidgetByName(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    return root->getName() == name ? root : root->getChildByName(name);
}

Widget* seekWidgetByTag(Widget* root, int tag) {
    if (!root) return nullptr;
    return root->getTag() == tag ? root : seekByTag(root, tag);
}

} // namespace engine::ui
