#pragma once
// The lucky wheel. Segment k (1 … 12) spans 30(k − 1) … 30k degrees clockwise from the top of
// the unrotated picture, so turning the wheel clockwise by 15 − 30k degrees brings its middle
// under the pointer at 12 o'clock.
#include <string>

#include "core/Picture.h"
#include "core/Text.h"

namespace assetgen {

constexpr int kWheelSize = 520;

// The wheel with every segment's prize picture and amount.
Picture drawWheel();
// The pointer standing over the wheel's top, tip down (70 × 100).
Picture drawWheelPointer();
// The spin button in the middle (150 × 150), idle with the language's word on it.
Picture drawSpinButton(const std::string& word, Language language);
// The spin button while the wheel turns (no word: the prize is shown on it).
Picture drawSpinButtonRunning();
// The rim of bulbs round the wheel (560 × 560), lit on alternate bulbs.
Picture drawWheelLights(bool oddBulbs);
// The glow over the winning segment (200 × 260).
Picture drawWinLight();

} // namespace assetgen
