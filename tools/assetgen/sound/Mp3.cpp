/*
 * Turns a buffer of mono float samples into MP3 bytes held in memory, using one LAME encoder per
 * call. Settings come first, then the samples, then a flush of what the encoder still holds, and
 * last the tag frame is patched into the start. A failure on the way returns an empty string, and
 * the smart pointer closes the encoder on every path.
 */
#include "sound/Mp3.h"

#include <lame/lame.h>
#include <memory>
#include <vector>

namespace assetgen {

std::string encodeMp3(const Samples& samples, int kilobitsPerSecond) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) return {};
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), 2);
    // The LAME tag records the encoder delay and padding, so players can loop without a gap.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // This call applies the settings above, so it must follow them and precede encoding.
    if (lame_init_params(lame.get()) < 0) return {};

    std::string bytes;
    // LAME's worst case is 1.25 bytes per sample plus 7200; the rest is spare. One second, 44100
    // samples, gives 55125 + 7200 + 8192 = 70517 bytes.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200 + 8192);
    const int written = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(),
                                                      static_cast<int>(samples.size()), buffer.data(),
                                                      static_cast<int>(buffer.size()));
    if (written < 0) return {};
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    // The buffer can be reused because its first contents are already appended.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) return {};
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));
    // Rewrite the first frame with the finished LAME tag.
    std::vector<unsigned char> tag(2880);
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= bytes.size()) bytes.replace(0, tagSize, reinterpret_cast<const char*>(tag.data()), tagSize);
    return bytes;
}

} // namespace assetgen
