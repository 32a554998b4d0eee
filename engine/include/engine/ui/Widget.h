#pragma once
// The base of every UI widget: a node with a name, touch flags and touch-event listeners.
// Widgets get touches from the TouchGroup they live in: the top-most visible, enabled,
// touch-enabled widget under the finger receives began, then moved, and finally ended (the
// finger lifted inside it) or cancelled (lifted outside, or the touch was taken away).
// Pictures and texts a widget draws itself are internal child nodes below every other child;
// name and tag look-ups only see widgets. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Touch;
}

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Canceled };
// `sender` is the widget; it stays alive during the call.
using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;

// Where a widget's picture comes from: an image file (texture cache) or a frame name
// (sprite-frame cache).
enum class TextureSource { File, Frame };

class Widget : public Node {
public:
    static Widget* create();
    bool init() override;

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // The first widget below this one (depth first, in drawing order) with the name; null if none.
    Widget* getChildByName(const std::string& name) const;

    // Size in design units (the content size); widgets that show pictures stretch them to it
    // and, once given a size, no longer take the size of a newly loaded picture.
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget and everything inside it take no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Bright is the normal look; not bright shows a widget's disabled picture where it has one.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a touch that began on the widget is inside it.
    bool isHighlighted() const { return highlighted_; }

    // Replaces the listener; an empty function removes it.
    void addTouchEventListener(TouchEventListener listener) { listener_ = std::move(listener); }

    // World position of the widget's anchor point (where its position places it).
    Point getWorldPosition() const;
    // The widget's rectangle in world space (axis-aligned bounds).
    Rect getWorldRect() const;
    // True when the world point lies on the widget and inside every clipping ancestor.
    bool hitTest(const Point& worldPoint) const;
    // True when this widget and its ancestors are visible and enabled.
    bool isReachable() const;
    // True for a widget that is a part of another (a button's title), hidden from look-ups.
    bool isInternal() const { return internal_; }
    // A widget may cut its children to its rectangle (panels, scroll views).
    virtual bool isClippingChildren() const { return false; }

    // Removes the children given to the widget; the pictures and texts it draws itself stay.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;

    // Touch phases, called by the TouchGroup with world (design) coordinates.
    virtual void touchBegan(const Point& worldPoint);
    virtual void touchMoved(const Point& worldPoint);
    virtual void touchEnded(const Point& worldPoint);
    virtual void touchCancelled();

protected:
    Widget() = default;
    static constexpr int kRendererZ = INT_MIN / 2; // internal nodes draw below every child
    // Adds an internal node (a picture or a text) drawn in `layer` order below every child.
    // An internal widget is skipped by name and tag look-ups unless it is `searchable` (the
    // scroll view's inner container, which holds the layout's children).
    void addRenderer(Node* renderer, int layer, bool searchable = false);
    void notify(TouchEventType type);
    // Takes a picture's size, unless the widget was given a size of its own with setSize.
    void followPictureSize(const Size& size);
    bool hasOwnSize() const { return ownSize_; }
    // Gives a text widget the size of its internal text node and centres the node in it.
    void fitToRenderer(Node* renderer);
    // Hooks for subclasses when the look has to follow the state or the size.
    virtual void onPressStateChanged() {}
    virtual void onBrightChanged() {}
    virtual void onSizeChanged() {}

private:
    std::string name_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool internal_ = false; // a part of another widget, not a widget of the layout
    bool ownSize_ = false;  // setSize was called from outside
    bool following_ = false; // followPictureSize is setting the size
    TouchEventListener listener_;
    std::vector<Node*> renderers_; // the internal children, kept by the tree
};

// UIHelper-style look-ups that include `root` itself; null when nothing matches.
Widget* seekWidgetByName(Widget* root, const std::string& name);
Widget* seekWidgetByTag(Widget* root, int tag);

} // namespace engine::ui
