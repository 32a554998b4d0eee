#pragma once
// The SDL2 render device: SDL's renderer (its OpenGL driver when available, software
// otherwise) drawing into an offscreen target the size of the frame, shown in a window or
// kept hidden. The target keeps the last frame, so partial frames redraw only their areas and
// readPixels() returns the last finished frame at any time. A window shows only the areas that
// changed where the OpenGL library can (software OpenGL under X11: the changed rectangles of
// the back buffer are copied to the window, which is never swapped); elsewhere the whole frame
// is copied to the back buffer and swapped in.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SdlDeviceOptions {
    int frameWidth = 540;   // pixels
    int frameHeight = 960;
    std::string title = "Bubble";
    bool hidden = false;    // no visible window (headless and tests)
    bool vsync = false;     // wait for the display when presenting (windowed runs)
    bool allowOpenGL = true; // false forces the software renderer
    bool resizable = false;  // the window can be resized (and made fullscreen) by its user
};

// True when an OpenGL renderer's name (GL_RENDERER) is one of Mesa's software rasterisers
// (llvmpipe, softpipe, swrast): OpenGL there costs far more than the software render device,
// even on a machine that has a GPU render node (a virtual machine's).
bool isSoftwareGlRenderer(const std::string& name);

class SdlRenderDevice : public RenderDevice {
public:
    // Initialises SDL's video subsystem, opens the window and the renderer. Null (with a log
    // line) when SDL cannot; the device quits the video subsystem again when destroyed.
    static std::unique_ptr<SdlRenderDevice> create(const SdlDeviceOptions& options);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    SDL_Window* window() const { return window_; }
    // Blocks until every queued drawing command has reached the frame (benchmarks).
    void waitForGpu();
    const std::string& driverName() const { return driverName_; } // "opengl", "software", ...
    // The OpenGL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's), empty without OpenGL.
    const std::string& glRenderer() const { return glRenderer_; }
    // True when a shown frame sends only its changed areas to the window.
    bool showsPartialFrames() const { return copySubBuffer_ != nullptr; }

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;
    void setViewTransform(const AffineTransform& designToPixels, Size framePixels) override;
    bool resizeFrame(int width, int height) override;
    void beginFrame(Color4B clear) override;
    bool keepsFrame() const override { return true; }
    void beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas) override;
    void setDrawArea(const PixelRect& area) override;
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, BlendMode blend) override;
    void drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    bool readPixels(Image& out) override;
    FrameStats frameStats() const override { return stats_; }
    // Refused draws (bad arguments, an unknown texture) give 0x0501, draws SDL fails 0x0502
    // (takeError).

private:
    SdlRenderDevice();
    bool open(const SdlDeviceOptions& options);
    void applyClip();
    void drawThickSegment(Point a, Point b, Color4B color, float width);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr; // the frame is drawn here, then copied to the window
    bool videoStarted_ = false;
    bool hasFrame_ = false; // a frame has been finished since the device opened
    std::string driverName_;
    int frameWidth_ = 0, frameHeight_ = 0;
    AffineTransform designToPixels_;
    std::unordered_map<TextureHandle, SDL_Texture*> textures_;
    TextureHandle nextHandle_ = 1;
    std::vector<PixelRect> clips_; // each inside the one below it
    PixelRect drawArea_;           // every draw stays inside it (the whole frame, or a damaged area)
    bool hidden_ = false;          // nobody sees the window: frames are never shown
    std::vector<PixelRect> shownAreas_; // what the frame being drawn changed; empty: all of it
    std::string glRenderer_;
    // GLX_MESA_copy_sub_buffer, when the window shows rectangles of its back buffer.
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    CopySubBuffer copySubBuffer_ = nullptr;
    bool presentWhole_ = false; // the next frame is swapped in whole (the window changed size)
    void* glxDisplay_ = nullptr;
    unsigned long glxDrawable_ = 0;
    void findPartialPresent();
    void showFrame();
    FrameStats stats_;
    FrameStats current_;
    struct Scratch; // vertex and index buffers reused between draws
    std::unique_ptr<Scratch> scratch_;
};

} // namespace engine
