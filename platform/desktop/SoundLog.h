#pragma once
// An audio device that passes every call on to the real one and keeps, for the state dump, the
// name of every effect played since the start and the music playing now.
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace desktop {

class SoundLog : public engine::AudioDevice {
public:
    explicit SoundLog(std::unique_ptr<engine::AudioDevice> inner);
    ~SoundLog() override;
    // The installed log, or null when none is installed.
    static SoundLog* current();

    // Effect names without the ".mp3" ending, in the order they were played.
    const std::vector<std::string>& effects() const { return effects_; }
    // The music playing (without ".mp3"), or "" when none plays.
    std::string music() const;

    bool preloadEffect(const std::string& file) override { return inner_->preloadEffect(file); }
    void unloadEffect(const std::string& file) override { inner_->unloadEffect(file); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override { inner_->stopEffect(id); }
    void stopAllEffects() override { inner_->stopAllEffects(); }
    bool isEffectPlaying(unsigned id) const override { return inner_->isEffectPlaying(id); }
    void setEffectsVolume(float volume) override { inner_->setEffectsVolume(volume); }
    float getEffectsVolume() const override { return inner_->getEffectsVolume(); }
    bool preloadBackgroundMusic(const std::string& file) override { return inner_->preloadBackgroundMusic(file); }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return inner_->isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { inner_->setBackgroundMusicVolume(volume); }
    float getBackgroundMusicVolume() const override { return inner_->getBackgroundMusicVolume(); }

private:
    std::unique_ptr<engine::AudioDevice> inner_;
    std::vector<std::string> effects_;
    std::string music_;
    bool musicPlaying_ = false;
};

} // namespace desktop
