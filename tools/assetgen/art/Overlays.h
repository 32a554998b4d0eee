#pragma once
// Full-screen pictures that are not scenes: the splash and the one-time explanation overlays.
#include "core/Picture.h"
#include "core/Text.h"

namespace assetgen {

Picture drawSplash(Language language);      // "iphone5-en.png" / "iphone5-cn.png", 640 × 1136
Picture drawSwapHintShade();                // "maskbg.png", 640 × 1136, clear round the two launcher bubbles
Picture drawSwapHint(Language language);    // "masken.png" / "maskcn.png", 300 × 170, pointing at the next bubble
Picture drawAdvanceHintShade();             // "mask2bg.png", 640 × 1136
Picture drawAdvanceHint(Language language); // "mask2en.png" / "mask2cn.png", 440 × 300
// The game's title in the language, as word art (used by the splash and the menu).
Picture drawTitle(Language language, double size);

} // namespace assetgen
