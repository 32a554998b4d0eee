#pragma once
// The SDL2_mixer audio device: effects as decoded chunks on mixer channels, one music stream.
// File names are resolved through FileUtils; MP3, WAV and OGG files play. A file that cannot be
// loaded plays nothing and logs one line (once per file). Pitch is not supported by the mixer
// and is ignored; pan and gain are applied per channel. Volumes are 0..1. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioDevice : public AudioDevice {
public:
    // Opens SDL's audio subsystem and the mixer (44.1 kHz stereo, 32 channels). Null, with a log
    // line, when no audio output can be opened (set SDL_AUDIODRIVER=dummy where there is none).
    static std::unique_ptr<SdlMixerAudioDevice> create();
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    bool preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override; // stops its playing instances first
    // Returns an id for stopEffect, or 0 when nothing plays (missing file, no free channel).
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

    // Length in seconds of a loaded effect's decoded sound; 0 when it is not loaded.
    double effectSeconds(const std::string& file) const;
    // The music file loaded now (full path), empty when none.
    const std::string& loadedMusic() const { return musicPath_; }

private:
    SdlMixerAudioDevice() = default;
    bool open();
    Mix_Chunk* chunkFor(const std::string& file);
    void applyChannelVolume(int channel);
    void reportMissing(const std::string& what, const std::string& file);

    struct ChannelPlay {
        unsigned id = 0;
        Mix_Chunk* chunk = nullptr;
        float gain = 1;
    };

    std::unordered_map<std::string, Mix_Chunk*> effects_; // by full path
    std::vector<ChannelPlay> channels_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::vector<std::string> reported_; // "effect:file" / "music:file" already logged
    int frequency_ = 0;
    int outputChannels_ = 0;
    unsigned short format_ = 0;
};

} // namespace engine
