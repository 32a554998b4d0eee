// What the page's script (and through it a test driving the browser) may ask of the game:
// the state dump (the same JSON as the desktop's --dump-state), where a widget or a design
// point lies on the canvas, and the frames stepped and shown. Texts are returned in a buffer
// that lives until the next call of the same hook.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "GameStateDump.h"
#include "MainLoop.h"
#include "WidgetPress.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderDevice.h"

namespace {

std::string pagePointJson(engine::Point design) {
    const engine::Point frame = engine::Director::getInstance()->designToFrameTransform().apply(design);
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", static_cast<double>(frame.x), static_cast<double>(frame.y));
    return text;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* bubbleStateJson() {
    static std::string json;
    json = desktop::gameStateJson();
    return json.c_str();
}

// "[x,y]" in canvas pixels of the centre of the widget a script's `press NAME` (or `#TAG`)
// would tap; "" when there is none in reach.
EMSCRIPTEN_KEEPALIVE const char* bubblePressPoint(const char* name) {
    static std::string json;
    json.clear();
    desktop::PressTarget target;
    std::string error;
    engine::Point centre;
    if (name && desktop::parsePressTarget(name, target, error) &&
        desktop::findPressPoint(engine::Director::getInstance()->getRunningScene(), target, centre) ==
            desktop::PressResult::Found)
        json = pagePointJson(centre);
    return json.c_str();
}

// "[x,y]" in canvas pixels of a point in design units.
EMSCRIPTEN_KEEPALIVE const char* bubblePagePoint(double x, double y) {
    static std::string json;
    json = pagePointJson(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE double bubbleFramesStepped() { return static_cast<double>(web::framesStepped()); }

EMSCRIPTEN_KEEPALIVE double bubbleFramesShown() {
    auto* device = dynamic_cast<engine::SoftwareRenderDevice*>(engine::Director::getInstance()->getRenderDevice());
    return device ? static_cast<double>(device->framesShown()) : 0;
}

} // extern "C"
