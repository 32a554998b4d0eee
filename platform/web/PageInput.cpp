#include "PageInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/Director.h"

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
bool ended = false;

struct Finger {
    bool down = false;
    bool touch = false;   // a touch point rather than the mouse
    long identifier = 0;  // the touch point's
} finger;

// The canvas fills the page from its top left corner: page coordinates are frame pixels.
engine::Point designPoint(double x, double y) {
    return engine::Director::getInstance()->convertFrameToDesign(
        engine::Point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

engine::TouchDispatcher& touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

EM_BOOL mouseDown(int, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0 || finger.down) return EM_FALSE;
    finger = {true, false, 0};
    touches().touchBegan(0, designPoint(event->clientX, event->clientY));
    return EM_TRUE;
}

// Moves and releases are followed on the whole page, so a drag that leaves the canvas ends.
EM_BOOL mouseMove(int, const EmscriptenMouseEvent* event, void*) {
    if (!finger.down || finger.touch) return EM_FALSE;
    touches().touchMoved(0, designPoint(event->clientX, event->clientY));
    return EM_TRUE;
}

EM_BOOL mouseUp(int, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0 || !finger.down || finger.touch) return EM_FALSE;
    finger.down = false;
    touches().touchEnded(0, designPoint(event->clientX, event->clientY));
    return EM_TRUE;
}

// The first finger on the canvas is the finger; others are ignored until it lifts. Handled
// touches are not turned into mouse events by the browser.
EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        const engine::Point at = designPoint(point.clientX, point.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (finger.down) continue;
            finger = {true, true, point.identifier};
            touches().touchBegan(0, at);
        } else if (finger.down && finger.touch && point.identifier == finger.identifier) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                touches().touchMoved(0, at);
            } else {
                finger.down = false;
                if (type == EMSCRIPTEN_EVENT_TOUCHEND) touches().touchEnded(0, at);
                else touches().cancelCurrentTouch();
            }
        }
    }
    return EM_TRUE;
}

EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat || ended) return EM_FALSE;
    engine::KeyDispatcher& keys = engine::Director::getInstance()->getKeyDispatcher();
    if (!std::strcmp(event->key, "Escape") || !std::strcmp(event->key, "Backspace") ||
        !std::strcmp(event->key, "BrowserBack")) {
        keys.dispatch(engine::Key::Back);
        return EM_TRUE;
    }
    if (!std::strcmp(event->key, "F1") || !std::strcmp(event->key, "ContextMenu")) {
        keys.dispatch(engine::Key::Menu);
        return EM_TRUE;
    }
    return EM_FALSE;
}

} // namespace

extern "C" {
// The browser's history went back past the page's own entry (page/bubble-page.js).
EMSCRIPTEN_KEEPALIVE void bubbleHistoryBack() {
    if (!ended) engine::Director::getInstance()->getKeyDispatcher().dispatch(engine::Key::Back);
}
}

void listenToInput() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, mouseDown);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, mouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, mouseUp);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, touchEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, keyDown);
    EM_ASM(Module.history.keep());
}

void gameEnded() {
    ended = true;
    EM_ASM(Module.history.release());
}

} // namespace web
