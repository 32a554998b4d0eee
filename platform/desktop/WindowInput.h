#pragma once
// Window events to engine input: the left mouse button is one finger (id 0); the pointer
// moving with no button held hovers and the wheel scrolls; keys and game controllers go to
// the player's controls (Game/PlayerControls.h: Escape, Backspace and the Android Back key
// are the Back key, the Menu key and F1 the Menu key, the others aim, fire, swap, pause and use
// props); F11 and Alt+Enter toggle fullscreen. A minimised or hidden window sends the
// application to the background, a restored or shown one brings it back.
#include <SDL_events.h>

#include <memory>

#include "Game/PlayerControls.h"
#include "Gamepads.h"

namespace desktop {

class WindowInput {
public:
    // Handles one event; false when it asks the program to quit.
    bool handle(const SDL_Event& event);
    // Starts listening to game controllers (a window run; the tests' virtual ones).
    void openGamepads();
    // What keys and controllers drive; the frame loop steps it once a frame.
    PlayerControls& controls() { return controls_; }

private:
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleWindow(const SDL_WindowEvent& window);
    bool fingerDown_ = false;
    PlayerControls controls_;
    std::unique_ptr<Gamepads> gamepads_;
};

} // namespace desktop
