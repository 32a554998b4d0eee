#pragma once
// Eases: run an interval action with its progress reshaped by a curve.
#include "engine/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(ActionInterval* inner);
    // The eased progress for t in 0..1.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// Slow start (t^rate).
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate); // null for a null action
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

// Slow end (t^(1/rate)).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

// Slow start and end: (2t)^rate / 2 for the first half, mirrored for the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

// Pulls back a little at the start and overshoots a little at the end.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* inner);
    EaseBackInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

// Half a cosine wave: -(cos(pi t) - 1) / 2.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    EaseSineInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

} // namespace engine
