/*
 * Puts a scene through the desktop program's own setup and frame loop without a window, then keeps
 * a copy of the drawn frame for pixel checks. The engine lives from constructor to destructor, and
 * pixels can be read only after a successful run.
 */
#include "DesktopHarness.h"

#include "EngineSetup.h"
#include "FrameLoop.h"
#include "engine/Director.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"

namespace desktop_test {

HeadlessRun::HeadlessRun(int width, int height, const std::string& renderer) {
    desktop::Options options;
    options.headless = true;
    options.renderer = renderer;
    options.frameWidth = width;
    options.frameHeight = height;
    ready_ = desktop::setUpEngine(options, error_);
}

HeadlessRun::~HeadlessRun() { desktop::tearDownEngine(); }

bool HeadlessRun::run(engine::Scene* scene, long frames) {
    engine::Director* director = engine::Director::getInstance();
    if (scene) director->runWithScene(scene);
    desktop::LoopSettings loop;
    loop.frames = frames;
    loop.window = false;
    desktop::runFrameLoop(loop);
    engine::RenderDevice* device = director->getRenderDevice();
    return device && device->readPixels(frame_);
}

Rgb HeadlessRun::framePixel(int x, int y) const {
    const uint8_t* p = &frame_.rgba[(static_cast<std::size_t>(y) * frame_.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Design y counts up from the bottom, frame rows down from the top: with 960 rows, y = 0 is row
// 959.
Rgb HeadlessRun::designPixel(int x, int y) const { return framePixel(x, frame_.height - 1 - y); }

} // namespace desktop_test
