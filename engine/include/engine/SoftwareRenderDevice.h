#pragma once
// A render device that draws on the CPU into a frame buffer it keeps, for machines without a
// GPU: software OpenGL costs far more per pixel and maps ~70 MiB of libraries, while the few
// pixels a frame changes are cheap to draw directly. It draws what the OpenGL device draws
// (textures filtered bilinearly with clamped edges, vertex colours multiplying straight-alpha
// texels, Normal and Additive blending, lines, nested clips, partial frames), matching its
// pixels within rounding. In a window it shows the frame through SDL's window surface (the
// changed rectangles only) and never loads OpenGL; without a window it only draws, for tests
// and screenshots. Its parts live in src/render/software/: the pixel kernels, the pixels it
// keeps between frames, the fixed-point positions, and the window presenter.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/FramePresenter.h"
#include "engine/RenderDevice.h"

struct SDL_Window;

namespace engine {

namespace softdraw {
struct KeptPixels;
struct KeptRows;
struct PixelKernels;
} // namespace softdraw

struct SoftwareDeviceOptions {
    int frameWidth = 540; // pixels
    int frameHeight = 960;
    bool window = false;  // show the frame in an SDL window (starts SDL's video subsystem)
    bool hidden = false;  // the window is made hidden (the frame is still drawn)
    std::string title = "Bubble";
    bool resizable = false; // the window can be resized (and made fullscreen) by its user
    // Draw four pixels at a time with AVX2 where the processor has it; false keeps the
    // two-pixel forms everywhere (the same pixels), for tests and benchmarks that compare them.
    bool wide = true;
    // Draw with the plain kernels (scalar C++, the only ones on processors without SSE2, such
    // as ARM) even where faster ones run: the same pixels, for tests and benchmarks.
    bool plain = false;
    // Small quads and triangles drawn straight from a large texture (sprites of an atlas at a
    // new fraction of a pixel every frame) read a compact copy of the texels they sample, whose
    // rows lie side by side instead of a texture row apart; false reads the texture itself (the
    // same pixels).
    bool compactTexels = true;
};

class SoftwareRenderDevice : public RenderDevice {
public:
    // Null (with a log line) for an impossible frame size or when the window cannot be opened.
    static std::unique_ptr<SoftwareRenderDevice> create(const SoftwareDeviceOptions& options);
    // The same, showing every frame through `presenter` (options.window is then not looked at).
    static std::unique_ptr<SoftwareRenderDevice> create(const SoftwareDeviceOptions& options,
                                                        std::unique_ptr<FramePresenter> presenter);
    ~SoftwareRenderDevice() override;
    SoftwareRenderDevice(const SoftwareRenderDevice&) = delete;
    SoftwareRenderDevice& operator=(const SoftwareRenderDevice&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The window shown in, or null without one.
    SDL_Window* window() const;
    // Frames shown in the window since the device opened (0 without a window).
    uint64_t framesShown() const { return framesShown_; }
    // Frames begun since the device opened (whole or partial; a frame that changes nothing is none).
    uint64_t framesDrawn() const { return frameNumber_; }
    // True when rows are drawn four pixels at a time (AVX2 asked for and present).
    bool drawsWide() const;
    // True when rows are drawn by the plain kernels.
    bool drawsPlain() const;
    // Compact copies of texels kept for small quads and triangles (see compactTexels), and how
    // many upright quads and triangles the last finished frame drew from them.
    std::size_t texelPatches() const;
    uint64_t drawsFromPatches() const { return shownQuadsFromPatches_; }

    TextureHandle createTexture(const Image& image) override; // 0 for an invalid or too large picture
    TextureHandle adoptTexture(Image& image) override;        // converts the pixels in place
    void destroyTexture(TextureHandle texture) override;
    bool keepsTexturePixels() const override { return true; }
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
    // Refused draws (bad arguments, an unknown texture) record 0x0501 (takeError), as the
    // OpenGL device does.

    // Texel words kept in a byte buffer, so an adopted picture's own pixels become them in place
    // (operator new aligns the buffer for the words).
    struct TexelBuffer {
        std::vector<uint8_t> bytes;
        uint32_t* data() { return reinterpret_cast<uint32_t*>(bytes.data()); }
        const uint32_t* data() const { return reinterpret_cast<const uint32_t*>(bytes.data()); }
    };
    struct Texture {
        int width = 0, height = 0;
        TexelBuffer texels; // 0xAARRGGBB words, straight alpha, rows from the top
    };
    struct RasterVertex; // a vertex in framebuffer pixels, texture coordinates in texels

private:
    SoftwareRenderDevice();
    bool open(const SoftwareDeviceOptions& options, std::unique_ptr<FramePresenter> presenter);
    PixelRect currentClip() const { return clips_.empty() ? drawArea_ : clips_.back(); }
    void startFrame(Color4B clear);
    void fill(const PixelRect& area, uint32_t colour);
    // Draws into the frame, or with `into` writes the filtered, unblended pixels into its rows
    // (one tint only; `clip` inside into->rect).
    void drawTriangle(TextureHandle handle, const Texture* texture, const RasterVertex* v0, const RasterVertex* v1,
                      const RasterVertex* v2, BlendMode blend, const PixelRect& clip, softdraw::KeptRows* into = nullptr);
    // A large textured quad drawn turned at the place it had in an earlier frame: from the
    // pixels kept for it (SoftwareTurnedQuads.cpp). True when drawn so.
    bool drawKeptTurnedQuad(TextureHandle handle, const Texture* texture, const RasterVertex* const corners[4],
                            BlendMode blend, const PixelRect& clip);
    struct QuadDraw; // one upright quad being drawn (SoftwareQuads.cpp)
    bool drawQuad(TextureHandle handle, const Texture* texture, const RasterVertex* const corners[4], BlendMode blend,
                  const PixelRect& clip);
    void drawThinSegment(Point a, Point b, uint32_t colour, const PixelRect& clip);
    void show();
    // Asks the presenter for the pixels to draw into: its own when they are laid out as the
    // frame, else the device's buffer. True when the pixels drawn into changed, so the last
    // frame is not in them.
    bool chooseTarget();
    // The presenter's pixels are going away: the frame drawn into them moves to the device's buffer.
    void moveFrameOutOfTarget();
    uint32_t* rowOf(int64_t y) const { return target_ + std::size_t(y) * stride_; }

    int width_ = 0, height_ = 0;
    const softdraw::PixelKernels* kernels_ = nullptr;
    bool compactTexels_ = false;
    std::vector<uint32_t> frame_; // the frame, unless it is drawn into the presenter's pixels
    uint32_t* target_ = nullptr;  // row 0 of the pixels drawn into
    std::size_t stride_ = 0;      // words from one row to the next
    bool drawsIntoPresenter_ = false;
    AffineTransform designToPixels_;
    std::unordered_map<TextureHandle, Texture> textures_;
    TextureHandle nextHandle_ = 1;
    std::vector<PixelRect> clips_; // each inside the one below it
    PixelRect drawArea_;           // every draw stays inside it (the whole frame, or a damaged area)
    std::vector<PixelRect> changed_; // what the frame being drawn changed; empty: all of it
    // Parts of the frame being drawn still to be cleared: each is cleared just before the first
    // draw in its draw area, unless that draw is an opaque kept picture copied over all of it.
    std::vector<PixelRect> uncleared_;
    uint32_t clearColour_ = 0;
    void clearBeforeDrawing(); // clears what is uncleared in the draw area

    bool hasFrame_ = false;
    FrameStats stats_, current_;
    std::vector<RasterVertex> scratch_;
    std::unique_ptr<softdraw::KeptPixels> kept_;
    uint64_t quadsFromPatches_ = 0, shownQuadsFromPatches_ = 0; // draws: in the frame being drawn, the last one
    uint64_t frameNumber_ = 0;
    std::unique_ptr<FramePresenter> presenter_;
    uint64_t framesShown_ = 0;
};

// True when the machine has a GPU render node (/dev/dri/renderD*, or under `directory`), which
// tells whether OpenGL would be hardware-accelerated, found without loading OpenGL.
bool hasGpuRenderNode(const std::string& directory = "/dev/dri");

} // namespace engine
