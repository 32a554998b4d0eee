/*
 * Polls the browser's gamepads and turns the difference from the previous poll into presses and
 * releases on the controls. The state kept for each pad carries over between polls, so a pad that
 * disappears can still have its held buttons released.
 */
#include "PageGamepads.h"

#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace web {
namespace {

constexpr int kButtons = 16; // the standard layout's buttons

struct Pad {
    bool connected = false;
    std::array<bool, kButtons> held{};
};

std::vector<Pad> pads; // by the browser's gamepad index

// Clearing the whole pad also drops its connected mark, so later polls don't release the same
// buttons again.
void releaseHeld(Pad& pad, PlayerControls& controls) {
    for (int button = 0; button < kButtons; ++button)
        if (pad.held[std::size_t(button)]) controls.release(controlForButton(buttonNameFromBrowser(button)));
    pad = Pad{};
}

} // namespace

void pollGamepads(PlayerControls& controls) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return; // no Gamepad API
    const int count = emscripten_get_num_gamepads();
    if (count < 0) return;
    // The list grows but never shrinks: a pad whose index is now past the count is still visited
    // and released.
    if (pads.size() < std::size_t(count)) pads.resize(std::size_t(count));
    float stick = 0;
    for (std::size_t index = 0; index < pads.size(); ++index) {
        Pad& pad = pads[index];
        EmscriptenGamepadEvent state;
        // The order matters: the status call fills state, so its fields are read only after that
        // succeeds.
        const bool readable = int(index) < count &&
                              emscripten_get_gamepad_status(int(index), &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                              state.connected && !std::strcmp(state.mapping, "standard");
        if (!readable) {
            if (pad.connected) releaseHeld(pad, controls);
            continue;
        }
        pad.connected = true;
        for (int button = 0; button < kButtons && button < state.numButtons; ++button) {
            const bool down = state.digitalButton[button];
            if (down == pad.held[std::size_t(button)]) continue;
            pad.held[std::size_t(button)] = down;
            const PlayerControl control = controlForButton(buttonNameFromBrowser(button));
            if (down) controls.press(control);
            else controls.release(control);
        }
        // The most tilted stick of all pads aims.
        if (state.numAxes > 0 && std::isfinite(state.axis[0]) && std::fabs(state.axis[0]) > std::fabs(stick))
            stick = static_cast<float>(state.axis[0]);
    }
    // With tilts of -0.8 and 0.5 this passes -0.8; with no readable pad it passes 0.
    controls.setStick(stick);
}

} // namespace web
