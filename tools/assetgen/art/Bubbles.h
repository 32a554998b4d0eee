#pragma once
// The bubbles of the board: nine colours (optionally with a colour-blind symbol each), the air,
// electric, wildcard, wood, coin and invincible kinds, and the bubble's own shadow picture.
// Every frame is 90 × 90 with the visible ball 60 across in the middle (cells are 60 apart).
#include <string>

#include "core/Colour.h"
#include "core/Picture.h"

namespace assetgen {

constexpr int kBubbleFrame = 90;
constexpr double kBubbleRadius = 30;

// The colour shown by "bubbles_<index>.png" for index 1 … 9 (index 0 is the air bubble).
Rgba bubbleColour(int index);
// "bubbles_<index>.png": 0 air, 1 … 9 the colours; with `colourBlind` the colours carry symbols.
Picture drawColourBubble(int index, bool colourBlind);
Picture drawElectricBubble();   // "bubbles_shandian.png"
Picture drawWildcardBubble();   // "bubbles_baida.png"
Picture drawWoodBubble();       // "bubbles_wood.png"
Picture drawCoinBubble();       // "bubbles_jinbi.png"
Picture drawInvincibleBubble(); // "bubbles_ko.png"
Picture drawBubbleShadow();     // "bubbleBg.png"

} // namespace assetgen
