/*
 * Turns named keys, gamepad buttons, the stick and the pointer into calls on the running game
 * screen, key events or scrolling. The lookup functions hold no player state and answer unknown
 * input with None or an empty name. press(), release() and setStick() record what is held, and
 * step() turns that into aim movement, so a press whose release never arrives keeps turning the
 * aim until releaseAll(). The game screen is looked up anew for each use, and no pointer to it is
 * kept between calls.
 */
#include "Game/PlayerControls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "Common/SceneTags.h"
#include "Game/GamePlayLayer.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

using C = PlayerControl;

// The game screen's buttons work only while its buttons do (no dialog over the game).
bool buttonsWork(const GamePlayLayer* game) { return game && game->buttonsMenu && game->buttonsMenu->isEnabled(); }

void dispatchKey(engine::Key key) { engine::Director::getInstance()->getKeyDispatcher().dispatch(key); }

// What the game screen's button for a control does (the swap, pause and prop buttons).
using ButtonOperation = void (GamePlayLayer::*)(engine::Node*);
// press() handles the aim, fire, Back and Menu controls before it asks here, so None is the one
// control that gets null from it.
ButtonOperation buttonOperation(PlayerControl control) {
    switch (control) {
    case C::Swap: return &GamePlayLayer::SwitchBubble;
    case C::Pause: return &GamePlayLayer::menuPauseCallback;
    case C::Prop1: return &GamePlayLayer::UseBaida;
    case C::Prop2: return &GamePlayLayer::UseLine;
    case C::Prop3: return &GamePlayLayer::UseBomb;
    case C::Prop4: return &GamePlayLayer::UseInvincible;
    default: return nullptr;
    }
}

} // namespace

PlayerControl controlForKey(const std::string& name) {
    static const std::map<std::string, PlayerControl> keys = {
        {"Left", C::AimLeft},   {"A", C::AimLeft},     {"Right", C::AimRight}, {"D", C::AimRight},
        {"Up", C::Fire},        {"Space", C::Fire},    {"Return", C::Fire},    {"Down", C::Swap},
        {"Tab", C::Swap},       {"X", C::Swap},        {"P", C::Pause},        {"Escape", C::Back},
        {"Backspace", C::Back}, {"AC Back", C::Back},  {"F1", C::Menu},        {"Menu", C::Menu},
        {"1", C::Prop1},        {"2", C::Prop2},       {"3", C::Prop3},        {"4", C::Prop4},
    };
    const auto found = keys.find(name);
    return found == keys.end() ? C::None : found->second;
}

PlayerControl controlForButton(const std::string& name) {
    static const std::map<std::string, PlayerControl> buttons = {
        {"a", C::Fire},         {"x", C::Swap},          {"b", C::Back},   {"start", C::Pause},
        {"dpleft", C::AimLeft}, {"dpright", C::AimRight}, {"dpup", C::Fire}, {"dpdown", C::Swap},
    };
    const auto found = buttons.find(name);
    return found == buttons.end() ? C::None : found->second;
}

std::string keyNameFromBrowser(const std::string& key) {
    static const std::map<std::string, std::string> names = {
        {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"},       {"ArrowDown", "Down"},
        {" ", "Space"},        {"Enter", "Return"},     {"Tab", "Tab"},          {"Escape", "Escape"},
        {"Backspace", "Backspace"}, {"BrowserBack", "AC Back"}, {"F1", "F1"},   {"ContextMenu", "Menu"},
    };
    if (const auto found = names.find(key); found != names.end()) return found->second;
    // A letter arrives in either case, depending on Shift or Caps Lock: "a" and "A" both become
    // "A", the form controlForKey() looks up. The unsigned char casts are needed because isalnum
    // and toupper are undefined for negative values.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    return {};
}

std::string buttonNameFromBrowser(int index) {
    switch (index) {
    case 0: return "a";
    case 1: return "b";
    case 2: return "x";
    case 9: return "start";
    case 12: return "dpup";
    case 13: return "dpdown";
    case 14: return "dpleft";
    case 15: return "dpright";
    default: return {};
    }
}

GamePlayLayer* runningGame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The cast also gives null when the tag is missing or belongs to a node of another type, so
    // callers need just one null test.
    return scene ? dynamic_cast<GamePlayLayer*>(scene->getChildByTag(SceneTags::kTagGamePlayLayer)) : nullptr;
}

