#pragma once
// The two boss monsters and their frames (90 × 90 like the bubbles): "boss1_%d.png" and
// "boss2_%d.png" (idle, 2 frames), "boss10%d.png" and "boss20%d.png" (the skill, 6 frames),
// "bossLight%d.png" (the flash around a boss casting its skill, 4 frames).
#include "core/Picture.h"

namespace assetgen {

// boss 1 or 2; idle frame 0 (eyes open) or 1 (blink).
Picture drawBossIdle(int boss, int frame);
// boss 1 or 2; skill frame 0 … 5 (frame 0 is the resting face).
Picture drawBossSkill(int boss, int frame);
// frame 0 … 3 of the growing, fading flash.
Picture drawBossLight(int frame);

} // namespace assetgen
