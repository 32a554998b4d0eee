#pragma once
// A small synthesizer for the game's sounds: mono float samples at 44.1 kHz, mixed additively.
// Every voice shapes itself with an attack and a release so nothing starts or stops with a click.
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    double start = 0;        // s from the beginning of the buffer
    double duration = 0.1;   // s, including the release
    double fromHz = 440, toHz = 440; // exponential glide from one to the other
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double attack = 0.005;   // s
    double release = 0.05;   // s, at the end of the duration
    double decay = 0;        // > 0: exponential decay rate per second (plucked and bell sounds)
    double vibratoHz = 0, vibratoDepth = 0; // depth as a fraction of the frequency
};

struct Noise {
    double start = 0, duration = 0.1;
    double gain = 0.3;
    double attack = 0.002, release = 0.05, decay = 0;
    double fromCutoffHz = 8000, toCutoffHz = 8000; // band-pass centre, gliding
    double resonance = 0.7;                        // 0 … 1: narrower band when higher
    uint64_t seed = 1;
};

// Adds a voice into `out`, growing it when the voice ends past its end.
void addTone(Samples& out, const Tone& tone);
void addNoise(Samples& out, const Noise& noise);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(int midiNote);
// Scales to the given peak and fades the first and last `edgeSeconds` to silence.
void finish(Samples& samples, double peak = 0.89, double edgeSeconds = 0.004);
// Makes a mix denser: raises it by `driveDb` and holds its peaks at `ceiling` with a gain that
// drops ahead of each peak (a 5 ms look-ahead) and recovers over `releaseSeconds`, so loud
// moments are turned down smoothly instead of clipped. Louder on average, same peak.
void limitLoudness(Samples& samples, double driveDb, double ceiling, double releaseSeconds);
// Scales to an average loudness of `rmsDb` dB of full scale (RMS over the whole buffer), but no
// further than puts the loudest sample at `ceiling`.
void setLoudness(Samples& samples, double rmsDb, double ceiling = 0.89);
// Pads with silence to at least `seconds`.
void padTo(Samples& samples, double seconds);

} // namespace assetgen
