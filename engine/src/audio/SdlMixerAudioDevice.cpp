/*
 * Plays sound effects and one piece of background music through SDL_mixer, whose functions are
 * looked up in its shared library at run time. create() returns a device only after open() has
 * succeeded, and the other methods count on that. An effect is loaded once into effects_, started
 * on a free mixer channel and noted in channels_ under the same index; stopping, volume changes
 * and playing queries find it there by its id. Music is held apart in music_ with its path, so
 * asking for the same file again does not reload it.
 */
#include "engine/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "base/SharedLibrary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Used both for the mixer's channel count and for the size of channels_, so that a mixer channel
// number is a valid index there.
constexpr int kChannels = 32;

// The mixer's functions, taken from its library when the first device opens (SharedLibrary):
// a run without sound never loads it nor the codecs it links.
#define MIXER_FUNCTIONS(F) \
    F(AllocateChannels) F(CloseAudio) F(FreeChunk) F(FreeMusic) F(HaltChannel) F(HaltMusic) \
    F(Init) F(LoadMUS) F(LoadWAV) F(OpenAudio) F(PauseMusic) F(PausedMusic) F(PlayChannel) \
    F(PlayMusic) F(Playing) F(PlayingMusic) F(QuerySpec) F(Quit) F(ResumeMusic) F(SetPanning) \
    F(Volume) F(VolumeMusic)
// Each name in the list becomes a pointer with the type of the matching Mix_ function. decltype
// only inspects the declaration, so nothing here links against the library. A newly needed
// function must be added to the list above.
struct MixerFunctions {
#define MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    MIXER_FUNCTIONS(MIXER_POINTER)
#undef MIXER_POINTER
};

// The functions, or null (logged once) when the library or one of them is missing.
const MixerFunctions* loadMixer() {
    // The static initializer runs once, even with several threads, and a failure is remembered
    // too: a missing library is not tried again. The library object is static so that the pointers
    // stay usable after this call.
    static const MixerFunctions* loaded = []() -> const MixerFunctions* {
        static const SharedLibrary library("libSDL2_mixer-2.0.so.0");
        static MixerFunctions functions;
        bool all = library.isOpen();
#define MIXER_FIND(name) all = all && library.find("Mix_" #name, functions.name);
        MIXER_FUNCTIONS(MIXER_FIND)
#undef MIXER_FIND
        return all ? &functions : nullptr;
    }();
    return loaded;
}

// Only called once a device has opened, so with the library loaded.
const MixerFunctions& mixer() { return *loadMixer(); }

// MIX_MAX_VOLUME is 128, so 0.5 gives 64, and anything above 1 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::create() {
    std::unique_ptr<SdlMixerAudioDevice> device(new SdlMixerAudioDevice());
    if (!device->open()) return nullptr;
    return device;
}

bool SdlMixerAudioDevice::open() {
    if (!loadMixer()) {
        log("audio: SDL2_mixer cannot be used");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: SDL audio unavailable: %s", SDL_GetError());
        return false;
    }
    mixer().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // On failure the steps taken so far are undone here. channels_ is still empty at this point,
    // so the destructor does not undo them a second time.
    if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer: %s", Mix_GetError());
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Asks for the values really in use, which may differ from those requested; effectSeconds
    // depends on them.
    mixer().QuerySpec(&frequency_, &format_, &outputChannels_);
    mixer().AllocateChannels(kChannels);
    // Filling this list also marks the device as open for the destructor.
    channels_.assign(kChannels, ChannelPlay{});
    mixer().VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    if (channels_.empty()) return; // never opened
    // Playback stops before the data it reads is freed, and the data is freed before the mixer
    // closes. The SDL audio subsystem goes last because the mixer runs on it.
    mixer().HaltChannel(-1);
    mixer().HaltMusic();
    if (music_) mixer().FreeMusic(music_);
    for (auto& entry : effects_) mixer().FreeChunk(entry.second);
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Remembers kind and name together, so a file asked for in every frame is logged once, while the
// same name can still be reported both as effect and as music.
void SdlMixerAudioDevice::reportMissing(const std::string& what, const std::string& file) {
    const std::string key = what + ":" + file;
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    log("audio: cannot load %s %s: %s", what.c_str(), file.c_str(), Mix_GetError());
}

// The cache key is the full path, so different names that resolve to one file share a chunk. The
// map owns the chunk and callers must not free it. A failed load is not cached, so the next
// request tries again.
Mix_Chunk* SdlMixerAudioDevice::chunkFor(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    Mix_Chunk* chunk = FileUtils::getInstance().isFileExist(path) ? mixer().LoadWAV(path.c_str()) : nullptr;
    if (!chunk) {
        reportMissing("effect", file);
        return nullptr;
    }
    effects_.emplace(path, chunk);
    return chunk;
}

bool SdlMixerAudioDevice::preloadEffect(const std::string& file) { return chunkFor(file) != nullptr; }

void SdlMixerAudioDevice::unloadEffect(const std::string& file) {
    auto found = effects_.find(FileUtils::getInstance().fullPathForFilename(file));
    if (found == effects_.end()) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Channels that use this chunk must be halted before it is freed, or the mixer would go on
        // reading released memory. Clearing the record also removes its pointer to the chunk.
        if (channels_[channel].chunk == found->second) {
            mixer().HaltChannel(channel);
            channels_[channel] = ChannelPlay{};
        }
    }
    mixer().FreeChunk(found->second);
    effects_.erase(found);
}

