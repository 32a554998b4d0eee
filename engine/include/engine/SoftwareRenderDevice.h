#pragma once
// A render device that draws on the CPU into a frame buffer it keeps, for machines without a
// GPU: software OpenGL costs far more per pixel and maps ~70 MiB of libraries, while the few
// pixels a frame changes are cheap to draw directly. It draws what the OpenGL device draws
// (textures filtered bilinearly with clamped edges, vertex colours multiplying straight-alpha
// texels, Normal and Additive blending, lines, nested clips, partial frames), matching its
// pixels within rounding. In a window it shows the frame through SDL's window surface (the
// changed rectangles only) and never loads OpenGL; without a window it only draws, for tests
// and screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RenderDevice.h"

namespace engine {

struct SoftwareDeviceOptions {
    int frameWidth = 540; // pixels
    int frameHeight = 960;
    bool window = false;  // show the frame in an SDL window (starts SDL's video subsystem)
    bool hidden = false;  // the window is made hidden (the frame is still drawn)
    std::string title = "Bubble";
    // Draw four pixels at a time with AVX2 where the processor has it; false keeps the
    // two-pixel forms everywhere (the same pixels), for tests and benchmarks that compare them.
    bool wide = true;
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
    ~SoftwareRenderDevice() override;
    SoftwareRenderDevice(const SoftwareRenderDevice&) = delete;
    SoftwareRenderDevice& operator=(const SoftwareRenderDevice&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Frames shown in the window since the device opened (0 without a window).
    uint64_t framesShown() const { return framesShown_; }
    // True when rows are drawn four pixels at a time (AVX2 asked for and present).
    bool drawsWide() const { return wide_; }
    // Compact copies of texels kept for small quads and triangles (see compactTexels), and how
    // many upright quads and triangles the last finished frame drew from them.
    std::size_t texelPatches() const { return patches_.size(); }
    uint64_t drawsFromPatches() const { return shownQuadsFromPatches_; }

    TextureHandle createTexture(const Image& image) override; // 0 for an invalid or too large picture
    TextureHandle adoptTexture(Image& image) override;        // converts the pixels in place
    void destroyTexture(TextureHandle texture) override;
    bool keepsTexturePixels() const override { return true; }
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
    SoftwareRenderDevice() = default;
    bool open(const SoftwareDeviceOptions& options);
    // Opens the window the frames are shown in (SDL's on the desktop, the page's canvas in a
    // browser); false, with a log line, when it cannot.
    bool openWindow(const SoftwareDeviceOptions& options);
    PixelRect currentClip() const { return clips_.empty() ? drawArea_ : clips_.back(); }
    void fill(const PixelRect& area, uint32_t colour);
    void drawTriangle(TextureHandle handle, const Texture* texture, const RasterVertex* v0, const RasterVertex* v1, const RasterVertex* v2,
                      BlendMode blend, const PixelRect& clip);
    bool drawQuad(TextureHandle handle, const Texture* texture, const RasterVertex* const corners[4], BlendMode blend,
                  const PixelRect& clip);
    void drawThinSegment(Point a, Point b, uint32_t colour, const PixelRect& clip);
    void show();
    // Asks for the window's surface; a new one becomes what is drawn into when its pixels are
    // laid out as the frame (else the frame is drawn apart and copied). True when the pixels
    // drawn into changed, so the last frame is not in them.
    bool chooseTarget();
    uint32_t* rowOf(int64_t y) const { return target_ + std::size_t(y) * stride_; }

    int width_ = 0, height_ = 0;
    bool wide_ = false;
    bool compactTexels_ = false;
    std::vector<uint32_t> frame_; // the frame, unless it is drawn into the window's surface
    uint32_t* target_ = nullptr;  // row 0 of the pixels drawn into
    std::size_t stride_ = 0;      // words from one row to the next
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
    // A large upright picture drawn at the same place, size and tint frame after frame (a
    // backdrop): its filtered pixels are kept, so redrawing part of it only blends them.
    struct Resampled {
        TextureHandle texture = 0;
        int64_t ax = 0, ay = 0, cx = 0, cy = 0; // opposite corners, snapped
        float au = 0, av = 0, cu = 0, cv = 0;   // their texture coordinates
        uint32_t tint = 0;
        PixelRect rect;                   // the pixels kept: the quad within the frame
        std::vector<uint32_t> pixels;     // filtered, tinted, straight alpha; empty until a second frame
        // Each row's stretches that are not see-through, from left to right: opaque ones are
        // copied, long ones of one see-through colour (a veil dimming the screen) blended as
        // that colour, the others blended pixel by pixel; the see-through rest is skipped.
        struct Run {
            int from = 0, to = 0; // pixels [from, to) of the row
            bool opaque = false;
            uint32_t colour = 0; // the one colour of every pixel of the run, or 0
        };
        std::vector<Run> runs;
        std::vector<uint32_t> rowRuns; // row y's runs: runs[rowRuns[y]] up to runs[rowRuns[y + 1]]
        uint64_t lastFrame = 0;
    };
    static void noteRuns(const uint32_t* row, int count, std::vector<Resampled::Run>& runs);
    static void splitOneColourRuns(const uint32_t* row, std::vector<Resampled::Run>& runs, std::size_t firstRun);
    // True when `area` lies inside `drawn` (where `kept` is blended) and every row of it falls
    // in one opaque run: drawing `kept` then copies over all of it.
    static bool coversOpaquely(const Resampled& kept, const PixelRect& area, const PixelRect& drawn);
    std::unordered_map<uint64_t, Resampled> resampled_; // by a hash of the quad
    uint64_t keptPixels_ = 0;
    // Drops from `kept` what was not drawn in this frame or the last, taking its pixels off `keptPixels`.
    void forgetUnused(std::unordered_map<uint64_t, Resampled>& kept, uint64_t& keptPixels);
    // Frees the least recently drawn kept pixels until `pixels` more fit; false when they cannot.
    bool makeRoomFor(uint64_t pixels);
    // Sprite-sized upright quads keep their filtered pixels by texture, tint, size and sub-pixel
    // corner (not by place), within a budget of pixels.
    static constexpr std::size_t kMostSprites = 4096;
    static constexpr uint64_t kSpritePixels = uint64_t(1) << 17;
    std::unordered_map<uint64_t, Resampled> sprites_;
    uint64_t spritePixels_ = 0;
    // Once the sprites fill half their budget, drops those not drawn in this frame or the last.
    void forgetUnusedSprites();
    // A copy of the texels that quads drawn from one rectangle of a texture read (the rectangle
    // and a ring around it, within the texture), rows side by side: an atlas's rows lie a page
    // apart, so a sprite's rows each cost a page of their own, a cost paid every frame anew.
    struct TexelPatch {
        TextureHandle texture = 0;
        float au = 0, av = 0, cu = 0, cv = 0; // the rectangle's corners in texels
        int x = 0, y = 0, w = 0, h = 0;       // the texels copied
        std::vector<uint32_t> texels;
        uint64_t lastFrame = 0;
    };
    static constexpr std::size_t kMostPatches = 64;
    static constexpr uint64_t kPatchTexels = uint64_t(1) << 17; // 512 KiB
    std::unordered_map<uint64_t, TexelPatch> patches_; // by a hash of the texture and rectangle
    uint64_t patchTexels_ = 0;
    uint64_t quadsFromPatches_ = 0, shownQuadsFromPatches_ = 0; // draws: in the frame being drawn, the last one
    // The patch for draws of `texture` within texel corners (au, av), (cu, cv), made when missing
    // and worth it (the texture's rows far apart, room in the budget); null otherwise.
    const TexelPatch* patchFor(TextureHandle handle, const Texture& texture, float au, float av, float cu, float cv);
    uint64_t frameNumber_ = 0;
    struct Window; // where frames are shown: the SDL window and its surface, or the page's canvas
    struct WindowDeleter { // defined beside the window, where it is complete
        void operator()(Window* window) const;
    };
    std::unique_ptr<Window, WindowDeleter> window_;
    uint64_t framesShown_ = 0;
};

// True when the machine has a GPU render node (/dev/dri/renderD*, or under `directory`), which
// tells whether OpenGL would be hardware-accelerated, found without loading OpenGL.
bool hasGpuRenderNode(const std::string& directory = "/dev/dri");

} // namespace engine
