#pragma once
// Boots the engine without a window for one test: a fresh temporary writable directory, the
// generated then the hand-written resources as roots, the headless render device and the
// recording audio device, an empty user-default store and the system clock. Destroying it ends
// the director and clears every cache.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/HeadlessRenderDevice.h"
#include "engine/Node.h"
#include "engine/RecordingAudioDevice.h"

namespace bubble_test {

class HeadlessEngine {
public:
    // frameWidth/frameHeight: framebuffer pixels; the design resolution starts equal to it.
    explicit HeadlessEngine(float frameWidth = 640, float frameHeight = 960);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    const std::string& writableDir() const { return writableDir_; } // ends in '/'
    const std::vector<std::string>& resourceRoots() const { return roots_; }
    engine::HeadlessRenderDevice& renderDevice() { return *device_; }   // owned by the director
    engine::RecordingAudioDevice& audio() { return *audio_; }           // owned by Audio

    // Steps `frames` frames of `dt` seconds each.
    void step(float dt = 1.f / 60, int frames = 1);
    // Steps frames of `dt` until `seconds` have passed (the last frame may be shorter).
    void advance(float seconds, float dt = 1.f / 60);

    // Touches at design coordinates (one finger).
    void touchDown(engine::Point at);
    void touchMove(engine::Point to);
    void touchUp(engine::Point at);
    void touchCancel(engine::Point at);
    void tap(engine::Point at); // down and up at the same place
    void pressBack();
    void pressMenu();

    // The first node with the tag in a depth-first walk below `root` (not `root` itself).
    static engine::Node* findByTag(engine::Node* root, int tag);
    // The same below the running scene; null without one.
    engine::Node* findByTag(int tag) const;

    std::vector<std::string> playedEffects() const { return audio_->playedEffects(); }

private:
    std::string writableDir_;
    std::vector<std::string> roots_;
    engine::HeadlessRenderDevice* device_ = nullptr;
    engine::RecordingAudioDevice* audio_ = nullptr;
};

} // namespace bubble_test