// Returns an id for stopEffect and isEffectPlaying, or 0 if the file does not load or all channels
// are busy. Channel -1 lets the mixer pick a free one, and a loop count of -1 repeats without end.
unsigned SdlMixerAudioDevice::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    const int channel = mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // Overwrites the record of whatever played here before, so an old id no longer matches and
    // cannot stop the new sound.
    channels_[channel] = ChannelPlay{nextId_++, chunk, std::max(gain, 0.0f)};
    // After the counter wraps, 0 is skipped because it stands for failure.
    if (nextId_ == 0) nextId_ = 1;
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f); // -1 left, 0 centre, 1 right
    // Only the side turned away from gets quieter: pan 0.5 gives left 128 and right 255, and pan 0
    // leaves both at 255.
    mixer().SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    return channels_[channel].id;
}

void SdlMixerAudioDevice::applyChannelVolume(int channel) {
    // Clamping happens after the product, so a gain above 1 can make up for a low effects volume:
    // 0.5 * 2 gives the full 128, and 0.5 * 0.5 gives 32.
    mixer().Volume(channel, mixerVolume(effectsVolume_ * channels_[channel].gain));
}

void SdlMixerAudioDevice::stopEffect(unsigned id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (id != 0 && channels_[channel].id == id) {
            mixer().HaltChannel(channel);
            channels_[channel] = ChannelPlay{};
        }
    }
}

void SdlMixerAudioDevice::stopAllEffects() {
    mixer().HaltChannel(-1);
    channels_.assign(kChannels, ChannelPlay{});
}

bool SdlMixerAudioDevice::isEffectPlaying(unsigned id) const {
    for (int channel = 0; channel < kChannels; ++channel)
        if (id != 0 && channels_[channel].id == id) return mixer().Playing(channel) != 0;
    return false;
}

void SdlMixerAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Recomputes each channel with its own gain, so sounds already playing keep their relative
    // loudness.
    for (int channel = 0; channel < kChannels; ++channel) applyChannelVolume(channel);
}

bool SdlMixerAudioDevice::preloadBackgroundMusic(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (music_ && path == musicPath_) return true;
    // The new music is loaded before the old is released, so a failed load leaves the current
    // music playing.
    Mix_Music* music = FileUtils::getInstance().isFileExist(path) ? mixer().LoadMUS(path.c_str()) : nullptr;
    if (!music) {
        reportMissing("music", file);
        return false;
    }
    // Frees the old music while music_ still points to it; after the assignment below it would be
    // lost.
    stopBackgroundMusic(true);
    music_ = music;
    musicPath_ = path;
    return true;
}

void SdlMixerAudioDevice::playBackgroundMusic(const std::string& file, bool loop) {
    if (!preloadBackgroundMusic(file)) return;
    mixer().VolumeMusic(mixerVolume(musicVolume_));
    // For music the count is the number of plays, so 1 means once; for PlayChannel it is the
    // number of repeats, where once is 0.
    if (mixer().PlayMusic(music_, loop ? -1 : 1) != 0) log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
}

// Without `release` the music stays loaded, and playing the same file again skips the load.
void SdlMixerAudioDevice::stopBackgroundMusic(bool release) {
    mixer().HaltMusic();
    if (release && music_) {
        mixer().FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlMixerAudioDevice::pauseBackgroundMusic() { mixer().PauseMusic(); }
void SdlMixerAudioDevice::resumeBackgroundMusic() { mixer().ResumeMusic(); }

bool SdlMixerAudioDevice::isBackgroundMusicPlaying() const {
    // The mixer still counts paused music as playing, hence the second test.
    return mixer().PlayingMusic() != 0 && mixer().PausedMusic() == 0;
}

void SdlMixerAudioDevice::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer().VolumeMusic(mixerVolume(musicVolume_));
}

// Knows only effects already loaded and gives 0 for others. The mixer converts a chunk to the
// output format on loading, so its byte length gives the time: at 44100 Hz, 16-bit stereo, 352800
// bytes are 2 seconds.
double SdlMixerAudioDevice::effectSeconds(const std::string& file) const {
    auto found = effects_.find(FileUtils::getInstance().fullPathForFilename(file));
    if (found == effects_.end() || frequency_ <= 0 || outputChannels_ <= 0) return 0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    return static_cast<double>(found->second->alen) / (bytesPerSample * outputChannels_ * frequency_);
}

} // namespace engine
