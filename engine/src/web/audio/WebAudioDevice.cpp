/*
 * Plays effects and music through the browser's Web Audio API. The C++ side resolves and reads
 * files, cleans up the parameters and hands out effect ids; the JavaScript side keeps the audio
 * context, the decoded buffers and the playing sources in Module.webAudio. Decoding is
 * asynchronous, so a sound may be requested before its buffer exists: it is registered at once and
 * starts when the buffer is ready, unless it was stopped meanwhile. load() therefore comes before
 * each play call.
 */
#include "engine/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/FileUtils.h"
#include "engine/Log.h"

// The page side (no destructuring: the build's JavaScript optimiser mangles it): one audio context, decoded buffers by key, playing effects by id, one music.
// clang-format off
EM_JS(void, webAudioOpen, (), {
    if (Module.webAudio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = { context: Context ? new Context() : null, buffers: new Map(), effects: new Map(),
                    music: null, effectsVolume: 1, musicVolume: 1 };
    Module.webAudio = audio;
    if (!audio.context) return;
    const resume = () => { if (audio.context.state !== 'running') audio.context.resume().catch(() => {}); };
    for (const name of ['pointerdown', 'touchstart', 'keydown'])
        window.addEventListener(name, resume, { capture: true, passive: true });
    // A decoded buffer, or a promise of one (null when the browser cannot decode the file).
    audio.buffer = (key) => audio.buffers.get(key);
    audio.whenReady = (key, then) => {
        const kept = audio.buffers.get(key);
        if (kept instanceof Promise) kept.then((buffer) => { if (buffer) then(buffer); });
        else if (kept) then(kept);
    };
    audio.start = (buffer, loop, rate, pan, gain, offset) => {
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.playbackRate.value = rate;
        const volume = audio.context.createGain();
        volume.gain.value = gain;
        let last = volume;
        if (pan !== 0 && audio.context.createStereoPanner) {
            // Made only for a sound off centre, and only where the browser has this node;
            // otherwise the gain node feeds the output directly.
            const panner = audio.context.createStereoPanner();
            panner.pan.value = pan;
            volume.connect(panner);
            last = panner;
        }
        source.connect(volume);
        last.connect(audio.context.destination);
        source.start(0, offset % buffer.duration);
        return { source, volume, startedAt: audio.context.currentTime - offset };
    };
});

// Copies the bytes out of the WebAssembly heap, because decodeAudioData takes over the buffer it
// is given and the caller's bytes are gone after the call. The promise is stored straight away, so
// a second request for the key returns early and a play request can wait on it. A failed decode
// removes the entry, which lets a later call try again.
EM_JS(void, webAudioDecode, (const char* key, const unsigned char* bytes, int length), {
    const audio = Module.webAudio;
    const name = UTF8ToString(key);
    if (!audio.context || audio.buffers.has(name)) return;
    const data = new Uint8Array(length);
    data.set(HEAPU8.subarray(bytes, bytes + length));
    const pending = audio.context.decodeAudioData(data.buffer).then(
        (buffer) => { audio.buffers.set(name, buffer); return buffer; },
        () => { console.warn('audio: cannot decode ' + name); audio.buffers.delete(name); return null; });
    audio.buffers.set(name, pending);
});

// Effects with this key are stopped first. Those still waiting for the decode are taken out of the
// map too, so they do not start when it finishes.
EM_JS(void, webAudioForget, (const char* key), {
    const audio = Module.webAudio;
    const name = UTF8ToString(key);
    audio.effects.forEach((effect, id) => {
        if (effect.key !== name) return;
        if (effect.playing) effect.playing.source.stop();
        audio.effects.delete(id);
    });
    audio.buffers.delete(name);
});

// The effect enters the map before its buffer is ready, so it can be stopped while decoding.
// Comparing the object, and not just looking for the id, ties the late start and the ended handler
// to this very request. The effect keeps its own gain apart from the overall volume: gain 0.5 at
// volume 0.8 plays at 0.4.
EM_JS(void, webAudioPlayEffect, (unsigned id, const char* key, int loop, float pitch, float pan, float gain), {
    const audio = Module.webAudio;
    if (!audio.context) return;
    const effect = { key: UTF8ToString(key), gain, playing: null };
    audio.effects.set(id, effect);
    audio.whenReady(effect.key, (buffer) => {
        if (audio.effects.get(id) !== effect) return; // stopped before it was decoded
        effect.playing = audio.start(buffer, !!loop, pitch, pan, gain * audio.effectsVolume, 0);
        effect.playing.source.onended = () => { if (audio.effects.get(id) === effect) audio.effects.delete(id); };
    });
});

// An id that is not in the map, such as that of an effect that has ended, is ignored. The entry
// goes before the source stops, so the ended handler finds nothing left to remove.
EM_JS(void, webAudioStopEffect, (unsigned id), {
    const audio = Module.webAudio;
    const effect = audio.effects.get(id);
    if (!effect) return;
    audio.effects.delete(id);
    if (effect.playing) effect.playing.source.stop();
});

EM_JS(void, webAudioStopAllEffects, (), {
    const audio = Module.webAudio;
    for (const effect of audio.effects.values()) if (effect.playing) effect.playing.source.stop();
    audio.effects.clear();
});

// An effect still waiting for its decode counts as playing.
EM_JS(int, webAudioEffectPlaying, (unsigned id), { return Module.webAudio.effects.has(id) ? 1 : 0; });

// Works from each effect's own gain, so repeated changes do not add up: a gain of 0.5 gives 0.1 at
// volume 0.2 and 0.5 again at volume 1. Effects not yet started pick up the stored volume when
// they start.
EM_JS(void, webAudioEffectsVolume, (float volume), {
    const audio = Module.webAudio;
    audio.effectsVolume = volume;
    for (const effect of audio.effects.values())
        if (effect.playing) effect.playing.volume.gain.value = effect.gain * volume;
});

// There is one music at a time. Replacing audio.music also disarms the old one: its ended handler
// and any start still waiting on a decode see a different object and do nothing. Music paused
// while decoding is not started here; resuming asks for the buffer again.
EM_JS(void, webAudioPlayMusic, (const char* key, int loop), {
    const audio = Module.webAudio;
    if (audio.music && audio.music.playing) audio.music.playing.source.stop();
    audio.music = null;
    if (!audio.context) return;
    const music = { key: UTF8ToString(key), loop: !!loop, playing: null, paused: false, offset: 0 };
    audio.music = music;
    audio.whenReady(music.key, (buffer) => {
        if (audio.music !== music || music.paused) return;
        music.playing = audio.start(buffer, music.loop, 1, 0, audio.musicVolume, 0);
        music.playing.source.onended = () => { if (audio.music === music && !music.paused) audio.music = null; };
    });
});

// Cleared before the source stops, so music still being decoded finds itself replaced and stays
// silent.
EM_JS(void, webAudioStopMusic, (), {
    const audio = Module.webAudio;
    const music = audio.music;
    audio.music = null;
    if (music && music.playing) music.playing.source.stop();
});

// A Web Audio source can be started only once, so pausing throws it away and keeps the offset, and
// resuming starts a new one from there. Started at context time 10 and paused at 14, the offset is
// 4; resumed at 20, the start counts as 16, so a pause at 21 gives 5. For looped music the offset
// can exceed the length, and audio.start wraps it: 65 seconds into a 30 second loop is 5.
EM_JS(void, webAudioPauseMusic, (int pause), {
    const audio = Module.webAudio;
    const music = audio.music;
    if (!music || music.paused === !!pause) return;
    if (pause) {
        // Set even when nothing plays yet, so a decode finishing during the pause does not start
        // the music.
        music.paused = true;
        if (music.playing) {
            music.offset = audio.context.currentTime - music.playing.startedAt;
            // The ended event arrives later, perhaps after a resume, when the paused flag would no
            // longer stop this handler from clearing the music.
            music.playing.source.onended = null;
            music.playing.source.stop();
            // Resuming starts a source only when this is null.
            music.playing = null;
        }
        return;
    }
    music.paused = false;
    audio.whenReady(music.key, (buffer) => {
        if (audio.music !== music || music.paused || music.playing) return;
        music.playing = audio.start(buffer, music.loop, 1, 0, audio.musicVolume, music.offset);
        music.playing.source.onended = () => { if (audio.music === music && !music.paused) audio.music = null; };
    });
});

// Music waiting for its decode counts as playing, paused music does not.
EM_JS(int, webAudioMusicPlaying, (), {
    const music = Module.webAudio.music;
    return music && !music.paused ? 1 : 0;
});

// Music that is paused or not yet started takes the stored volume when its source starts.
EM_JS(void, webAudioMusicVolume, (float volume), {
    const audio = Module.webAudio;
    audio.musicVolume = volume;
    if (audio.music && audio.music.playing) audio.music.playing.volume.gain.value = volume;
});
// clang-format on

namespace engine {
namespace {

// std::clamp would let a NaN through, so values that are not finite become silence.
float clampedVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

} // namespace

WebAudioDevice::WebAudioDevice() { webAudioOpen(); }

// Stops the sounds but leaves the page's audio context and decoded buffers in place, where a later
// device finds them.
WebAudioDevice::~WebAudioDevice() {
    webAudioStopAllEffects();
    webAudioStopMusic();
}

// Turns a file name into the key of its buffer, reading the file and starting the decode the first
// time. True means the bytes were handed over, not that the browser could decode them. A file that
// fails is tried again at each call.
bool WebAudioDevice::load(const std::string& file, std::string& key) {
    if (auto known = loaded_.find(file); known != loaded_.end()) {
        key = known->second;
        return true;
    }
    key = FileUtils::getInstance().fullPathForFilename(file);
    bool ok = false;
    const std::string bytes = key.empty() ? std::string() : readFileBytes(key, &ok);
    if (!ok || bytes.empty()) {
        // insert() reports whether the name is new, so each file is logged once however often it
        // is asked for.
        if (unreadable_.insert(file).second) log("audio: cannot load \"%s\"", file.c_str());
        return false;
    }
    webAudioDecode(key.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    loaded_[file] = key;
    return true;
}

bool WebAudioDevice::preloadEffect(const std::string& file) {
    std::string key;
    return load(file, key);
}

// Forgetting the buffer also stops effects playing from it. A name that was not loaded is ignored.
void WebAudioDevice::unloadEffect(const std::string& file) {
    auto known = loaded_.find(file);
    if (known == loaded_.end()) return;
    webAudioForget(known->second.c_str());
    loaded_.erase(known);
}

// Returns the id for stopEffect() and isEffectPlaying(), or 0 when the file cannot be loaded.
unsigned WebAudioDevice::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string key;
    if (!load(file, key)) return 0;
    const unsigned id = nextId_++;
    // A pitch that is zero, negative or not finite plays at normal speed, and a pan that is not
    // finite plays centred.
    const float rate = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f;
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    webAudioPlayEffect(id, key.c_str(), loop ? 1 : 0, rate, side, clampedVolume(gain));
    return id;
}

void WebAudioDevice::stopEffect(unsigned id) { webAudioStopEffect(id); }

void WebAudioDevice::stopAllEffects() { webAudioStopAllEffects(); }

bool WebAudioDevice::isEffectPlaying(unsigned id) const { return webAudioEffectPlaying(id) != 0; }

void WebAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = clampedVolume(volume);
    webAudioEffectsVolume(effectsVolume_);
}

bool WebAudioDevice::preloadBackgroundMusic(const std::string& file) {
    std::string key;
    return load(file, key);
}

void WebAudioDevice::playBackgroundMusic(const std::string& file, bool loop) {
    std::string key;
    if (!load(file, key)) {
        // Music that cannot be loaded still ends the one playing, whose buffer is kept.
        stopBackgroundMusic(false);
        return;
    }
    // Remembered so that stopBackgroundMusic(true) knows which buffer to drop.
    musicKey_ = key;
    webAudioPlayMusic(key.c_str(), loop ? 1 : 0);
}

void WebAudioDevice::stopBackgroundMusic(bool release) {
    webAudioStopMusic();
    if (!release || musicKey_.empty()) return;
    webAudioForget(musicKey_.c_str());
    // Several names can resolve to one path, so every name with this key goes. One left behind
    // would make load() report a buffer that the page has forgotten.
    for (auto entry = loaded_.begin(); entry != loaded_.end();)
        entry = entry->second == musicKey_ ? loaded_.erase(entry) : std::next(entry);
    musicKey_.clear();
}

void WebAudioDevice::pauseBackgroundMusic() { webAudioPauseMusic(1); }

void WebAudioDevice::resumeBackgroundMusic() { webAudioPauseMusic(0); }

bool WebAudioDevice::isBackgroundMusicPlaying() const { return webAudioMusicPlaying() != 0; }

void WebAudioDevice::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    webAudioMusicVolume(musicVolume_);
}

} // namespace engine
