/*
 * Shows a list of sprite frames on a sprite over time. An Animation holds the frames, the delay
 * per unit and the loop count; an Animate turns them into an interval action. startWithTarget must
 * run before update, since it finds the sprite and remembers the frame it showed. update then maps
 * progress from 0 to 1 onto a frame index, and stop may put the remembered frame back.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create() { return finishCreate(new Animation(), true); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& fileName) {
    SpriteFrame* frame = SpriteFrame::create(TextureCache::getInstance().addImage(fileName));
    addSpriteFrame(frame);
    return frame != nullptr;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

// The length is worked out once, here. Changing the animation's delay or loops later does not
// change it, although update still reads the loops live.
Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
    // The constructor dereferences the animation and update indexes the frames with count - 1, so
    // null and empty animations are refused.
    if (!animation || animation->getFrames().empty()) return nullptr;
    return finishCreate(new Animate(animation), true);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->displayFrame() : nullptr;
    // -1 equals no frame index, so the first update that passes its guards sets a frame.
    shown_ = -1;
}

void Animate::update(float t) {
    if (!sprite_ || animation_->getLoops() == 0) return;
    const auto& frames = animation_->getFrames();
    const long count = static_cast<long>(frames.size());
    // At t = 1 the fraction below would wrap to 0 and show the first frame again, so the end stays
    // on the last frame.
    long index = count - 1;
    if (t < 1) {
        // Position within the current loop, in frames.
        const float loops = static_cast<float>(animation_->getLoops());
        // With 4 frames, 2 loops and t = 0.625, 1.25 loops have passed, so within is 0.25 and the
        // index is 1.
        const float within = std::fmod(std::max(t, 0.f) * loops, 1.f);
        index = std::min(count - 1, static_cast<long>(std::floor(within * static_cast<float>(count))));
    }
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames[static_cast<std::size_t>(index)].get());
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    Animation* reversed = animation_->clone();
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) frames.push_back(it->get());
    Animation* backwards = Animation::create(frames, reversed->getDelayPerUnit(), reversed->getLoops());
    backwards->setRestoreOriginalFrame(reversed->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace engine
