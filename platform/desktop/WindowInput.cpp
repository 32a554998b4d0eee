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

bool WindowInput::handle(const SDL_Event& event) {
    engine::Director* director = engine::Director::getInstance();
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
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
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            touches.touchEnded(0, designPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_WINDOWEVENT:
        if ((event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
             event.window.event == SDL_WINDOWEVENT_HIDDEN) &&
            fingerDown_) {
            fingerDown_ = false;
            touches.cancelCurrentTouch();
        }
        // Frames are shown only where they changed: a window uncovered or restored shows
        // whatever the display kept until the whole frame is shown again. A window of a new
        // size has a new surface, which holds nothing of the last frame.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            director->invalidateFrame();
        // A new size, or a display of another scale: the frame follows the window's pixels.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED)
            followWindowSize(SDL_GetWindowFromID(event.window.windowID));
        if (engine::Application* application = engine::Application::getInstance()) {
            // Off the screen: the game's background handler; back on it: the foreground one.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
                application->enterBackground();
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                application->enterForeground();
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11 || (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
            toggleFullscreen(SDL_GetWindowFromID(event.key.windowID));
            break;
        }
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            director->getKeyDispatcher().dispatch(engine::Key::Back);
            break;
        case SDLK_MENU:
        case SDLK_F1:
            director->getKeyDispatcher().dispatch(engine::Key::Menu);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace desktop
