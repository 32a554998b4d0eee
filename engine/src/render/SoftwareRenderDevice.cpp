/*
 * Draws frames on the processor into rows of packed 32-bit pixels. target_ and stride_ say where
 * those rows lie: in the device's own frame_, or in pixels lent by a presenter, which may change
 * between frames. Clearing is put off: beginFrame and beginPartialFrame only note the areas in
 * uncleared_, draws clear them when needed, and endFrame fills what is left before the frame is
 * shown. Textures are converted to the same packed format when they are adopted, and kept_ holds
 * pixels for reuse across frames until the texture goes or the frame is resized.
 */
#include "engine/SoftwareRenderDevice.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "render/software/FixedPoint.h"
#include "render/software/KeptPixels.h"
#include "render/software/PixelKernels.h"
#include "render/software/RasterVertex.h"
#include "render/software/WindowPresenter.h"

namespace engine {

using softdraw::packColour;

namespace {

constexpr int kMaxTextureSide = 16384; // what the OpenGL device accepts

// The fastest kernels this processor runs, as the options allow.
const softdraw::PixelKernels* chooseKernels(const SoftwareDeviceOptions& options) {
    using softdraw::KernelSet;
    // A null result falls through to the next slower set. The widest kernels are tried only when
    // the options ask for them, and plain skips straight to the scalar ones.
    if (!options.plain) {
        if (options.wide)
            if (const softdraw::PixelKernels* k = softdraw::pixelKernels(KernelSet::Avx2)) return k;
        if (const softdraw::PixelKernels* k = softdraw::pixelKernels(KernelSet::Sse2)) return k;
    }
    return softdraw::pixelKernels(KernelSet::Scalar);
}

} // namespace

SoftwareRenderDevice::SoftwareRenderDevice() : kept_(std::make_unique<softdraw::KeptPixels>()) {}

// Defined here because destroying kept_ needs the complete KeptPixels type.
SoftwareRenderDevice::~SoftwareRenderDevice() = default;

std::unique_ptr<SoftwareRenderDevice> SoftwareRenderDevice::create(const SoftwareDeviceOptions& options) {
    return create(options, nullptr);
}

// A presenter passed in is used in place of a window of the device's own. If open fails, the
// presenter is destroyed along with the attempt.
std::unique_ptr<SoftwareRenderDevice> SoftwareRenderDevice::create(const SoftwareDeviceOptions& options,
                                                                   std::unique_ptr<FramePresenter> presenter) {
    std::unique_ptr<SoftwareRenderDevice> device(new SoftwareRenderDevice());
    if (!device->open(options, std::move(presenter))) return nullptr;
    return device;
}

bool SoftwareRenderDevice::open(const SoftwareDeviceOptions& options, std::unique_ptr<FramePresenter> presenter) {
    constexpr int kMaxSide = 16384;
    // The limit also bounds memory: 16384 by 16384 pixels of 4 bytes are 1 GiB.
    if (options.frameWidth <= 0 || options.frameHeight <= 0 || options.frameWidth > kMaxSide ||
        options.frameHeight > kMaxSide) {
        log("render: impossible frame size %dx%d", options.frameWidth, options.frameHeight);
        return false;
    }
    width_ = options.frameWidth;
    height_ = options.frameHeight;
    kernels_ = chooseKernels(options);
    compactTexels_ = options.compactTexels;
    // Starts as opaque black, with alpha in the top byte.
    frame_.assign(std::size_t(width_) * std::size_t(height_), 0xFF000000u);
    target_ = frame_.data();
    // The stride counts pixels, not bytes.
    stride_ = std::size_t(width_);
    drawArea_ = PixelRect{0, 0, width_, height_};
    designToPixels_ = AffineTransform{1, 0, 0, -1, 0, static_cast<float>(height_)};
    if (!presenter && options.window)
        presenter = softdraw::openWindowPresenter(options.title, width_, height_, options.hidden, options.resizable);
    // Having no presenter is a failure only if a window was asked for. Otherwise the device draws
    // off screen and readPixels gives access to the result.
    if (!presenter) return !options.window;
    presenter_ = std::move(presenter);
    // The callback holds this device's address, so the device must not move while the presenter
    // lives. The picture has to be copied out before the lent pixels disappear.
    presenter_->whenTargetLeaves([this] { moveFrameOutOfTarget(); });
    return true;
}

bool SoftwareRenderDevice::drawsWide() const { return kernels_->set == softdraw::KernelSet::Avx2; }

bool SoftwareRenderDevice::drawsPlain() const { return kernels_->set == softdraw::KernelSet::Scalar; }

std::size_t SoftwareRenderDevice::texelPatches() const { return kept_->patches.size(); }

// adoptTexture takes the bytes out of the image it is given, so the caller's image is protected by
// a copy.
TextureHandle SoftwareRenderDevice::createTexture(const Image& image) {
    Image copy = image;
    return adoptTexture(copy);
}

// Takes over the image's bytes without copying them and leaves its rgba empty. A refused image
// keeps its bytes.
TextureHandle SoftwareRenderDevice::adoptTexture(Image& image) {
    if (!image.isValid() || image.width > kMaxTextureSide || image.height > kMaxTextureSide) {
        log("render: cannot create a texture of %dx%d with %zu bytes", image.width, image.height, image.rgba.size());
        return 0;
    }
    Texture texture;
    texture.width = image.width;
    texture.height = image.height;
    texture.texels.bytes = std::move(image.rgba);
    // A moved-from vector may hold anything, so this makes it surely empty.
    image.rgba.clear();
    // RGBA bytes become 0xAARRGGBB words where they lie: on a little-endian host, red and blue
    // change places (a loop the compiler vectorises).
    uint8_t* p = texture.texels.bytes.data();
    // The loop stops only when p meets end exactly, so the byte count must be a multiple of 4.
    for (const uint8_t* end = p + texture.texels.bytes.size(); p != end; p += 4) {
        uint32_t texel;
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
            std::memcpy(&texel, p, sizeof texel);
            // Bytes 11 22 33 44 in hex load as 0x44332211. The mask keeps 0x44002200, red moves up
            // to 0x00110000 and blue down to 0x33, which gives 0x44112233.
            texel = (texel & 0xFF00FF00u) | (texel & 0xFFu) << 16 | (texel >> 16 & 0xFFu);
        } else {
            texel = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
        std::memcpy(p, &texel, sizeof texel);
    }
    const TextureHandle handle = nextHandle_++;
    textures_.emplace(handle, std::move(texture));
    return handle;
}

void SoftwareRenderDevice::destroyTexture(TextureHandle texture) {
    textures_.erase(texture);
    kept_->forgetTexture(texture); // what each cache keeps of the texture goes with it
}

void SoftwareRenderDevice::setViewTransform(const AffineTransform& designToPixels, Size) {
    designToPixels_ = designToPixels;
}

// Unlike a change of view transform, this loses the picture: the new frame starts black. Asking
// for the current size changes nothing.
bool SoftwareRenderDevice::resizeFrame(int width, int height) {
    constexpr int kMaxSide = 16384;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    kept_ = std::make_unique<softdraw::KeptPixels>(); // its pixels were cut to the old frame's edges
    frame_.assign(std::size_t(width_) * std::size_t(height_), 0xFF000000u);
    target_ = frame_.data();
    stride_ = std::size_t(width_);
    drawsIntoPresenter_ = false; // the presenter is asked for pixels of the new size next frame
    drawArea_ = PixelRect{0, 0, width_, height_};
    // Makes the next partial frame a whole one, and readPixels fails until a frame has been
    // finished.
    hasFrame_ = false;
    return true;
}

// Cut to the frame, so an area that sticks out cannot write past a row or the last line.
void SoftwareRenderDevice::fill(const PixelRect& area, uint32_t colour) {
    const PixelRect inside = area.intersection(PixelRect{0, 0, width_, height_});
    for (int y = inside.y; y < inside.bottom(); ++y) {
        uint32_t* row = rowOf(y);
        std::fill(row + inside.x, row + inside.right(), colour);
    }
}

// The part common to whole and partial frames. It leaves changed_ empty, which beginFrame keeps
// so, while beginPartialFrame fills it.
void SoftwareRenderDevice::startFrame(Color4B clear) {
    ++frameNumber_;
    kept_->startFrame(frameNumber_);
    current_ = FrameStats{};
    quadsFromPatches_ = 0;
    clips_.clear();
    changed_.clear();
    uncleared_.clear();
    clearColour_ = packColour(clear);
}

void SoftwareRenderDevice::beginFrame(Color4B clear) {
    // Comes before anything is drawn or noted, because it may point target_ at other pixels.
    if (presenter_) chooseTarget();
    startFrame(clear);
    current_.pixels = uint64_t(width_) * uint64_t(height_);
    drawArea_ = PixelRect{0, 0, width_, height_};
    // Nothing is written yet. If one opaque picture covers the frame, the clearing can be saved.
    uncleared_.assign(1, drawArea_);
}

void SoftwareRenderDevice::beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas) {
    // New pixels to draw into hold nothing of the last frame: such a frame is drawn whole (a new
    // window surface comes with a change of the window's size, after which the program asks for
    // a whole frame anyway).
    if (!hasFrame_ || (presenter_ && chooseTarget())) {
        beginFrame(clear);
        return;
    }
    startFrame(clear);
    const PixelRect frame{0, 0, width_, height_};
    for (const PixelRect& area : areas) {
        const PixelRect inside = area.intersection(frame);
        if (inside.empty()) continue;
        // The same area goes into two lists: changed_ lasts until the frame is shown, while
        // uncleared_ shrinks as areas are cleared.
        changed_.push_back(inside);
        uncleared_.push_back(inside);
        current_.pixels += inside.area();
        ++current_.areas;
    }
    // No area is open for drawing until setDrawArea names one.
    drawArea_ = PixelRect{};
}

