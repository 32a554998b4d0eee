#pragma once
// An audio device that plays nothing and records every call with its arguments, in order, and
// the volumes. Effects "play" until stopped (the device has no clock).
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace engine {

struct AudioCall {
    std::string name;   // the method, e.g. "playEffect"
    std::string file;   // the file argument, when there is one
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 0;   // for the volume setters
    unsigned id = 0;    // the id returned or passed
    bool release = false;
};

class RecordingAudioDevice : public AudioDevice {
public:
    bool preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    bool preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // Files of the playEffect calls, in order.
    std::vector<std::string> playedEffects() const;
    const std::string& currentMusic() const { return music_; } // empty when none loaded
    void clear() { calls_.clear(); }

private:
    AudioCall& record(const std::string& name, const std::string& file = std::string());

    std::vector<AudioCall> calls_;
    std::vector<unsigned> playing_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1, musicVolume_ = 1;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false; // paused while playing; resume goes on from here
};

} // namespace engine
