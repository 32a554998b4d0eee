#pragma once
// The presenter of the software device's window, by platform: SDL's window on the desktop
// (SdlWindowPresenter.cpp), the page's canvas in a browser (src/web/render/CanvasPresenter.cpp).
#include <memory>
#include <string>

#include "engine/FramePresenter.h"

namespace engine::softdraw {

// Null (with a log line) when the window cannot be opened.
std::unique_ptr<FramePresenter> openWindowPresenter(const std::string& title, int width, int height, bool hidden,
                                                    bool resizable);

} // namespace engine::softdraw
