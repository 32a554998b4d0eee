#pragma once
// What the won and the lost dialog share: the game layer they act on, their slide out, and
// the interstitial they ask for when they open.
#include <functional>

#include "engine/Node.h"

class GamePlayLayer;

namespace layers {

// Moves `dialog` left by the visible width over 0.2 s, then calls `done`.
void slideOut(engine::Node* dialog, std::function<void()> done);
// An interstitial with a `percent` chance: AdsMogo in Chinese, AdMob otherwise.
void requestInterstitial(int percent);

} // namespace layers
