#pragma once
// Window events to engine input: the left mouse button is one finger (id 0), Escape,
// Backspace and the Android Back key are the Back key, the Menu key and F1 the Menu key.
// A minimised or hidden window sends the application to the background, a restored or shown
// one brings it back.
#include <SDL_events.h>

namespace desktop {

class WindowInput {
public:
    // Handles one event; false when it asks the program to quit.
    bool handle(const SDL_Event& event);

private:
    bool fingerDown_ = false;
};

} // namespace desktop
