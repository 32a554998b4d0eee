/*
 * Keeps connected controllers open in a map keyed by joystick instance id, and turns their button
 * and stick events into calls on the PlayerControls passed in. The controls are shared by all
 * pads, with no record of which pad holds what.
 */
#include "Gamepads.h"

#include <SDL.h>

#include "Game/PlayerControls.h"

namespace desktop {

// SDL counts subsystem starts, so the destructor quits it only if this start succeeded, after
// closing the controllers.
Gamepads::Gamepads() { ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

Gamepads::~Gamepads() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::handle(const SDL_Event& event, PlayerControls& controls) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is the device index here; later events carry the joystick's instance id.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts opens as well: this close gives back the second one, and the stored
            // pointer stays valid.
            if (open_.count(id)) SDL_GameControllerClose(controller); // opened twice: keep one
            else open_[id] = controller;
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto found = open_.find(event.cdevice.which); found != open_.end()) {
            SDL_GameControllerClose(found->second);
            open_.erase(found);
            // Nothing tells which controls this pad was holding, so all are released.
            controls.releaseAll();
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(event.cbutton.button));
        const PlayerControl control = controlForButton(name ? name : "");
        if (event.type == SDL_CONTROLLERBUTTONDOWN) controls.press(control);
        else controls.release(control);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        // The axis runs from -32768 to 32767, so full left comes out slightly below -1.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) controls.setStick(float(event.caxis.value) / 32767.0f);
        return true;
    default:
        return false;
    }
}

} // namespace desktop
