#pragma once
// The layer that holds widgets and gives them touches. Its root widget fills the visible
// area; loaded layouts are added to it. A touch goes to the top-most reachable,
// touch-enabled widget under the finger; a touch that hits none passes on to other handlers,
// unless the group is modal (a dialog's), which keeps it from everything beneath.
// When that widget lies in a scroll view and the finger travels further than the scroll
// view's drag threshold, the widget's touch is cancelled and the scroll view drags instead.
// A touch group that enters the scene while others are running is asked before them (its
// touch priority is one below the lowest of theirs), so a dialog's buttons win over the
// buttons of the screen beneath; the first group has priority 0.
#include <string>

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView;

class TouchGroup : public Layer {
public:
    static TouchGroup* create();
    bool init() override;

    // Adds a widget (usually a loaded layout) to the root widget.
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void clear(); // removes every widget
    Widget* getRootWidget() const { return root_; }
    // Look-ups anywhere in the tree (first match, depth first); null when none.
    Widget* getWidgetByName(const std::string& name) const;
    Widget* getWidgetByTag(int tag) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // A modal group claims and swallows every touch that begins while it is shown, also one
    // that misses all its widgets, so the screen beneath a dialog never sees it.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    // The widget that would take a touch beginning at this world point, or null.
    Widget* widgetAt(const Point& worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    TouchGroup() = default;

private:
    void finishTouch();
    Widget* root_ = nullptr; // child
    RefPtr<Widget> target_;
    RefPtr<ScrollView> scroller_; // the scroll view around the target, if any
    Point start_;
    bool scrollerTookOver_ = false;
    bool modal_ = false;
};

} // namespace engine::ui
