// The background music "bggame": 16 bars at 120 beats a minute (32 s), looped by the game. Every
// voice ends inside the loop and the edges fade over 40 ms, so the loop point does not click.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "core/Files.h"
#include "core/Random.h"
#include "sound/Mp3.h"
#include "sound/Synth.h"

namespace assetgen {
namespace {

constexpr double kBeat = 0.5;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr double kLength = kBars * kBar;
constexpr double kMusicDriveDb = 10; // how much louder the limiter makes the mix on average

struct Chord {
    int root;              // MIDI note of the root, octave 4
    std::vector<int> tones; // chord tones, octave 4
};

// One chord per bar, so the list needs at least kBars entries: generateMusic indexes it by bar
// without a check.
std::vector<Chord> progression() {
    const Chord c{60, {60, 64, 67}}, am{57, {57, 60, 64}}, f{53, {53, 57, 60}}, g{55, {55, 59, 62}}, em{52, {52, 55, 59}};
    return {c, am, f, g, c, am, f, g, f, g, em, am, f, g, c, c};
}

// Keeps a voice inside the loop, ending a little before the end so the tail is silent.
void addInside(Samples& out, Tone tone) {
    // Nothing may sound past 31.97 s. The last pluck starts at 31.75 s and is cut from 0.45 s to
    // 0.22 s; a start beyond the limit gives a negative duration, which the next test drops.
    tone.duration = std::min(tone.duration, kLength - 0.03 - tone.start);
    if (tone.duration > 0.02) addTone(out, tone);
}

void addBassAndPad(Samples& out, const Chord& chord, double barStart) {
    for (int beat : {0, 2}) {
        Tone bass;
        bass.start = barStart + beat * kBeat;
        bass.duration = kBeat * 1.8;
        // Two octaves below the root: C at 60 plays as 36.
        bass.fromHz = bass.toHz = noteHz(chord.root - 24);
        bass.wave = Wave::Triangle;
        bass.gain = 0.32;
        bass.decay = 1.5;
        bass.release = 0.08;
        addInside(out, bass);
    }
    for (int note : chord.tones) {
        Tone pad;
        pad.start = barStart;
        pad.duration = kBar;
        pad.fromHz = pad.toHz = noteHz(note);
        pad.gain = 0.06;
        pad.attack = 0.3;
        pad.release = 0.4;
        pad.vibratoHz = 4.5;
        pad.vibratoDepth = 0.003;
        addInside(out, pad);
    }
}

void addArpeggio(Samples& out, const Chord& chord, double barStart) {
    for (int step = 0; step < 8; ++step) {
        // With three tones the index wraps out of step with the octave jump at step 4, so a C
        // chord runs 60, 64, 67, 60, 76, 79, 72, 76.
        const int note = chord.tones[static_cast<std::size_t>(step) % chord.tones.size()] + (step >= 4 ? 12 : 0);
        Tone pluck;
        pluck.start = barStart + step * kBeat / 2;
        pluck.duration = kBeat * 0.9;
        pluck.fromHz = pluck.toHz = noteHz(note);
        pluck.wave = Wave::Triangle;
        pluck.gain = 0.07;
        pluck.decay = 7;
        pluck.release = 0.05;
        addInside(out, pluck);
    }
}

void addMelody(Samples& out, const Chord& chord, double barStart, int bar, Rng& rng) {
    static const int pentatonic[] = {72, 74, 76, 79, 81, 84};
    // Bars 8 … 11 rest the melody for a breath; the last bar holds the home note.
    if (bar >= 8 && bar < 10) return;
    if (bar == kBars - 1) {
        Tone home;
        home.start = barStart;
        home.duration = kBar * 0.85;
        home.fromHz = home.toHz = noteHz(72);
        home.gain = 0.16;
        home.decay = 1.2;
        home.release = 0.3;
        addInside(out, home);
        return;
    }
    // A half-beat length can leave t at 1.75, and a full beat from there rings into the next bar,
    // which still starts its own melody on the bar line.
    double t = 0;
    while (t < kBar - 0.01) {
        const double length = rng.uniform() < 0.6 ? kBeat : kBeat / 2;
        // Strong beats take a chord tone an octave up, the others a pentatonic neighbour.
        const bool strong = std::fmod(t, 2 * kBeat) < 0.01;
        // Strong means t is 0 or 1 s. A full beat from 0.75 s skips to 1.25 s, so a bar may have
        // just one strong note.
        const int note = strong ? chord.tones[rng.next() % chord.tones.size()] + 12
                                : pentatonic[rng.next() % (sizeof(pentatonic) / sizeof(pentatonic[0]))];
        Tone voice;
        voice.start = barStart + t;
        voice.duration = length * 0.95;
        voice.fromHz = voice.toHz = noteHz(note);
        voice.gain = 0.14;
        voice.decay = 3;
        voice.release = 0.04;
        voice.vibratoHz = 5;
        voice.vibratoDepth = 0.004;
        addInside(out, voice);
        Tone sparkle = voice;
        sparkle.fromHz = sparkle.toHz = noteHz(note + 12);
        sparkle.gain = 0.03;
        addInside(out, sparkle);
        t += length;
    }
}

void addDrums(Samples& out, double barStart, int bar) {
    for (int step = 0; step < 8; ++step) {
        Noise hat;
        hat.start = barStart + step * kBeat / 2;
        hat.duration = 0.05;
        hat.fromCutoffHz = hat.toCutoffHz = 9000;
        hat.gain = step % 2 ? 0.05 : 0.08;
        hat.release = 0.03;
        // A different seed for each hat, 1 to 128 over the loop, keeps the noise from repeating
        // exactly.
        hat.seed = static_cast<uint64_t>(bar * 8 + step + 1);
        // addInside takes only tones, so the hat has its own end test and is left out whole
        // instead of shortened.
        if (hat.start + hat.duration < kLength - 0.03) addNoise(out, hat);
    }
    for (int beat : {0, 2}) {
        Tone kick;
        kick.start = barStart + beat * kBeat;
        kick.duration = 0.18;
        kick.fromHz = 130;
        kick.toHz = 45;
        kick.gain = 0.35;
        kick.release = 0.06;
        addInside(out, kick);
    }
}

bool generateMusic(const std::string& outRoot) {
    Samples music;
    padTo(music, kLength);
    Rng rng(2024);
    const std::vector<Chord> chords = progression();
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = bar * kBar;
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        addBassAndPad(music, chord, start);
        addArpeggio(music, chord, start);
        addMelody(music, chord, start, bar, rng);
        addDrums(music, start, bar);
    }
    music.resize(static_cast<std::size_t>(kLength * kSampleRate));
    // The player's music slider starts far below the effects' one (10 against 50, a quarter of
    // the effects' gain through the volume curve and less): the mix is made as dense as it
    // can be without sounding squashed, so the music still carries at that level.
    limitLoudness(music, kMusicDriveDb, 0.89, 0.08);
    finish(music, 0.89, 0.04);
    const std::string mp3 = encodeMp3(music, 128);
    return !mp3.empty() && writeFile(resourcePath(outRoot, "sound", "bggame.mp3"), mp3);
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("music", assetgen::generateMusic);
