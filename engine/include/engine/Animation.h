#pragma once
// Frame animations: a list of sprite frames shown one after another, and the action that
// plays one on a sprite.
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are skipped. delayPerUnit: seconds per frame; loops: plays per run.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame); // null is ignored
    // Adds the whole picture of a file as a frame; false when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& fileName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // When set, the sprite shows the frame it had before the animation once it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // Seconds of one loop.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }
    Animation* clone() const;

protected:
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an animation on a Sprite target (other targets are left alone): frame i shows from
// i*delay to (i+1)*delay of each loop; at the end the last frame stays (or the original frame
// comes back when the animation asks for it).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation); // null for a null or empty animation
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

} // namespace engine
