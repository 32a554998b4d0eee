#pragma once
// The audio device of a browser: effects and music through Web Audio, the files (MP3) decoded
// by the browser (decodeAudioData) once and kept by name. File names are resolved through
// FileUtils; a file that cannot be read plays nothing and logs one line (once per file). A
// sound asked for while its file is still being decoded starts when it is ready. Browsers let
// sound start only after a user gesture: the audio context is resumed on the page's first
// pointer, touch or key press. Volumes are 0..1 gains. Main thread only.
#include <set>
#include <string>
#include <unordered_map>

#include "engine/AudioDevice.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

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

private:
    // Hands the file's bytes to the browser to decode under its resolved path; false when it
    // cannot be read. The key it is kept under is written to `key`.
    bool load(const std::string& file, std::string& key);
    std::unordered_map<std::string, std::string> loaded_; // file name -> key, handed to the browser
    std::set<std::string> unreadable_; // logged once each
    std::string musicKey_;
    float effectsVolume_ = 1, musicVolume_ = 1;
    unsigned nextId_ = 1;
};

} // namespace engine
