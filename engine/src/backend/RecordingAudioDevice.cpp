/*
 * Acts as an audio device that plays nothing: it logs calls in order and simulates just enough
 * playback state to answer queries. The methods that change something append an entry through
 * record() and then fill in the fields that matter to them. Effects are tracked as a list of
 * playing ids, music as a file name with a playing and a paused flag that are not both set by
 * these methods.
 */
#include "engine/RecordingAudioDevice.h"

#include <algorithm>

namespace engine {

// The returned reference points into calls_, so callers finish filling it in before they record
// another call.
AudioCall& RecordingAudioDevice::record(const std::string& name, const std::string& file) {
    AudioCall call;
    call.name = name;
    call.file = file;
    calls_.push_back(call);
    return calls_.back();
}

bool RecordingAudioDevice::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    return true;
}

void RecordingAudioDevice::unloadEffect(const std::string& file) { record("unloadEffect", file); }

unsigned RecordingAudioDevice::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record("playEffect", file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = nextId_++;
    // Effects have no length here: even one that does not loop counts as playing until stopEffect
    // or stopAllEffects removes its id.
    playing_.push_back(call.id);
    return call.id;
}

void RecordingAudioDevice::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    playing_.erase(std::remove(playing_.begin(), playing_.end(), id), playing_.end());
}

void RecordingAudioDevice::stopAllEffects() {
    record("stopAllEffects");
    playing_.clear();
}

bool RecordingAudioDevice::isEffectPlaying(unsigned id) const {
    return std::find(playing_.begin(), playing_.end(), id) != playing_.end();
}

void RecordingAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    // The log keeps the volume as requested while the state keeps the clamped one: 1.5 is logged
    // as 1.5 but stored as 1.
    record("setEffectsVolume").volume = volume;
}

bool RecordingAudioDevice::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    return true;
}

void RecordingAudioDevice::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file).loop = loop;
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioDevice::stopBackgroundMusic(bool release) {
    record("stopBackgroundMusic").release = release;
    musicPlaying_ = false;
    musicPaused_ = false;
    if (release) music_.clear();
}

void RecordingAudioDevice::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Keeps an earlier pause: on a second pause in a row musicPlaying_ is already false, and
    // copying it alone would make the music impossible to resume.
    musicPaused_ = musicPaused_ || musicPlaying_;
    musicPlaying_ = false;
}

void RecordingAudioDevice::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    // As the mixer does: only music interrupted by a pause goes on; stopped music stays quiet.
    musicPlaying_ = musicPlaying_ || musicPaused_;
    musicPaused_ = false;
}

bool RecordingAudioDevice::isBackgroundMusicPlaying() const { return musicPlaying_; }

void RecordingAudioDevice::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    record("setBackgroundMusicVolume").volume = volume;
}

std::vector<std::string> RecordingAudioDevice::playedEffects() const {
    std::vector<std::string> files;
    for (const AudioCall& call : calls_)
        if (call.name == "playEffect") files.push_back(call.file);
    return files;
}

} // namespace engine
