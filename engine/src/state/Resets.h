#pragma once
// Resets of module-private process-wide values, called by engine::resetState() only.

namespace engine::internal {
void resetGLErrorState();   // no pending error
void resetDrawState();      // draw counter zero, line width 1
void resetParticleSeeds();  // the seed stream starts over as at launch
} // namespace engine::internal
