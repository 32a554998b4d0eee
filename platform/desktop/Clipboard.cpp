#include "Clipboard.h"

#include <SDL.h>

#include <cstring>

namespace desktop {

namespace {

// SDL's video drivers that hand the clipboard to the desktop's own (none without video: null).
bool driverSharesTheDesktopsClipboard(const char* driver) {
    if (!driver) return false;
    for (const char* shared : {"x11", "wayland", "windows", "cocoa"})
        if (std::strcmp(driver, shared) == 0) return true;
    return false;
}

} // namespace

bool copyToDesktopClipboard(const std::string& text) {
    if (!driverSharesTheDesktopsClipboard(SDL_GetCurrentVideoDriver())) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) return false;
    char* back = SDL_GetClipboardText(); // never null: "" when nothing reads back
    const bool same = back && text == back;
    SDL_free(back);
    return same;
}

} // namespace desktop