void SoftwareRenderDevice::setDrawArea(const PixelRect& area) {
    clips_.clear();
    drawArea_ = area.intersection(PixelRect{0, 0, width_, height_});
}

// Cut to the clip in force, so the new entry never reaches outside the one below it and popClip
// needs no recalculation.
void SoftwareRenderDevice::pushClip(const Rect& designRect) {
    clips_.push_back(pixelsCovering(designToPixels_.applyToRect(designRect)).intersection(currentClip()));
}

void SoftwareRenderDevice::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Turns the vertices into pixel positions and texel coordinates once, then walks the triangles,
// taking two at a time where they form a quad that can be drawn in one pass.
void SoftwareRenderDevice::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                                         const uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    if (!acceptsTriangles(vertices, vertexCount, indices, indexCount)) return;
    const Texture* tex = nullptr;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) {
            recordError(kInvalidValue);
            return;
        }
        tex = &found->second;
    }
    const float texW = tex ? float(tex->width) : 0.f, texH = tex ? float(tex->height) : 0.f;
    scratch_.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Point p = designToPixels_.apply(vertices[i].position);
        RasterVertex& r = scratch_[i];
        r.x = p.x;
        r.y = p.y;
        // Texture coordinates become texels: u 0.5 in a texture 256 wide gives 128.
        r.u = vertices[i].u * texW;
        r.v = vertices[i].v * texH;
        r.colour = packColour(vertices[i].color);
    }
    const PixelRect clip = currentClip();
    const std::size_t count = indexCount ? indexCount : vertexCount;
    // One opaque picture may cover what is still to be cleared (see drawQuad); anything else
    // is drawn over the cleared pixels.
    if (!uncleared_.empty() && !(count == 6 && tex && blend == BlendMode::Normal)) clearBeforeDrawing();
    // Returns addresses in scratch_, so two corners compare equal only if they share an index.
    // Without indices each corner has its own address, and no pair of triangles is taken for a
    // quad.
    auto at = [&](std::size_t i) { return &scratch_[indices ? indices[i] : i]; };
    for (std::size_t i = 0; i < count;) {
        if (i + 6 <= count) {
            const RasterVertex* a = at(i);
            const RasterVertex* b = at(i + 1);
            const RasterVertex* c = at(i + 2);
            // Quads come as (a, b, c) and (a, c, d): both halves drawn in one pass when the
            // quad is an axis-aligned rectangle on the screen and in the texture, or a large
            // turned picture seen at this place before.
            if (at(i + 3) == a && at(i + 4) == c) {
                // With indices 0, 1, 2, 0, 2, 3 the corners are vertices 0, 1, 2 and 3, the last
                // one found at i + 5.
                const RasterVertex* corners[4] = {a, b, c, at(i + 5)};
                if (drawQuad(texture, tex, corners, blend, clip) || drawKeptTurnedQuad(texture, tex, corners, blend, clip)) {
                    i += 6;
                    continue;
                }
            }
        }
        // Also used when both quad methods decline: this draws the first half, and the next round
        // starts at the second.
        drawTriangle(texture, tex, at(i), at(i + 1), at(i + 2), blend, clip);
        i += 3;
    }
    ++current_.drawCalls;
    // A quad drawn in one pass still counts as two triangles, so the figure does not depend on the
    // path taken.
    current_.triangles += static_cast<unsigned>(count / 3);
}

