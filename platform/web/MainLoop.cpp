#include "MainLoop.h"

#include <emscripten.h>

#include "PageGamepads.h"
#include "PageInput.h"
#include "Board/BoardGeometry.h"
#include "engine/Director.h"

namespace web {
namespace {

constexpr float kFrameStep = board::kFrameSeconds; // the round flies its foreseen shots at this step too
constexpr double kStepMilliseconds = 1000.0 / 60;
constexpr int kMostStepsPerCall = 4;
// A display's frames arrive a little early or late: a step due within this is taken now.
constexpr double kSlackMilliseconds = 4;

long limit = 0;
long stepped = 0;
double due = 0; // when the next step is due, in page milliseconds; 0 = at the next call

void frame() {
    engine::Director* director = engine::Director::getInstance();
    const double now = emscripten_get_now();
    if (!director->isAnimating() || director->hasEnded() || (limit > 0 && stepped >= limit)) {
        due = 0;
        return;
    }
    if (due == 0 || now - due > kMostStepsPerCall * kStepMilliseconds) due = now;
    pollGamepads(controls());
    for (int steps = 0; steps < kMostStepsPerCall && now + kSlackMilliseconds >= due && (limit == 0 || stepped < limit); ++steps) {
        controls().step(kFrameStep); // held keys and the stick turn the aim
        director->stepFrame(kFrameStep);
        ++stepped;
        due += kStepMilliseconds;
        if (director->hasEnded()) {
            gameEnded();
            return;
        }
    }
}

} // namespace

void startMainLoop(long frameLimit) {
    limit = frameLimit;
    emscripten_set_main_loop(frame, 0, false);
}

long framesStepped() { return stepped; }

} // namespace web
