#pragma once
// Buttons: round glossy buttons with a pictogram, and rounded buttons with a caption.
// The pressed look is darker and sits 2 px lower.
#include <string>

#include "art/Icons.h"
#include "core/Colour.h"
#include "core/Picture.h"
#include "core/Text.h"

namespace assetgen {

// Palette of button faces.
Rgba buttonGreen();
Rgba buttonOrange();
Rgba buttonBlue();
Rgba buttonRed();
Rgba buttonPurple();

// A square picture of side `size` holding a round button.
Picture drawRoundButton(int size, const Rgba& face, Icon icon, bool pressed = false);
// A w × h rounded button with a centred caption in the language's font.
Picture drawCaptionButton(int w, int h, const Rgba& face, const std::string& caption, Language language,
                          bool pressed = false);
// A caption with outline and gradient, trimmed to its size plus a margin (word art).
Picture drawWordArt(const std::string& text, Language language, double size, const Rgba& top, const Rgba& bottom,
                    const Rgba& outline);
// A plain caption (no picture margin beyond the outline), for labels baked into pictures.
Picture drawCaption(const std::string& text, Language language, double size, const Rgba& fill, const Rgba& outline);

} // namespace assetgen