void SoftwareRenderDevice::drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) {
    if (!points || count < 2) {
        recordError(kInvalidValue);
        return;
    }
    auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    const uint32_t c = packColour(Color4B{channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
    const float scale =
        std::sqrt(std::fabs(designToPixels_.a * designToPixels_.d - designToPixels_.b * designToPixels_.c));
    // Scaled by the root of the determinant, so a width given in design units grows with the
    // frame: with both axes doubled, a width of 2 becomes 4 pixels.
    const float pixelWidth = std::isfinite(width) ? width * scale : 1.f;
    // Lines cover only part of an area, so pending clears must be done first, or the old picture
    // would stay around them.
    clearBeforeDrawing();
    const PixelRect clip = currentClip();
    const std::size_t step = strip ? 1 : 2;
    for (std::size_t i = 0; i + 1 < count; i += step) {
        const Point a = designToPixels_.apply(points[i]), b = designToPixels_.apply(points[i + 1]);
        if (pixelWidth > 1.5f) {
            // A band of the width, as two triangles.
            const Point along = (b - a).normalized();
            const Point side = Point(-along.y, along.x) * (pixelWidth / 2);
            RasterVertex q[4];
            // For a segment from (0,0) to (0,8) of width 2, side is (-1,0) and the corners are
            // (-1,0), (1,0), (1,8) and (-1,8). The two triangles share the diagonal from the first
            // corner to the third.
            const Point corners[4] = {a + side, a - side, b - side, b + side};
            for (int k = 0; k < 4; ++k) {
                q[k].x = corners[k].x;
                q[k].y = corners[k].y;
                q[k].colour = c;
            }
            drawTriangle(0, nullptr, &q[0], &q[1], &q[2], BlendMode::Normal, clip);
            drawTriangle(0, nullptr, &q[0], &q[2], &q[3], BlendMode::Normal, clip);
        } else {
            drawThinSegment(a, b, c, clip);
        }
        ++current_.lines;
    }
    ++current_.drawCalls;
}

// Clears each pending area that the draw area touches, in full and not just where they overlap, so
// that it can leave the list at once.
void SoftwareRenderDevice::clearBeforeDrawing() {
    for (std::size_t i = 0; i < uncleared_.size();) {
        if (uncleared_[i].intersects(drawArea_)) {
            fill(uncleared_[i], clearColour_);
            // The last entry takes the place of the removed one, so i stays where it is and tests
            // that entry next. The order of the list does not matter.
            uncleared_[i] = uncleared_.back();
            uncleared_.pop_back();
        } else {
            ++i;
        }
    }
}

void SoftwareRenderDevice::endFrame() {
    // Areas that no draw caused to be cleared still hold old pixels. They must be filled before
    // the frame is shown.
    for (const PixelRect& area : uncleared_) fill(area, clearColour_);
    uncleared_.clear();
    clips_.clear();
    drawArea_ = PixelRect{0, 0, width_, height_};
    stats_ = current_;
    shownQuadsFromPatches_ = quadsFromPatches_;
    hasFrame_ = true;
    if (presenter_) show();
}

// Asks the presenter where to draw this frame. Returns true when the pixels may not hold the last
// frame, which makes beginPartialFrame draw a whole one. If takeTarget declines, the present
// target stays in use.
bool SoftwareRenderDevice::chooseTarget() {
    uint32_t* pixels = nullptr;
    std::size_t stride = 0;
    if (!presenter_->takeTarget(width_, height_, pixels, stride)) return false;
    uint32_t* const before = target_;
    drawsIntoPresenter_ = pixels != nullptr;
    if (drawsIntoPresenter_) {
        target_ = pixels;
        stride_ = stride;
        frame_ = std::vector<uint32_t>(); // not needed while the presenter holds the frame
    } else {
        // frame_ is empty if it was given up while the presenter held the frame, so it is
        // allocated again here.
        if (frame_.empty()) frame_.assign(std::size_t(width_) * std::size_t(height_), 0xFF000000u);
        target_ = frame_.data();
        stride_ = std::size_t(width_);
    }
    // Lent pixels count as new even at the same address. The device's own frame counts as new only
    // if target_ pointed elsewhere before.
    return drawsIntoPresenter_ || target_ != before;
}

// Copies the picture into memory of the device's own, so partial frames and readPixels can go on
// using it once the lent pixels are gone.
void SoftwareRenderDevice::moveFrameOutOfTarget() {
    if (!drawsIntoPresenter_) return;
    std::vector<uint32_t> frame(std::size_t(width_) * std::size_t(height_));
    // Copied row by row, because the lent rows may be further apart than the frame is wide.
    for (int y = 0; y < height_; ++y)
        std::memcpy(frame.data() + std::size_t(y) * std::size_t(width_), rowOf(y), std::size_t(width_) * 4);
    frame_ = std::move(frame);
    target_ = frame_.data();
    stride_ = std::size_t(width_);
    drawsIntoPresenter_ = false;
}

void SoftwareRenderDevice::show() {
    // Only frames that the presenter reports as shown are counted.
    if (presenter_->present(target_, stride_, width_, height_, changed_)) ++framesShown_;
}

// Undoes the packing with shifts, which work the same for either byte order: 0x44112233 gives the
// bytes 11 22 33 44. The caller's image is left alone when there is no finished frame.
bool SoftwareRenderDevice::readPixels(Image& out) {
    if (!hasFrame_) return false;
    Image frame;
    frame.width = width_;
    frame.height = height_;
    frame.rgba.resize(std::size_t(width_) * std::size_t(height_) * 4);
    uint8_t* p = frame.rgba.data();
    for (int y = 0; y < height_; ++y)
        for (const uint32_t* pixel = rowOf(y); pixel != rowOf(y) + width_; ++pixel) {
            p[0] = uint8_t(*pixel >> 16);
            p[1] = uint8_t(*pixel >> 8);
            p[2] = uint8_t(*pixel);
            p[3] = uint8_t(*pixel >> 24);
            p += 4;
        }
    out = std::move(frame);
    return true;
}

// Looks for an entry whose name begins with renderD, such as renderD128. A directory that cannot
// be opened counts as having none.
bool hasGpuRenderNode(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            // Leaves only the loop, so the directory is still closed below.
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace engine
