/*
 * Renders pitched voices and filtered noise into one sample buffer and then sets the level of the
 * result. addTone and addNoise add onto what the buffer already holds and lengthen it when needed,
 * so a mix is built by repeated calls. The sum may exceed full scale until a level step runs:
 * finish and setLoudness apply a single gain to the whole buffer, while limitLoudness varies its
 * gain over time.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Random.h"

namespace assetgen {

namespace {

// Negative times count as 0, so a voice with a negative start is moved to the beginning, not cut.
std::size_t sampleIndex(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); }

void ensureLength(Samples& out, std::size_t length) {
    if (out.size() < length) out.resize(length, 0.0f);
}

// Attack, optional exponential decay, release: the loudness at time t of a voice.
double envelope(double t, double duration, double attack, double release, double decay) {
    // Attack, decay and release multiply, so they can overlap. A voice shorter than its release
    // starts below full level. The `> 0` tests also avoid dividing by a zero attack or release.
    double level = 1.0;
    if (attack > 0 && t < attack) level = t / attack;
    if (decay > 0) level *= std::exp(-decay * t);
    const double untilEnd = duration - t;
    if (release > 0 && untilEnd < release) level *= std::max(0.0, untilEnd / release);
    return level;
}

double waveValue(Wave wave, double phase) {
    // Phase counts whole cycles; only the fraction selects the point on the wave.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Triangle: return 1 - 4 * std::fabs(p - 0.5);
    case Wave::Square: return std::tanh(4 * std::sin(2 * M_PI * p)) * 0.8; // softened edges
    case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

} // namespace

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void addTone(Samples& out, const Tone& tone) {
    const std::size_t first = sampleIndex(tone.start);
    const std::size_t count = sampleIndex(tone.duration);
    ensureLength(out, first + count);
    double phase = 0;
    // The pitch glides by ratio, not by difference, covering equal intervals in equal times: 220
    // to 880 Hz passes 440 halfway.
    const double ratio = tone.toHz / tone.fromHz;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = tone.fromHz * std::pow(ratio, t / tone.duration);
        if (tone.vibratoHz > 0) hz *= 1 + tone.vibratoDepth * std::sin(2 * M_PI * tone.vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the pitch changes.
        phase += hz / kSampleRate;
        const double level = envelope(t, tone.duration, tone.attack, tone.release, tone.decay);
        out[first + i] += static_cast<float>(tone.gain * level * waveValue(tone.wave, phase));
    }
}

void addNoise(Samples& out, const Noise& noise) {
    const std::size_t first = sampleIndex(noise.start);
    const std::size_t count = sampleIndex(noise.duration);
    ensureLength(out, first + count);
    Rng rng(noise.seed);
    // A state-variable band-pass filter with a gliding centre.
    double low = 0, band = 0;
    // More resonance means less damping and a narrower band: 0 gives 2.05 and 0.9 gives 0.25.
    const double damping = 2 * (1 - std::clamp(noise.resonance, 0.0, 0.98)) + 0.05;
    const double ratio = noise.toCutoffHz / noise.fromCutoffHz;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = std::min(noise.fromCutoffHz * std::pow(ratio, t / noise.duration), kSampleRate / 4.0);
        const double f = 2 * std::sin(M_PI * cutoff / kSampleRate);
        const double input = rng.range(-1, 1);
        // The order matters: `high` uses the previous `low` and `band`, and `low` then uses the
        // new `band`.
        const double high = input - low - damping * band;
        band += f * high;
        low += f * band;
        const double level = envelope(t, noise.duration, noise.attack, noise.release, noise.decay);
        out[first + i] += static_cast<float>(noise.gain * level * band);
    }
}

void finish(Samples& samples, double peak, double edgeSeconds) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0) {
        const float scale = static_cast<float>(peak / loudest);
        for (float& s : samples) s *= scale;
    }
    // Each fade covers at most half the buffer, so the two never overlap in a very short sound.
    const std::size_t edge = std::min(samples.size() / 2, sampleIndex(edgeSeconds));
    for (std::size_t i = 0; i < edge; ++i) {
        const float ramp = static_cast<float>(i) / static_cast<float>(edge);
        samples[i] *= ramp;
        samples[samples.size() - 1 - i] *= ramp;
    }
}

void limitLoudness(Samples& samples, double driveDb, double ceiling, double releaseSeconds) {
    if (samples.empty()) return;
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    // Puts the loudest sample `driveDb` above the ceiling: 10 dB makes it about 3.16 times the
    // ceiling, which the gain below must bring back.
    const double drive = std::pow(10.0, driveDb / 20) * ceiling / loudest;
    const std::size_t ahead = std::max<std::size_t>(1, sampleIndex(0.005));
    // The loudest driven level within the look-ahead window of each sample (a sliding maximum).
    std::vector<float> window(samples.size());
    std::vector<std::size_t> candidates; // indices of decreasing levels
    std::size_t head = 0;
    // Runs backwards so that the samples ahead of `i` are already queued. Each index enters and
    // leaves the queue at most once, which keeps the cost linear in the length.
    for (std::size_t i = samples.size() + ahead; i-- > 0;) {
        if (i < samples.size()) {
            const float level = std::fabs(samples[i]);
            while (candidates.size() > head && std::fabs(samples[candidates.back()]) <= level) candidates.pop_back();
            candidates.push_back(i);
        }
        while (candidates.size() > head && candidates[head] > i + ahead) ++head;
        // The head is the loudest level from `i` to `i + ahead`; it exists because `i` itself was
        // just queued.
        if (i < samples.size()) window[i] = static_cast<float>(std::fabs(samples[candidates[head]]) * drive);
    }
    // The gain closes about 63 % of its gap in `releaseSeconds`, which must be above zero.
    const double recover = 1 - std::exp(-1.0 / (releaseSeconds * kSampleRate));
    double gain = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double wanted = window[i] > ceiling ? ceiling / window[i] : 1.0;
        // Drops at once but recovers gradually. The window reports a peak 5 ms early, so the gain
        // is already down when it arrives.
        gain = wanted < gain ? wanted : gain + (wanted - gain) * recover;
        samples[i] = static_cast<float>(std::clamp(samples[i] * drive * gain, -ceiling, ceiling));
    }
}

void setLoudness(Samples& samples, double rmsDb, double ceiling) {
    double energy = 0;
    float loudest = 0;
    for (float s : samples) {
        energy += static_cast<double>(s) * s;
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silent and empty buffers leave here, before the divisions by the RMS and the peak.
    if (loudest <= 0) return;
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    // The smaller gain wins, so a sound with sharp peaks may stay below the wanted loudness in
    // order to respect the ceiling.
    const float scale = static_cast<float>(std::min(std::pow(10.0, rmsDb / 20) / rms, ceiling / loudest));
    for (float& s : samples) s *= scale;
}

// Only ever lengthens, with silence; a longer buffer is left as it is.
void padTo(Samples& samples, double seconds) { ensureLength(samples, sampleIndex(seconds)); }

} // namespace assetgen
