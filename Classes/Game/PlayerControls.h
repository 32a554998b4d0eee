#pragma once
// Keys, gamepad buttons and stick, and the mouse's hover and wheel, for a player at a desktop
// or in a browser: mapped onto the game's own operations (the game screen's aim, shot, swap,
// pause and props; the Back and Menu keys; scroll views), the same on every platform. A
// platform hands over key and button names in the forms below and pointer positions in design
// units, and calls step() once a frame with the frame's time.
//
//   Left / A, Right / D     turn the aim (held: smoothly, faster the longer it is held)
//   Up, Space, Return       fire          Down, Tab, X     swap the bubbles
//   P                       pause         Escape, Backspace  Back (closes dialogs, pauses)
//   1 2 3 4                 the props: wildcard, aim line, bomb, piercing shot
//   F1, Menu                Menu
//   gamepad: stick or d-pad aims, A fires, X swaps, B is Back, Start pauses
#include <string>

#include "engine/Geometry.h"

class GamePlayLayer;

enum class PlayerControl { None, AimLeft, AimRight, Fire, Swap, Pause, Back, Menu, Prop1, Prop2, Prop3, Prop4 };

// Key names as SDL names them ("Left", "Space", "Return", "Escape", "A", "1", "F1"...);
// None for a key that does nothing.
PlayerControl controlForKey(const std::string& name);
// Game controller buttons as SDL names them ("a", "b", "x", "start", "dpleft"...).
PlayerControl controlForButton(const std::string& name);
// A browser's KeyboardEvent.key ("ArrowLeft", " ", "Enter", "a"...) as the key name above;
// empty for a key without one.
std::string keyNameFromBrowser(const std::string& key);
// A browser's standard gamepad button index (0 A, 1 B, 2 X, 9 Start, 12-15 the d-pad) as the
// button name above; empty for another index.
std::string buttonNameFromBrowser(int index);

class PlayerControls {
public:
    // A key or button went down or up. A held aim key turns the aim a little at once, then on
    // every step.
    void press(PlayerControl control);
    void release(PlayerControl control);
    // The window lost the keyboard: nothing is held any more.
    void releaseAll();
    // The stick's horizontal axis, -1 (left) to 1 (right); small values count as the rest.
    void setStick(float x);
    // The pointer moved with no button held, at a design point: aims on the game screen.
    void hover(engine::Point at);
    // The wheel turned by `steps` (positive: away from the player) over a design point: the
    // scroll view there scrolls toward the top of its content.
    void wheel(engine::Point at, float steps);
    // Held aim keys and the stick turn the aim for `dt` seconds.
    void step(float dt);

    // Turning speeds, radians per second: a held key starts slow and reaches full speed after
    // kRampSeconds; the stick's full tilt is full speed. A press alone turns by kTapTurn.
    static constexpr float kTapTurn = 0.01f;
    static constexpr float kStartSpeed = 0.35f;
    static constexpr float kFullSpeed = 1.6f;
    static constexpr float kRampSeconds = 1.0f;
    static constexpr float kStickRest = 0.25f;
    static constexpr float kWheelStep = 60; // design units a wheel step scrolls

private:
    int heldDirection() const; // -1 left, 1 right, 0 neither or both
    bool left_ = false, right_ = false;
    float heldFor_ = 0; // seconds the current aim key has been held
    float stick_ = 0;
};

// The game screen of the running scene, when it is the game scene; null otherwise.
GamePlayLayer* runningGame();
