#pragma once
// Particle textures, white or pale so the particle colours tint them.
#include "core/Picture.h"

namespace assetgen {

Picture drawFireParticle();   // "particlefire.png", 32 × 32 soft glow
Picture drawBubbleParticle(); // "particle_bubble.png", 32 × 32 small bubble
Picture drawWinStar();        // "star_win_pr.png", 48 × 48 golden star

} // namespace assetgen
