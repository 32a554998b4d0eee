#include "FrameLoop.h"

#include <SDL.h>

#include "WindowInput.h"
#include "engine/Director.h"
#include "engine/MediaCodecs.h"

namespace desktop {
namespace {

constexpr float kFrameStep = 1.0f / 60;

void applyScriptedEvent(const ScriptedEvent& event) {
    engine::Director* director = engine::Director::getInstance();
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    const engine::Point at(event.x, event.y);
    switch (event.kind) {
    case ScriptedEvent::Kind::Down: touches.touchBegan(0, at); break;
    case ScriptedEvent::Kind::Move: touches.touchMoved(0, at); break;
    case ScriptedEvent::Kind::Up: touches.touchEnded(0, at); break;
    case ScriptedEvent::Kind::Back: director->getKeyDispatcher().dispatch(engine::Key::Back); break;
    case ScriptedEvent::Kind::Menu: director->getKeyDispatcher().dispatch(engine::Key::Menu); break;
    case ScriptedEvent::Kind::Screenshot: break;
    }
}

// Keeps a windowed run near 60 frames a second when the display does not wait for us.
class Pacer {
public:
    void wait() {
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (start_ == 0 || now - start_ > frequency * (frames_ + 15) / 60) {
            start_ = now;
            frames_ = 0;
        }
        ++frames_;
        const Uint64 due = start_ + frequency * frames_ / 60;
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
    return device && device->readPixels(frame) && engine::writePngFile(frame, path);
}

LoopResult runFrameLoop(const LoopSettings& settings) {
    LoopResult result;
    engine::Director* director = engine::Director::getInstance();
    WindowInput input;
    Pacer pacer;
    std::size_t next = 0;
    bool running = true;
    for (long frame = 1; running && (settings.frames == 0 || frame <= settings.frames); ++frame) {
        if (settings.window) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (!input.handle(event)) running = false;
        }
        std::size_t shots = next;
        for (; next < settings.events.size() && settings.events[next].frame == frame; ++next)
            applyScriptedEvent(settings.events[next]);
        director->stepFrame(kFrameStep);
        for (; shots < next; ++shots) {
            const ScriptedEvent& event = settings.events[shots];
            if (event.kind == ScriptedEvent::Kind::Screenshot && !writeScreenshot(event.file))
                result.failures.push_back(event.file);
        }
        if (director->hasEnded()) running = false;
        if (settings.window && running) pacer.wait();
    }
    return result;
}

} // namespace desktop
