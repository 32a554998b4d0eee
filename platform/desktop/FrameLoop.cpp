/*
 * Runs the program one frame at a time: live window events come first, then the script's events
 * for that frame, then one fixed director step, and last the frame's screenshots and dumps. Keys
 * from the script and from the window reach the same PlayerControls, the one WindowInput hands
 * out, so either can turn the aim. The script is walked by a cursor that moves only forward, so
 * its events must arrive sorted by frame.
 */
#include "FrameLoop.h"

#include <SDL.h>

#include <map>

#include "EngineSetup.h"
#include "QuitSignals.h"
#include "WidgetPress.h"
#include "WindowInput.h"
#include "Board/BoardGeometry.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

constexpr float kFrameStep = board::kFrameSeconds; // the round flies its foreseen shots at this step too

// Where each press line's finger went down (its up follows a frame later); a press that found
// nothing has no entry, so its up does nothing.
using PressedPoints = std::map<int, engine::Point>;

// Looks the widget up when the press happens, in the scene running at that moment. The point is
// kept under the script line's number, so the matching PressUp ends the touch exactly where it
// began even if the widget has moved since.
void pressDown(const ScriptedEvent& event, long frame, PressedPoints& pressed) {
    engine::Director* director = engine::Director::getInstance();
    PressTarget target;
    std::string error;
    engine::Point centre;
    if (parsePressTarget(event.target, target, error) &&
        findPressPoint(director->getRunningScene(), target, centre) == PressResult::Found) {
        pressed[event.line] = centre;
        director->getTouchDispatcher().touchBegan(0, centre);
        return;
    }
    // A tag target is logged without its leading '#', so "#12" reads as: with tag 12. A name is
    // put in quotes instead.
    engine::log("press: frame %ld: no visible, touch-enabled widget %s%s%s in reach", frame,
                target.byTag ? "with tag " : "\"", event.target.c_str() + (target.byTag ? 1 : 0),
                target.byTag ? "" : "\"");
}

// False for the quit event.
bool applyScriptedEvent(const ScriptedEvent& event, long frame, PressedPoints& pressed, PlayerControls& controls) {
    engine::Director* director = engine::Director::getInstance();
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    const engine::Point at(event.x, event.y);
    switch (event.kind) {
    case ScriptedEvent::Kind::Press: pressDown(event, frame, pressed); break;
    case ScriptedEvent::Kind::PressUp:
        if (auto down = pressed.find(event.line); down != pressed.end()) {
            touches.touchEnded(0, down->second);
            pressed.erase(down);
        }
        break;
    case ScriptedEvent::Kind::Down: touches.touchBegan(0, at); break;
    case ScriptedEvent::Kind::Move: touches.touchMoved(0, at); break;
    case ScriptedEvent::Kind::Up: touches.touchEnded(0, at); break;
    case ScriptedEvent::Kind::Key: controls.press(controlForKey(event.target)); break;
    case ScriptedEvent::Kind::KeyUp: controls.release(controlForKey(event.target)); break;
    case ScriptedEvent::Kind::Hover: controls.hover(at); break;
    // The script parser accepts only whole sides from 1 to 16384, so these casts lose nothing.
    case ScriptedEvent::Kind::Resize: director->resizeFrame(int(event.x), int(event.y)); break;
    case ScriptedEvent::Kind::Back: director->getKeyDispatcher().dispatch(engine::Key::Back); break;
    case ScriptedEvent::Kind::Menu: director->getKeyDispatcher().dispatch(engine::Key::Menu); break;
    // Nothing to do yet: both need the drawn frame, so runFrameLoop handles them after the step.
    case ScriptedEvent::Kind::Screenshot:
    case ScriptedEvent::Kind::Dump: break;
    case ScriptedEvent::Kind::Background:
        if (engine::Application* application = engine::Application::getInstance()) application->enterBackground();
        break;
    case ScriptedEvent::Kind::Foreground:
        if (engine::Application* application = engine::Application::getInstance()) application->enterForeground();
        break;
    case ScriptedEvent::Kind::Quit: return false;
    }
    return true;
}

