#pragma once
// Runs the bubble program's pieces in-process: the engine set up as `bubble --headless` would,
// a scene, a number of fixed frames, and the finished frame read back.
#include <string>

#include "CommandLine.h"
#include "engine/Image.h"

namespace engine {
class Scene;
}

namespace desktop_test {

struct Rgb { int r, g, b; };

class HeadlessRun {
public:
    // Sets the engine up for a headless run with a frame of width x height pixels, drawn by the
    // named renderer ("software" or "gl"; empty: as `--headless` chooses).
    HeadlessRun(int width, int height, const std::string& renderer = "");
    ~HeadlessRun();
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    // Runs `scene` (may be null: keeps the running one) for `frames` frames, then reads the frame.
    bool run(engine::Scene* scene, long frames);
    const engine::Image& frame() const { return frame_; }
    // The pixel at design (x, y) when design units are frame pixels (640 x 960 frames).
    Rgb designPixel(int x, int y) const;
    Rgb framePixel(int x, int y) const;

private:
    bool ready_ = false;
    std::string error_;
    engine::Image frame_;
};

} // namespace desktop_test
