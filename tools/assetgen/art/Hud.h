#pragma once
// The game screen's furniture: bars, lines, the launcher arrow, badges and the coin.
#include "core/Picture.h"

namespace assetgen {

Picture drawBottomBar();       // "bg_bottom.png", 640 × 220, anchored at the bottom left: console, launcher, slots, counter
Picture drawTopBar();          // "bg_top_ip5.png", 640 × 72, anchored at the top left
Picture drawCeilingLine();     // "bgMoveDownLine.png", 640 × 18: the bar the board hangs from
Picture drawDangerLine();      // "danger_line.png", 640 × 14
Picture drawLauncherArrow();   // "guangshu.png", 70 × 210, white so the game can tint it; base at the bottom
Picture drawNumberBadge();     // "bg_number.png", 74 × 74: behind the shots-left count
Picture drawCeilingIcon();     // "ico_ceiling.png", 64 × 40: what the count counts (the ceiling coming down)
Picture drawCooldownMask();    // "maskTime.png", 84 × 84: the aim-line cooldown disc and the prop hint
Picture drawAimButton(int frame); // "btnAim%d.png", 110 × 110, frames 0 and 1 pulse
Picture drawCoinIcon(int size);   // "icoCoin.png" (44)
Picture drawTransparent(int w, int h); // "trans.png": an invisible touch area
Picture drawAimDot();          // "xuxian.png", 16 × 16 white dot (tinted by the game)
Picture drawAimLinePrize();    // "line.png", 100 × 100: the aim-line prize
Picture drawCoinPile(int size); // "coinSpin%d.png" 1 … 3: a few, a stack, a heap

} // namespace assetgen
