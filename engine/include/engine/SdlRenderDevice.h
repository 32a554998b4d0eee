#pragma once
// The SDL2 render device: SDL's renderer (its OpenGL driver when available, software
// otherwise) drawing into an offscreen target the size of the frame, shown in a window or
// kept hidden. The target makes readPixels() return the last finished frame at any time.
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
};

class SdlRenderDevice : public RenderDevice {
public:
    // Initialises SDL's video subsystem, opens the window and the renderer. Null (with a log
    // line) when SDL cannot; the device quits the video subsystem again when destroyed.
    static std::unique_ptr<SdlRenderDevice> create(const SdlDeviceOptions& options);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Blocks until every queued drawing command has reached the frame (benchmarks).
    void waitForGpu();
    const std::string& driverName() const { return driverName_; } // "opengl", "software", ...

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;
    void setViewTransform(const AffineTransform& designToPixels, Size framePixels) override;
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
    // Refused draws (bad arguments, an unknown texture) give 0x0501, draws SDL fails 0x0502.
    unsigned takeError() override;

private:
    SdlRenderDevice();
    bool open(const SdlDeviceOptions& options);
    void applyClip();
    void drawThickSegment(Point a, Point b, Color4B color, float width);
    void recordError(unsigned code); // keeps the first until takeError()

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
    FrameStats stats_;
    FrameStats current_;
    unsigned error_ = 0;
    struct Scratch; // vertex and index buffers reused between draws
    std::unique_ptr<Scratch> scratch_;
};

} // namespace engine
