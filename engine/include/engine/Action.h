#pragma once
// Actions change a node over time. An action is started on one target at a time; the action
// manager steps it every frame until isDone(). create() functions return autoreleased actions;
// clone() and reverse() also return autoreleased, unstarted actions.
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy.
    virtual Action* clone() const = 0;
    // The natural opposite (MoveBy -> MoveBy of -delta, Sequence reversed...), or null.
    virtual Action* reverse() const;

    // Binds the action to its target (not retained) and resets its progress.
    virtual void startWithTarget(Node* target);
    // Detaches from the target; the action can be started again.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0..1; eases may overshoot) to the target.
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known length in seconds (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

} // namespace engine
