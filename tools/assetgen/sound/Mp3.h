#pragma once
// MP3 encoding of synthesized sound with LAME (mono, constant bit rate). The same samples always
// give the same bytes.
#include <string>

#include "sound/Synth.h"

namespace assetgen {

// Encoded MP3 file bytes; empty when the encoder fails.
std::string encodeMp3(const Samples& samples, int kilobitsPerSecond = 96);

} // namespace assetgen
