#pragma once
// The scene-graph node: a tree of reference-counted nodes, each with a transform (position,
// anchor point, content size, scale, clockwise rotation in degrees), visibility, opacity and
// colour, children ordered by z then by arrival, actions and scheduled callbacks.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class RenderContext;
class NodeGrid;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // A new, empty node, handed to the autorelease pool.
    static Node* create();
    // Second construction phase; false means the object is unusable (create() then returns null).
    virtual bool init();

    // --- Tree. Children are retained by their parent.
    void addChild(Node* child);                  // keeps the child's own z-order and tag
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual Node* getChildByTag(int tag) const;  // first direct child with the tag, or null
    // Children in drawing order: z ascending, equal z in order of arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Removes this node from its parent; with cleanup, its actions and schedules stop too.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves a child to a new z; it then counts as the latest arrival at that z.
    void reorderChild(Node* child, int zOrder);
    // Stops this node's and its children's actions and schedules.
    virtual void cleanup();

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder); // reorders within the parent when there is one
    void* getUserData() const { return userData_; }  // not owned
    void setUserData(void* data) { userData_ = data; }

    // --- Transform (parent's coordinate space, design units).
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    // Anchor as a fraction of the content size (0,0 bottom-left; 0.5,0.5 centre).
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    float getScale() const { return scaleX_; } // the x scale
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Clockwise, degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When set the anchor does not shift the node: (0,0) of the node sits at its position.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Drawn with the node's origin (and so its subtree) moved to the nearest whole framebuffer
    // pixel: a decoration drifting by fractions of a pixel then moves in whole-pixel steps, so
    // its drawing repeats exactly (nothing to redraw while it stays on a pixel, and the software
    // device reuses the filtered pixels it kept where it moves). Off by default.
    void setDrawnAtWholePixels(bool whole) { wholePixels_ = whole; }
    bool isDrawnAtWholePixels() const { return wholePixels_; }
    // A screen's full-screen backdrop: the side areas of a wide or tall frame show it (SideAreas.h).
    void setBackdrop(bool backdrop) { backdrop_ = backdrop; }
    bool isBackdrop() const { return backdrop_; }
    // 0..255; drawn opacity is the product of the node's and its ancestors' opacities.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // On (the default): the node's opacity also fades its children. Off: it fades only the
    // node's own drawing, and its children draw with their own and the ancestors' opacities (a
    // node that fades a child itself would otherwise fade it twice).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    // Not a number on both axes when the node is squashed flat (a zero scale): no point lies in it.
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds of the transformed box).
    Rect boundingBox() const;

    // --- Life cycle. Called by the tree when the node joins or leaves a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- Actions (run by the director's action manager).
    // Starts an action on this node; returns it. The action manager retains it until it ends.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- Scheduling (run by the director's scheduler). dt is seconds.
    // Calls update(dt) every frame; lower priority values run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0 = every frame) after `delay`, `repeat` more
    // times after the first (kRepeatForever = until unscheduled). Rescheduling a key replaces
    // its interval and callback.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors(); // every key and the update
    bool isScheduled(const std::string& key) const;
    // Pauses / resumes this node's actions and schedules (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- Drawing. visit() draws the subtree: negative-z children, the node, the rest.
    virtual void visit(RenderContext& context);
    // Draws the node itself in its own space; nothing for a plain node.
    virtual void draw(RenderContext& context);
    // A grid effect that draws this subtree in its own way (tile effects, see NodeGrid.h);
    // retained until replaced; null removes it.
    void setGrid(NodeGrid* grid);
    NodeGrid* getGrid() const { return grid_; }

protected:
    Node();
    ~Node() override;
    // The opacity that multiplies this node's own drawing and its whole subtree (its opacity; a
    // colour layer keeps its alpha to its own rectangle).
    virtual uint8_t cascadedOpacity() const { return opacity_; }

private:
    // Visits a child, through its grid effect when it has one.
    static void visitChild(Node* child, RenderContext& context);
    AffineTransform computeParentTransform() const;
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    bool schedulingPaused() const { return !running_ || userPaused_; }
    void applyPauseState();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    void* userData_ = nullptr;
    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool backdrop_ = false;
    bool wholePixels_ = false;
    bool running_ = false;
    bool userPaused_ = false;
    bool cascadeOpacity_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    NodeGrid* grid_ = nullptr;
    // nodeToParentTransform() is computed again only after the transform's inputs change.
    mutable AffineTransform parentTransform_;
    mutable bool transformDirty_ = true;
};

// Finishes a two-phase create(): hands a fresh object (one reference, from `new`) to the
// autorelease pool when `initialised`, releases it and returns null otherwise.
template <typename T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
