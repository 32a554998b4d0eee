#pragma once
// A vertical scroll view: a clipping window onto an inner container that holds the children.
// Dragging moves the container; with bounce a drag may pull past either end (at half speed,
// at most half the view's height) and the content springs back after the release. A flick
// keeps the content moving and slowing down. At the start the top of the content shows.
// Children added to the scroll view go into the inner container.
#include "engine/ui/Panel.h"

namespace engine::ui {

class ScrollView : public Panel {
public:
    static ScrollView* create();
    bool init() override;

    Panel* getInnerContainer() const { return inner_; }
    // Never smaller than the view; the content keeps its top edge in place.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // 0 shows the top of the content, 100 the bottom; stops any scrolling under way.
    void jumpToPercentVertical(float percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    // Lowest and highest y of the inner container inside the view (the bottom and the top).
    float getMinInnerY() const;
    float getMaxInnerY() const { return 0; }
    // Moves the content up by `distance` design units (down when negative), as a drag would,
    // but never past either end; stops any scrolling under way. A mouse wheel's step.
    void scrollBy(float distance);
    // True while the content moves on its own (a flick or a spring-back).
    bool isAutoScrolling() const { return autoScrolling_; }

    // Children go to the inner container (the scroll view's own parts excepted); look-ups
    // and removals through the view reach them there.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    // A child of the inner container by tag.
    Node* getChildByTag(int tag) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override; // the view keeps its container

    void touchBegan(const Point& worldPoint) override;
    void touchMoved(const Point& worldPoint) override;
    void touchEnded(const Point& worldPoint) override;
    void touchCancelled() override;
    void update(float dt) override;
    void onEnter() override;

    // Distance (design units) a finger must travel before the view takes a touch over from
    // a widget inside it.
    static constexpr float kDragThreshold = 10;

protected:
    ScrollView() = default;
    void onSizeChanged() override;

private:
    void moveInnerTo(float y);
    void letGo(); // the finger left: start a flick or a spring-back
    float dragLimitedY(float y) const;
    Panel* inner_ = nullptr; // internal child
    bool bounce_ = false;
    bool dragging_ = false;
    bool autoScrolling_ = false;
    float lastTouchY_ = 0;
    float velocity_ = 0;        // design units per second, measured while dragging
    float sinceLastMove_ = 0;   // seconds since the last drag movement
};

// The scroll view a pointer at `worldPoint` is over: the topmost one (drawn last) under `root`
// that is visible, touch-enabled and holds the point inside every clipping parent; null if none.
ScrollView* scrollViewAt(Node* root, const Point& worldPoint);

} // namespace engine::ui
