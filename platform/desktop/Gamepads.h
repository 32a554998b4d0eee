#pragma once
// Game controllers (SDL's game controller mapping): each one plugged in is opened, its buttons
// and left stick handed to the player's controls, and closed when it is unplugged.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>

class PlayerControls;

namespace desktop {

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    // Handles a controller event; false for any other event.
    bool handle(const SDL_Event& event, PlayerControls& controls);

private:
    bool ready_ = false; // SDL's game controller subsystem started
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

} // namespace desktop
