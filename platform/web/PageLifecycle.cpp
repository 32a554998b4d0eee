/*
 * Turns the page's visibility, pagehide and resize events into calls on the application and the
 * frame. Hiding and leaving share one flag, so when both events arrive for one departure the
 * background handler runs once.
 */
#include "PageLifecycle.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "PageSettings.h"
#include "SaveStorage.h"
#include "WebEngine.h"
#include "engine/Application.h"

namespace web {
namespace {

bool inBackground = false;

void toBackground() {
    if (inBackground) return;
    inBackground = true;
    if (engine::Application* application = engine::Application::getInstance()) application->enterBackground();
    // Flushed after the handler, so that files it has just written are part of this flush.
    flushSaves();
}

void toForeground() {
    if (!inBackground) return;
    inBackground = false;
    if (engine::Application* application = engine::Application::getInstance()) application->enterForeground();
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) toBackground();
    else toForeground();
    return EM_FALSE;
}

EM_BOOL resized(int, const EmscriptenUiEvent*, void*) {
    int width = 0, height = 0;
    // Read afresh from the page, which keeps each side at least 1 even for a collapsed window.
    pageSize(width, height);
    resizeFrame(width, height);
    return EM_FALSE;
}

} // namespace

extern "C" {
// The page is being left (pagehide, page/bubble-page.js).
EMSCRIPTEN_KEEPALIVE void bubblePageLeft() { toBackground(); }
}

void followPageLifecycle() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, resized);
    EM_ASM(window.addEventListener('pagehide', () => Module._bubblePageLeft()));
}

} // namespace web
