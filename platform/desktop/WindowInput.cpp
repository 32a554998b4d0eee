#include "WindowInput.h"

#include "DesktopWindow.h"
#include "engine/Application.h"
#include "engine/Director.h"

namespace desktop {
namespace {

engine::Point designPoint(int x, int y) {
    return engine::Director::getInstance()->convertFrameToDesign(
        engine::Point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

} // namespace

void WindowInput::openGamepads() {
    if (!gamepads_) gamepads_ = std::make_unique<Gamepads>();
}

bool WindowInput::handle(const SDL_Event& event) {
    engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
    if (gamepads_ && gamepads_->handle(event, controls_)) return true;
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            touches.touchBegan(0, designPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown_) touches.touchMoved(0, designPoint(event.motion.x, event.motion.y));
        else controls_.hover(designPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            touches.touchEnded(0, designPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL: {
        const float steps = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        controls_.wheel(designPoint(event.wheel.mouseX, event.wheel.mouseY), steps); // the pointer's place
        break;
    }
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key, event.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
    return true;
}

void WindowInput::handleKey(const SDL_KeyboardEvent& key, bool down) {
    if (down && key.repeat) return; // a held key is held, not pressed again
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT))) {
        if (down) toggleFullscreen(SDL_GetWindowFromID(key.windowID));
        return;
    }
    const PlayerControl control = controlForKey(SDL_GetKeyName(sym));
    if (down) controls_.press(control);
    else controls_.release(control);
}

void WindowInput::handleWindow(const SDL_WindowEvent& window) {
    engine::Director* director = engine::Director::getInstance();
    if ((window.event == SDL_WINDOWEVENT_FOCUS_LOST || window.event == SDL_WINDOWEVENT_MINIMIZED ||
         window.event == SDL_WINDOWEVENT_HIDDEN)) {
        controls_.releaseAll(); // its key-up goes to another window
        if (fingerDown_) {
            fingerDown_ = false;
            director->getTouchDispatcher().cancelCurrentTouch();
        }
    }
    // Frames are shown only where they changed: a window uncovered or restored shows whatever
    // the display kept until the whole frame is shown again. A window of a new size has a new
    // surface, which holds nothing of the last frame.
    if (window.event == SDL_WINDOWEVENT_EXPOSED || window.event == SDL_WINDOWEVENT_RESTORED ||
        window.event == SDL_WINDOWEVENT_SHOWN || window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        director->invalidateFrame();
    if (window.event == SDL_WINDOWEVENT_MOVED || window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        noteWindowPlace(SDL_GetWindowFromID(window.windowID));
    // A new size, or a display of another scale: the frame follows the window's pixels.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED || window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
        window.event == SDL_WINDOWEVENT_RESTORED)
        followWindowSize(SDL_GetWindowFromID(window.windowID));
    if (engine::Application* application = engine::Application::getInstance()) {
        // Off the screen: the game's background handler; back on it: the foreground one.
        if (window.event == SDL_WINDOWEVENT_MINIMIZED || window.event == SDL_WINDOWEVENT_HIDDEN)
            application->enterBackground();
        else if (window.event == SDL_WINDOWEVENT_RESTORED || window.event == SDL_WINDOWEVENT_SHOWN)
            application->enterForeground();
    }
}

} // namespace desktop
