#include "PageInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/Director.h"

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
bool ended = false;
PlayerControls playerControls;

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

// Moves and releases are followed on the whole page, so a drag that leaves the canvas ends; a
// pointer moving with no button held hovers.
EM_BOOL mouseMove(int, const EmscriptenMouseEvent* event, void*) {
    if (finger.touch) return EM_FALSE;
    if (finger.down) touches().touchMoved(0, designPoint(event->clientX, event->clientY));
    else playerControls.hover(designPoint(event->clientX, event->clientY));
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

// A wheel's notch is about 100 pixels, or 3 lines, of a page's scrolling; positive deltaY
// scrolls the page down, toward the player.
EM_BOOL wheel(int, const EmscriptenWheelEvent* event, void*) {
    const double perStep = event->deltaMode == DOM_DELTA_PIXEL ? 100 : event->deltaMode == DOM_DELTA_LINE ? 3 : 1;
    const double steps = -event->deltaY / perStep;
    if (!std::isfinite(steps) || steps == 0) return EM_FALSE;
    playerControls.wheel(designPoint(event->mouse.clientX, event->mouse.clientY), static_cast<float>(steps));
    return EM_TRUE;
}

// A key the controls know is theirs (the page neither scrolls on Space nor moves the focus on
// Tab); any other is left to the browser. A held key is held, not pressed again.
EM_BOOL key(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (ended) return EM_FALSE;
    const PlayerControl control = controlForKey(keyNameFromBrowser(event->key));
    if (control == PlayerControl::None) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) playerControls.release(control);
    else if (!event->repeat) playerControls.press(control);
    return EM_TRUE;
}

// The page lost the keyboard: its key-ups go elsewhere, and a drag ends.
EM_BOOL blurred(int, const EmscriptenFocusEvent*, void*) {
    playerControls.releaseAll();
    if (finger.down) {
        finger.down = false;
        touches().cancelCurrentTouch();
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
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, wheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, blurred);
    EM_ASM(Module.history.keep());
}

PlayerControls& controls() { return playerControls; }

void gameEnded() {
    ended = true;
    EM_ASM({
        Module.history.release();
        Module.showNotice('The game has ended. Reload the page to play again.');
    });
}

} // namespace web