void PlayerControls::press(PlayerControl control) {
    GamePlayLayer* game = runningGame();
    switch (control) {
    case C::AimLeft:
    case C::AimRight:
        if (control == C::AimLeft) left_ = true;
        else right_ = true;
        // The ramp starts over with each aim press, so the next step turns at little more than
        // kStartSpeed.
        heldFor_ = 0;
        // Turning here as well as in step() lets a tap that begins and ends between two frames
        // still move the aim.
        if (game) game->TurnAim(control == C::AimLeft ? -kTapTurn : kTapTurn);
        break;
    case C::Fire:
        if (game) game->FireAtAim();
        break;
    case C::Back: dispatchKey(engine::Key::Back); break;
    case C::Menu: dispatchKey(engine::Key::Menu); break;
    default:
        // The on-screen button's own handler runs, with a null sender because no node was touched.
        // buttonsWork() also covers the case of no running game.
        if (const ButtonOperation operation = buttonOperation(control); operation && buttonsWork(game))
            (game->*operation)(nullptr);
        break;
    }
}

void PlayerControls::release(PlayerControl control) {
    if (control == C::AimLeft) left_ = false;
    if (control == C::AimRight) right_ = false;
    // With both aim keys down, letting go of one leaves the other turning, from kStartSpeed again.
    heldFor_ = 0;
}

void PlayerControls::releaseAll() {
    left_ = right_ = false;
    heldFor_ = 0;
    stick_ = 0;
}

// An infinite value counts as rest, not as full tilt; finite ones are limited to the range that
// step() relies on.
void PlayerControls::setStick(float x) { stick_ = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f; }

// Both keys held cancel out (1 - 1 = 0), and step() then listens to the stick.
int PlayerControls::heldDirection() const { return int(right_) - int(left_); }

void PlayerControls::hover(engine::Point at) {
    if (GamePlayLayer* game = runningGame()) game->HoverAt(at);
}

void PlayerControls::wheel(engine::Point at, float steps) {
    if (!std::isfinite(steps)) return;
    engine::ui::ScrollView* view = engine::ui::scrollViewAt(engine::Director::getInstance()->getRunningScene(), at);
    // The sign flips here: two steps away from the player ask for a scroll of -120 design units.
    if (view) view->scrollBy(-steps * kWheelStep);
}

void PlayerControls::step(float dt) {
    // A NaN or infinite frame time must not reach heldFor_, where it would stay and spoil the ramp
    // of later steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    float speed = 0;
    if (const int direction = heldDirection()) {
        heldFor_ += dt;
        const float ramp = std::min(heldFor_ / kRampSeconds, 1.0f);
        // Halfway up the ramp, after 0.5 s, the speed is 0.35 + 1.25 * 0.5 = 0.975 radians per
        // second.
        speed = float(direction) * (kStartSpeed + (kFullSpeed - kStartSpeed) * ramp);
    } else if (std::fabs(stick_) > kStickRest) {
        // Tilt is measured from the edge of the rest zone, so the speed grows from zero instead of
        // jumping. A stick at -0.625 gives 0.375 / 0.75 = 0.5, hence -0.8 radians per second.
        const float tilt = (std::fabs(stick_) - kStickRest) / (1 - kStickRest);
        speed = std::copysign(tilt * kFullSpeed, stick_);
    }
    if (speed == 0) return;
    if (GamePlayLayer* game = runningGame()) game->TurnAim(speed * dt);
}
