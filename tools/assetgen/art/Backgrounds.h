#pragma once
// Full-screen night scenes, 640 × 1136 (they cover every height from 960 to 1136 when centred):
// five worlds and the endless mode's deep space.
#include "core/Picture.h"

namespace assetgen {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 1136;

// World 1 … 5: Blue Whirlpool, Purple Storm, Green Rock, Golden Sands, Magic Sky.
Picture drawWorldBackground(int world);
Picture drawEndlessBackground();
// The sky shared by the splash and the menus: a starry night gradient.
Picture drawMenuSky();

} // namespace assetgen
