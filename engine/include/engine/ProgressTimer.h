#pragma once
// Shows part of a sprite's picture by a percentage: a radial pie wedge from 12 o'clock
// (clockwise, or counter-clockwise in reverse) or a bar growing from a midpoint. The sprite
// is not a child; its frame, colour and blend are used, the timer's position, anchor, scale,
// colour and opacity apply. The content size is the sprite's.
#include "engine/ActionInterval.h"
#include "engine/MeshBuilder.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    // Null for a null sprite. Starts radial, at 0 %, clockwise. Autoreleased.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite); // null is ignored
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // 0..100 (values outside are clamped).
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    void setReverseProgress(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // Radial: the wedge's centre; bar: where the bar grows from. Unit square of the picture.
    void setMidpoint(const Point& midpoint) { midpoint_ = midpoint; }
    const Point& getMidpoint() const { return midpoint_; }
    // Bar only: 1 on an axis that grows with the percentage, 0 on one that always shows whole.
    void setBarChangeRate(const Point& rate) { barChangeRate_ = rate; }
    const Point& getBarChangeRate() const { return barChangeRate_; }

    // The visible polygon in the node's space for the current settings (a triangle fan:
    // first point the centre for radial; four corners for a bar). Empty when nothing shows.
    std::vector<Point> visibleOutline() const;
    void draw(RenderContext& context) override;

protected:
    ProgressTimer() = default;

private:
    std::vector<Point> unitOutline() const; // in the picture's unit square

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    bool reverse_ = false;
    Point midpoint_ = Point(0.5f, 0.5f);
    Point barChangeRate_ = Point(1, 1);
    MeshBuilder mesh_;
};

// Moves a progress timer's percentage to `percent` over the duration.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    ProgressTo(float duration, float percent) : ActionInterval(duration), to_(percent) {}
    float to_;
    float from_ = 0;
};

// Moves a progress timer's percentage from one value to another over the duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
    float from_, to_;
};

} // namespace engine
