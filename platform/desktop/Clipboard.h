#pragma once
// Copying a text to the desktop's clipboard, with an honest answer: SDL accepts a text even
// where no desktop sees it (the offscreen and dummy video drivers keep it in the process), so
// a copy counts only on a video driver whose clipboard is the desktop's, and only when the
// text reads back.
#include <string>

namespace desktop {

// True when `text` is now on the desktop's clipboard.
bool copyToDesktopClipboard(const std::string& text);

} // namespace desktop
