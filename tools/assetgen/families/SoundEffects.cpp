// Every sound effect the game plays by name, synthesized: chirps, envelopes, noise bursts and
// chords, each short and distinct, written as "<name>.mp3" under "sound".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Generator.h"
#include "core/Files.h"
#include "sound/Mp3.h"
#include "sound/Synth.h"

namespace assetgen {
namespace {

// A plucked or bell-like note.
Tone bell(double start, int note, double duration, double gain = 0.4, Wave wave = Wave::Sine) {
    Tone t;
    t.start = start;
    t.duration = duration;
    t.fromHz = t.toHz = noteHz(note);
    t.wave = wave;
    t.gain = gain;
    // Ties the fade to the length: by its end any note has fallen to e^-4, about 2 % of its gain,
    // whether it lasts 0.2 s or 0.8 s.
    t.decay = 4.0 / duration;
    // At most a third of the note is release, so very short notes keep a body: 0.3 s gets the full
    // 0.05 s, 0.09 s gets 0.03 s.
    t.release = std::min(0.05, duration / 3);
    return t;
}

// A voice that slides from one pitch to another; equal pitches give a steady tone. `fromHz` must
// not be zero, because addTone divides by it. No decay is set here, so callers wanting vibrato or
// a softer attack change the returned Tone before adding it.
Tone glide(double start, double duration, double fromHz, double toHz, Wave wave, double gain) {
    Tone t;
    t.start = start;
    t.duration = duration;
    t.fromHz = fromHz;
    t.toHz = toHz;
    t.wave = wave;
    t.gain = gain;
    t.release = std::min(0.06, duration / 3);
    return t;
}

// Filtered noise whose band centre slides from `fromHz` to `toHz`. The seed fixes the random
// sequence, so a recipe gives the same noise on every run. `fromHz` must not be zero here either,
// as addNoise divides by it.
Noise burst(double start, double duration, double fromHz, double toHz, double gain, uint64_t seed, double decay = 0) {
    Noise n;
    n.start = start;
    n.duration = duration;
    n.fromCutoffHz = fromHz;
    n.toCutoffHz = toHz;
    n.gain = gain;
    n.seed = seed;
    n.decay = decay;
    n.release = std::min(0.05, duration / 3);
    return n;
}

// Notes of a jingle, one after the other.
void arpeggio(Samples& s, double start, const std::vector<int>& notes, double step, double length, double gain,
              Wave wave = Wave::Sine) {
    // `length` may exceed `step`, and then the notes ring over each other. With four notes, step
    // 0.06 and length 0.3, the last starts at 0.18 s and the jingle ends at 0.48 s.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        addTone(s, bell(start + step * static_cast<double>(i), notes[i], length, gain, wave));
        // A quiet sine an octave up brightens each note: a quarter of the gain and 60 % of the
        // length, whatever wave the main note uses.
        addTone(s, bell(start + step * static_cast<double>(i), notes[i] + 12, length * 0.6, gain * 0.25));
    }
}

// Three layers over the same time: a wobbling saw, a square an octave below it and a noise band
// above. For 140 to 70 Hz the square runs from 70 to 35 Hz and the noise centre from 420 to 140
// Hz.
void growl(Samples& s, double duration, double fromHz, double toHz, double wobbleHz, uint64_t seed) {
    Tone voice = glide(0, duration, fromHz, toHz, Wave::Saw, 0.45);
    // The vibrato swings the pitch 12 % either way, `wobbleHz` times a second; only the saw has
    // it, so the square below stays steady.
    voice.vibratoHz = wobbleHz;
    voice.vibratoDepth = 0.12;
    voice.attack = 0.03;
    addTone(s, voice);
    Tone under = glide(0, duration, fromHz / 2, toHz / 2, Wave::Square, 0.3);
    under.attack = 0.03;
    addTone(s, under);
    addNoise(s, burst(0, duration, fromHz * 3, toHz * 2, 0.35, seed));
}

using Recipe = std::function<void(Samples&)>;

// Pairs each file name, without its extension, with the function that draws the sound. A recipe
// gets an empty buffer, which addTone and addNoise lengthen as needed. Gains matter only relative
// to each other within one recipe, because generateSoundEffects sets the final level afterwards.
std::vector<std::pair<std::string, Recipe>> recipes() {
    return {
        {"boss_largeskill", [](Samples& s) { growl(s, 0.8, 140, 70, 9, 11); addNoise(s, burst(0.1, 0.6, 300, 1800, 0.3, 12)); }},
        {"boss_smallskill", [](Samples& s) { growl(s, 0.4, 240, 150, 14, 13); }},
        {"bubble_air_collide", [](Samples& s) {
             addNoise(s, burst(0, 0.35, 600, 3000, 0.7, 21));
             addTone(s, glide(0, 0.12, 500, 900, Wave::Sine, 0.3));
         }},
        {"bubble_dis", [](Samples& s) {
             addTone(s, glide(0, 0.09, 1100, 380, Wave::Sine, 0.7));
             addNoise(s, burst(0, 0.03, 5000, 3000, 0.4, 31));
         }},
        {"bubble_no_dis", [](Samples& s) { addTone(s, glide(0, 0.14, 240, 150, Wave::Triangle, 0.7)); }},
        {"bubble_shoot", [](Samples& s) {
             addNoise(s, burst(0, 0.2, 800, 4000, 0.6, 41));
             addTone(s, glide(0, 0.18, 320, 960, Wave::Sine, 0.35));
         }},
        {"bubble_swipe", [](Samples& s) { addNoise(s, burst(0, 0.16, 3000, 900, 0.8, 51)); }},
        {"bomb_explode", [](Samples& s) {
             // The last argument is the decay: the blast falls to about 2 % over its one second,
             // while the low tone below it holds its level until its release.
             addNoise(s, burst(0, 1.0, 1200, 120, 1.0, 61, 4));
             addTone(s, glide(0, 0.8, 90, 40, Wave::Sine, 0.7));
         }},
        {"button_click", [](Samples& s) {
             addTone(s, glide(0, 0.035, 1600, 1400, Wave::Sine, 0.6));
             addTone(s, glide(0, 0.02, 3200, 3000, Wave::Sine, 0.2));
         }},
        {"coins", [](Samples& s) {
             addTone(s, bell(0, 88, 0.22, 0.4, Wave::Square));
             addTone(s, bell(0.07, 93, 0.28, 0.4, Wave::Square));
         }},
        {"dead", [](Samples& s) {
             Tone fall = glide(0, 0.7, 640, 80, Wave::Square, 0.45);
             fall.vibratoHz = 12;
             fall.vibratoDepth = 0.06;
             addTone(s, fall);
             // Starts at 0.3 s and lasts 0.4 s, so the noise ends together with the falling voice
             // at 0.7 s.
             addNoise(s, burst(0.3, 0.4, 800, 200, 0.4, 71));
         }},
        {"ele", [](Samples& s) {
             // Eight zaps, each overlapping the next by 5 ms. The start pitch cycles through 900,
             // 1400 and 1900 Hz while the end alternates between 300 and 1000 Hz, so neighbours
             // differ: step 2 falls from 1900 to 300, step 3 rises from 900 to 1000.
             for (int i = 0; i < 8; ++i)
                 addTone(s, glide(i * 0.045, 0.05, 900 + (i % 3) * 500, 300 + (i % 2) * 700, Wave::Square, 0.3));
             addNoise(s, burst(0, 0.42, 6000, 2500, 0.45, 81));
         }},
        {"fail", [](Samples& s) {
             // Four notes falling by semitones. The first three last 0.3 s and slightly overlap;
             // the last is held for 0.7 s and sags 3 %, about half a semitone.
             const int notes[] = {67, 66, 65, 64};
             for (int i = 0; i < 4; ++i) {
                 Tone t = glide(i * 0.28, i == 3 ? 0.7 : 0.3, noteHz(notes[i]), noteHz(notes[i]) * (i == 3 ? 0.97 : 1),
                                Wave::Saw, 0.3);
                 // A rate of 0 switches vibrato off in addTone, so the depth below affects only
                 // the last note.
                 t.vibratoHz = i == 3 ? 5 : 0;
                 t.vibratoDepth = 0.015;
                 t.attack = 0.02;
                 addTone(s, t);
             }
         }},
        {"get_money", [](Samples& s) { arpeggio(s, 0, {84, 88, 91, 96}, 0.06, 0.3, 0.4); }},
        {"go", [](Samples& s) {
             // All four notes start together as a chord, and the glide then rises a fifth from the
             // chord's top note.
             for (int note : {60, 64, 67, 72}) addTone(s, bell(0, note, 0.55, 0.22, Wave::Triangle));
             addTone(s, glide(0, 0.3, noteHz(72), noteHz(79), Wave::Sine, 0.3));
         }},
        {"ready", [](Samples& s) {
             addTone(s, bell(0, 67, 0.3, 0.45, Wave::Triangle));
             addTone(s, bell(0.22, 72, 0.4, 0.45, Wave::Triangle));
         }},
        {"hot1", [](Samples& s) { arpeggio(s, 0, {72, 76}, 0.07, 0.25, 0.4); }},
        {"hot2", [](Samples& s) { arpeggio(s, 0, {74, 78, 81}, 0.065, 0.28, 0.4); }},
        {"hot3", [](Samples& s) { arpeggio(s, 0, {76, 80, 83, 88}, 0.06, 0.3, 0.4); }},
        {"hot4", [](Samples& s) {
             arpeggio(s, 0, {79, 83, 86, 91, 95}, 0.055, 0.32, 0.4);
             addNoise(s, burst(0.2, 0.3, 9000, 12000, 0.15, 91));
         }},
        {"hurt", [](Samples& s) {
             addTone(s, glide(0, 0.2, 200, 130, Wave::Square, 0.5));
             addNoise(s, burst(0, 0.1, 2000, 600, 0.4, 101));
         }},
        {"load_launch", [](Samples& s) {
             addTone(s, glide(0, 0.03, 900, 800, Wave::Triangle, 0.5));
             // The second click and the noise both start at 0.06 s so that they are heard as one.
             addTone(s, glide(0.06, 0.04, 1300, 1200, Wave::Triangle, 0.5));
             addNoise(s, burst(0.06, 0.03, 4000, 4000, 0.2, 111));
         }},
        {"money_receive", [](Samples& s) {
             const int notes[] = {88, 91, 93, 96, 91, 96, 100};
             // The bound must match the length of `notes`. Starts are 0.07 s apart and notes last
             // 0.3 s, so several ring at once and the sound ends at 0.72 s.
             for (int i = 0; i < 7; ++i) addTone(s, bell(i * 0.07, notes[i], 0.3, 0.32, Wave::Square));
         }},
        {"monster1", [](Samples& s) { growl(s, 0.6, 95, 130, 7, 121); }},
        {"monster2", [](Samples& s) {
             Tone gibber = glide(0, 0.5, 320, 260, Wave::Square, 0.45);
             // A fast, wide vibrato, 22 swings a second of 20 % each way, breaks the tone into a
             // chatter.
             gibber.vibratoHz = 22;
             gibber.vibratoDepth = 0.2;
             addTone(s, gibber);
         }},
        {"movedown", [](Samples& s) {
             addTone(s, glide(0, 0.55, 160, 70, Wave::Triangle, 0.6));
             addNoise(s, burst(0, 0.5, 400, 150, 0.45, 131));
         }},
        {"nocoins", [](Samples& s) {
             // Two steady tones about two semitones apart, with a 0.04 s gap between them.
             addTone(s, glide(0, 0.13, 196, 196, Wave::Square, 0.45));
             addTone(s, glide(0.17, 0.16, 175, 175, Wave::Square, 0.45));
         }},
        {"spingo", [](Samples& s) {
             // Ten 20 ms ticks, one every 50 ms; the last ends at 0.47 s, inside the noise that
             // runs under them.
             for (int i = 0; i < 10; ++i) addTone(s, glide(i * 0.05, 0.02, 2200, 2000, Wave::Triangle, 0.4));
             addNoise(s, burst(0, 0.5, 1500, 4000, 0.2, 141));
         }},
        {"spinstart", [](Samples& s) {
             addTone(s, glide(0, 0.5, 220, 880, Wave::Triangle, 0.45));
             addNoise(s, burst(0, 0.5, 800, 5000, 0.25, 151));
         }},
        {"spinlose", [](Samples& s) {
             for (int i = 0; i < 2; ++i) {
                 // The first note bends from 62 to 61, the second from 60 to 58, so the second
                 // drops further as well as lasting longer.
                 Tone wah = glide(i * 0.3, i == 0 ? 0.28 : 0.5, noteHz(62 - i * 2), noteHz(61 - i * 3), Wave::Saw, 0.35);
                 wah.attack = 0.03;
                 addTone(s, wah);
             }
         }},
        {"spinwin1", [](Samples& s) { arpeggio(s, 0, {72, 76, 79}, 0.1, 0.4, 0.4, Wave::Triangle); }},
        {"spinwin2", [](Samples& s) {
             arpeggio(s, 0, {72, 76, 79}, 0.09, 0.3, 0.35, Wave::Triangle);
             // The chord enters at 0.3 s, while the arpeggio's last note, started at 0.18 s, is
             // still ringing.
             for (int note : {72, 76, 79, 84}) addTone(s, bell(0.3, note, 0.8, 0.22, Wave::Triangle));
         }},
        {"star1", [](Samples& s) { addTone(s, bell(0, 88, 0.6, 0.5)); addTone(s, bell(0, 100, 0.4, 0.15)); }},
        {"star2", [](Samples& s) { addTone(s, bell(0, 91, 0.65, 0.5)); addTone(s, bell(0, 103, 0.45, 0.15)); }},
        {"star3", [](Samples& s) {
             addTone(s, bell(0, 96, 0.8, 0.5));
             // A faint partial an octave above the main note, as in star1 and star2, but shorter
             // so the tone mellows as it fades.
             addTone(s, bell(0, 108, 0.5, 0.15));
             addNoise(s, burst(0, 0.6, 9000, 12000, 0.12, 161));
         }},
        {"tonado", [](Samples& s) {
             Noise swirl = burst(0, 0.8, 500, 3500, 0.8, 171);
             // Lowers the filter's damping to 0.25, which narrows the band and lets the sweep be
             // heard as a pitch.
             swirl.resonance = 0.9;
             addNoise(s, swirl);
             Tone warble = glide(0, 0.8, 300, 700, Wave::Sine, 0.2);
             warble.vibratoHz = 8;
             warble.vibratoDepth = 0.15;
             addTone(s, warble);
         }},
    };
}

// Every effect plays at one average loudness, set so that the music, at its slider's first
// position (10, about 34 dB down through the volume curve), sits some 14 dB under the effects at
// theirs (50, about 8 dB down): the music carries under the game's sounds instead of vanishing.
constexpr double kEffectRmsDb = -23;

bool generateSoundEffects(const std::string& outRoot) {
    bool ok = true;
    // Synthesis and encoding run for every recipe even after a failure; only the later writes are
    // skipped.
    for (const auto& [name, recipe] : recipes()) {
        Samples samples;
        recipe(samples);
        // The edges are faded before the loudness is measured, so the measured level includes the
        // fades. setLoudness then applies one gain to everything, which leaves the zero ends at
        // zero and replaces the peak level set here.
        finish(samples);
        setLoudness(samples, kEffectRmsDb);
        const std::string mp3 = encodeMp3(samples);
        // An empty result means the encoder failed, so it counts as an error and no empty file is
        // written.
        ok = ok && !mp3.empty() && writeFile(resourcePath(outRoot, "sound", name + ".mp3"), mp3);
    }
    return ok;
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("sound-effects", assetgen::generateSoundEffects);
