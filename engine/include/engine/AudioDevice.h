#pragma once
// The audio interface (effects, background music, volumes) and the Audio facade holding the
// installed device. File names are resource names; volumes are 0..1. Main thread only.
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice();

    virtual bool preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // pitch 1 = unchanged, pan -1 (left) .. 1 (right), gain 0..1. Returns an id for stopEffect,
    // 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual bool preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // release = also unload the music file.
    virtual void stopBackgroundMusic(bool release) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
};

// Process-wide access to the installed audio device. Until a device is installed, a recording
// device (which plays nothing) stands in.
class Audio {
public:
    static AudioDevice& device();
    // Installs a device (null restores a fresh recording device); returns the one it replaced.
    static std::unique_ptr<AudioDevice> install(std::unique_ptr<AudioDevice> device);
};

} // namespace engine