// Keeps a windowed run near 60 frames a second when the display does not wait for us.
class Pacer {
public:
    // Frame n is due n/60 s after start_, counted from the start and not from the previous frame,
    // so rounding does not add up. With a counter of 10,000,000 ticks a second, the third frame is
    // due 500,000 ticks after start_.
    void wait() {
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first call, or a run more than 15 frames (a quarter of a second) behind its
        // schedule, starts a new schedule. Without this the loop would rush through frames with no
        // delay until it had caught up.
        if (start_ == 0 || now - start_ > frequency * (frames_ + 15) / 60) {
            start_ = now;
            frames_ = 0;
        }
        ++frames_;
        const Uint64 due = start_ + frequency * frames_ / 60;
        // The comparison also guards the unsigned subtraction, which would wrap for a frame that
        // is already late.
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }

private:
    Uint64 start_ = 0;
    Uint64 frames_ = 0;
};

} // namespace

bool writeScreenshot(const std::string& path) {
    engine::RenderDevice* device = engine::Director::getInstance()->getRenderDevice();
    engine::Image frame;
    // The chain stops at the first failure, so no file is written without a device or its pixels.
    return device && device->readPixels(frame) && engine::writePngFile(frame, path);
}

LoopResult runFrameLoop(const LoopSettings& settings) {
    LoopResult result;
    engine::Director* director = engine::Director::getInstance();
    WindowInput input;
    if (settings.window) input.openGamepads();
    Pacer pacer;
    // Index of the first event not yet applied. The loop below takes events only while their frame
    // equals the current one, so an event out of order would hold back all that follow it.
    std::size_t next = 0;
    PressedPoints pressed;
    bool running = true;
    for (long frame = 1; running && (settings.frames == 0 || frame <= settings.frames); ++frame) {
        if (settings.window) {
            // A null event pointer leaves the event in the queue for the poll below. The timeout
            // keeps frames counting at about four a second, so a scripted foreground event is
            // still reached.
            if (!director->isAnimating()) SDL_WaitEventTimeout(nullptr, 250); // in the background
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_RENDER_DEVICE_RESET && !recreateRenderDevice()) result.quit = true;
                if (!input.handle(event)) result.quit = true;
            }
        }
        if (settings.beforeFrame && !settings.beforeFrame()) break;
        // Remembers where this frame's events begin for the second pass after the step. If events
        // 4 and 5 belong to this frame, shots stays 4 while next becomes 6.
        std::size_t shots = next;
        for (; next < settings.events.size() && settings.events[next].frame == frame; ++next)
            if (!applyScriptedEvent(settings.events[next], frame, pressed, input.controls())) result.quit = true;
        if (quitSignalled()) result.quit = true;
        // Leaves before the step, so a screenshot or dump scripted for the same frame as a quit is
        // not written, nor listed as a failure.
        if (result.quit) break;
        if (director->isAnimating()) input.controls().step(kFrameStep); // held keys turn the aim
        director->stepFrame(kFrameStep);
        for (; shots < next; ++shots) {
            const ScriptedEvent& event = settings.events[shots];
            if (event.kind == ScriptedEvent::Kind::Screenshot && !writeScreenshot(event.file))
                result.failures.push_back(event.file);
            // A dump event with no dump function set counts as a failure too.
            if (event.kind == ScriptedEvent::Kind::Dump && !(settings.dump && settings.dump(event.file)))
                result.failures.push_back(event.file);
        }
        if (settings.afterFrame && !settings.afterFrame()) running = false;
        if (director->hasEnded()) running = false;
        // No wait after the last frame, nor in the background, where the event wait above already
        // slows the loop.
        if (settings.window && running && director->isAnimating()) pacer.wait();
    }
    return result;
}

} // namespace desktop
