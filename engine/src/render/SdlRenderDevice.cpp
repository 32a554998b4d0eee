/*
 * Draws frames through SDL's renderer into a texture of the frame's size, which keeps its picture
 * from one frame to the next, so a partial frame can redraw some areas and leave the rest. A frame
 * starts in beginFrame or beginPartialFrame, goes through clips and draw calls, and ends in
 * endFrame, which shows the texture and publishes the counters. Positions arrive in design units
 * and are turned into pixels by designToPixels_ before SDL sees them. The effective clip is worked
 * out from clips_ and drawArea_ and handed to SDL after changes to either. Where software OpenGL
 * under X11 offers it, the changed areas alone are copied to the window.
 */
#include "engine/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/Log.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

constexpr unsigned kInvalidOperation = 0x0502; // the GPU code for a call that could not be done

SDL_Color sdlColor(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Clamping comes first so that the result fits a byte: 1.2 becomes 255, and 0.5 gives 127.5, which
// rounds to 128.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

} // namespace

// Buffers that the draw calls refill, held by the device so their capacity is reused from call to
// call. Their contents mean nothing once the call that filled them returns.
struct SdlRenderDevice::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FPoint> points;
};

SdlRenderDevice::SdlRenderDevice() : scratch_(std::make_unique<Scratch>()) {}

// When open fails, the half-built device is destroyed on return, and its destructor releases
// whatever open had already obtained.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::create(const SdlDeviceOptions& options) {
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    if (!device->open(options)) return nullptr;
    return device;
}

bool SdlRenderDevice::open(const SdlDeviceOptions& options) {
    if (options.frameWidth <= 0 || options.frameHeight <= 0) {
        log("render: impossible frame size %dx%d", options.frameWidth, options.frameHeight);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("render: SDL video cannot start: %s", SDL_GetError());
        return false;
    }
    // Set only once the subsystem has started, since the destructor uses it to decide whether to
    // shut the subsystem down.
    videoStarted_ = true;
    frameWidth_ = options.frameWidth;
    frameHeight_ = options.frameHeight;
    hidden_ = options.hidden;
    drawArea_ = PixelRect{0, 0, frameWidth_, frameHeight_};
    const Uint32 visibility =
        (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    const Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // SDL reads this hint when a texture is created, so it has to be set before the frame target
    // and the image textures are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    if (options.allowOpenGL) {
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frameWidth_, frameHeight_, visibility | SDL_WINDOW_OPENGL);
        if (window_) {
            // The driver hint counts when the renderer is created, so it must come before that
            // call.
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags | SDL_RENDERER_ACCELERATED);
            if (!renderer_) {
                log("render: no OpenGL renderer (%s), using software", SDL_GetError());
                // This window was made for OpenGL. The software path below opens its own, and
                // clearing the pointer keeps the destructor from destroying this one a second
                // time.
                SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        }
    }
    // Reached when OpenGL is not allowed, or its window or its renderer could not be made. In each
    // case window_ is null here, so assigning it below loses nothing.
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   frameWidth_, frameHeight_, visibility);
        if (!window_) {
            log("render: cannot open a window: %s", SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags | SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            log("render: cannot create a renderer: %s", SDL_GetError());
            return false;
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    driverName_ = info.name ? info.name : "";
    // RGBA32 means the bytes lie in the order r, g, b, a on any host, which is the layout the
    // images are uploaded and read back in.
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, frameWidth_, frameHeight_);
    if (!target_) {
        log("render: cannot create a %dx%d frame target: %s", frameWidth_, frameHeight_, SDL_GetError());
        return false;
    }
    // Until setViewTransform is called, one design unit is one pixel and y is flipped, because
    // design y grows upwards while pixel rows grow downwards: with a height of 600, y 0 maps to
    // 600 and y 600 to 0.
    designToPixels_ = AffineTransform{1, 0, 0, -1, 0, static_cast<float>(frameHeight_)};
    if (driverName_ == "opengl") {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(0x1F01) : nullptr; // GL_RENDERER
        if (name) glRenderer_ = reinterpret_cast<const char*>(name);
        if (!hidden_) findPartialPresent();
    }
    return true;
}

// Sets copySubBuffer_ only when each requirement is met. On any early return it is left alone, and
// showFrame then swaps whole frames.
void SdlRenderDevice::findPartialPresent() {
    // Only software OpenGL gains from it (a GPU shows a whole frame for nothing), and only
    // GLX offers it; SDL's X11 windows use GLX unless told to use EGL.
    const char* video = SDL_GetCurrentVideoDriver();
    if (!isSoftwareGlRenderer(glRenderer_) || !video || std::string(video) != "x11" || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
        return;
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(void*, int);
    auto getDisplay = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto getDrawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!getDisplay || !getDrawable || !queryExtensions || !copy) return;
    void* display = getDisplay();
    const unsigned long drawable = getDrawable();
    const char* extensions = display ? queryExtensions(display, 0) : nullptr;
    // A function address alone does not prove support, because GLX may return one for a name it
    // does not implement. The extension string decides.
    if (!drawable || !extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
    glxDisplay_ = display;
    glxDrawable_ = drawable;
    copySubBuffer_ = copy;
}

// The order matters: SDL frees a renderer's textures along with it, so they must go first, then
// the renderer before its window, and the video subsystem last. The checks let this run after an
// open that stopped halfway.
SdlRenderDevice::~SdlRenderDevice() {
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns 0 on failure, which is also the value drawTriangles takes to mean plain vertex colours
// without a texture.
TextureHandle SdlRenderDevice::createTexture(const Image& image) {
    if (!image.isValid()) {
        log("render: texture image of %dx%d with %zu bytes is inconsistent", image.width, image.height,
            image.rgba.size());
        return 0;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    // The last argument is the length of a row in bytes, four per pixel with no padding. If the
    // upload fails, the texture that was made is destroyed before a handle is used up.
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        log("render: cannot create a %dx%d texture: %s", image.width, image.height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return 0;
    }
    const TextureHandle handle = nextHandle_++;
    textures_[handle] = texture;
    return handle;
}

// An unknown handle is ignored, so a second call with the same handle does nothing.
void SdlRenderDevice::destroyTexture(TextureHandle texture) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    SDL_DestroyTexture(found->second);
    textures_.erase(found);
}

// Takes effect for later draws and clips. Clips already pushed were stored in pixels and stay
// where they are.
void SdlRenderDevice::setViewTransform(const AffineTransform& designToPixels, Size framePixels) {
    designToPixels_ = designToPixels;
}

// The new target is made before the old one is let go, so if SDL cannot create it, the device
// keeps its former size and picture.
bool SdlRenderDevice::resizeFrame(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == frameWidth_ && height == frameHeight_) return true;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        log("render: cannot create a %dx%d frame target: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_DestroyTexture(target_);
    target_ = target;
    frameWidth_ = width;
    frameHeight_ = height;
    drawArea_ = PixelRect{0, 0, frameWidth_, frameHeight_};
    // The new target holds no picture yet: beginPartialFrame will fall back to a whole frame, and
    // readPixels will refuse until endFrame has run.
    hasFrame_ = false;
    if (!hidden_) {
        // Software OpenGL learns the window's new size at a swap: one swap of a cleared buffer
        // first, so the next frame, swapped in whole, fills the window.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        // Sends the next showFrame through a whole swap even where single areas could be copied,
        // because the window's back buffer no longer matches the last frame.
        presentWhole_ = true;
    }
    return true;
}

void SdlRenderDevice::beginFrame(Color4B clear) {
    current_ = FrameStats{};
    // An empty list tells showFrame that the whole frame has changed.
    shownAreas_.clear();
    current_.pixels = uint64_t(frameWidth_) * uint64_t(frameHeight_);
    clips_.clear();
    drawArea_ = PixelRect{0, 0, frameWidth_, frameHeight_};
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

// Relies on the target still holding the last frame: only the given areas are cleared, and the
// caller redraws them one after another with setDrawArea. Without a finished frame to build on, it
// starts a whole one.
void SdlRenderDevice::beginPartialFrame(Color4B clear, const std::vector<PixelRect>& areas) {
    if (!hasFrame_) {
        beginFrame(clear);
        return;
    }
    current_ = FrameStats{};
    clips_.clear();
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The fill must replace the old pixels. With blending on, a translucent clear colour would let
    // the last frame show through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    const PixelRect frame{0, 0, frameWidth_, frameHeight_};
    shownAreas_.clear();
    for (const PixelRect& area : areas) {
        // Areas are cut to the frame: in a frame 100 wide, an area at x 90 that is 20 wide keeps
        // 10 columns. Those wholly outside are dropped, and overlapping areas are counted once
        // each in the pixel total.
        const PixelRect inside = area.intersection(frame);
        if (inside.empty()) continue;
        shownAreas_.push_back(inside);
        const SDL_Rect r{inside.x, inside.y, inside.w, inside.h};
        SDL_RenderFillRect(renderer_, &r);
        current_.pixels += inside.area();
        ++current_.areas;
    }
    // An empty draw area clips everything away, so nothing is drawn until setDrawArea names an
    // area.
    drawArea_ = PixelRect{};
    applyClip();
}

// Drops the pushed clips, since they were cut to the previous area and would be wrong for this
// one.
void SdlRenderDevice::setDrawArea(const PixelRect& area) {
    clips_.clear();
    drawArea_ = area.intersection(PixelRect{0, 0, frameWidth_, frameHeight_});
    applyClip();
}

void SdlRenderDevice::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                                    const uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    if (!acceptsTriangles(vertices, vertexCount, indices, indexCount)) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) {
            recordError(kInvalidValue);
            return;
        }
        sdlTexture = found->second;
        // SDL takes the blend mode from the texture when there is one and from the renderer
        // otherwise, hence the two branches.
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    std::vector<int>& converted_indices = scratch_->indices;
    // SDL_RenderGeometry is given int indices here, so the 16-bit ones are widened first. Without
    // indices it gets a null pointer and takes the vertices in order.
    converted_indices.assign(indices, indices + indexCount);
    std::vector<SDL_Vertex>& converted = scratch_->vertices;
    converted.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Point p = designToPixels_.apply(vertices[i].position);
        converted[i] = SDL_Vertex{{p.x, p.y}, sdlColor(vertices[i].color), {vertices[i].u, vertices[i].v}};
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, converted.data(), static_cast<int>(vertexCount),
                           indexCount ? converted_indices.data() : nullptr, static_cast<int>(indexCount)) != 0) {
        log("render: geometry rejected: %s", SDL_GetError());
        recordError(kInvalidOperation);
        return;
    }
    // Counted only after SDL accepted the geometry. Six indices, or six vertices without indices,
    // make two triangles.
    ++current_.drawCalls;
    current_.triangles += static_cast<unsigned>((indexCount ? indexCount : vertexCount) / 3);
}

// Works in pixels and builds a rectangle around the segment. From (0,0) to (10,0) with width 4,
// side is (0,2) and the corners are (0,2), (0,-2), (10,-2) and (10,2), split along the diagonal
// from corner 0 to corner 2. The ends are flat and reach no further than the points. Blending
// follows the renderer's draw mode, which drawLines sets first.
void SdlRenderDevice::drawThickSegment(Point a, Point b, Color4B color, float width) {
    const Point along = (b - a).normalized();
    const Point side = Point(-along.y, along.x) * (width / 2);
    const SDL_Color c = sdlColor(color);
    const SDL_Vertex quad[4] = {{{a.x + side.x, a.y + side.y}, c, {0, 0}},
                                {{a.x - side.x, a.y - side.y}, c, {0, 0}},
                                {{b.x - side.x, b.y - side.y}, c, {0, 0}},
                                {{b.x + side.x, b.y + side.y}, c, {0, 0}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    if (SDL_RenderGeometry(renderer_, nullptr, quad, 4, order, 6) != 0) recordError(kInvalidOperation);
}

void SdlRenderDevice::drawLines(const Point* points, std::size_t count, bool strip, Color4F color, float width) {
    if (!points || count < 2) {
        recordError(kInvalidValue);
        return;
    }
    const Color4B c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    std::vector<SDL_FPoint>& pixels = scratch_->points;
    pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Point p = designToPixels_.apply(points[i]);
        pixels[i] = SDL_FPoint{p.x, p.y};
    }
    // Line width is given in design units; the frame may scale them.
    const float scale = std::sqrt(std::fabs(designToPixels_.a * designToPixels_.d - designToPixels_.b * designToPixels_.c));
    // The root of the determinant is the common scale of both axes, and fabs is needed because the
    // y flip makes it negative: factors 2 and -2 give 2, so a width of 3 becomes 6 pixels. A width
    // that is not finite falls back to a thin line.
    const float pixelWidth = std::isfinite(width) ? width * scale : 1.f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // A strip joins each point to the next, so 4 points make 3 segments. Otherwise points go in
    // pairs, and an odd last point is left out: 5 points make 2 segments.
    const std::size_t step = strip ? 1 : 2;
    for (std::size_t i = 0; i + 1 < count; i += step) {
        const Point a{pixels[i].x, pixels[i].y}, b{pixels[i + 1].x, pixels[i + 1].y};
        if (pixelWidth > 1.5f)
            drawThickSegment(a, b, c, pixelWidth);
        else if (SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y) != 0)
            recordError(kInvalidOperation);
        ++current_.lines;
    }
    ++current_.drawCalls;
}


// Each entry is already cut to the one below it, so the top entry alone is the effective clip and
// popClip only has to drop it.
void SdlRenderDevice::pushClip(const Rect& designRect) {
    const PixelRect outer = clips_.empty() ? drawArea_ : clips_.back();
    clips_.push_back(pixelsCovering(designToPixels_.applyToRect(designRect)).intersection(outer));
    applyClip();
}

void SdlRenderDevice::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// SDL keeps its own copy of the clip, so this has to follow a change to clips_ or drawArea_. A
// clip equal to the whole frame turns clipping off.
void SdlRenderDevice::applyClip() {
    const PixelRect clip = clips_.empty() ? drawArea_ : clips_.back();
    if (clip == PixelRect{0, 0, frameWidth_, frameHeight_}) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clip.empty()) {
        // SDL treats an empty rectangle as "no clipping"; clip to a pixel outside the frame.
        const SDL_Rect nothing{frameWidth_, frameHeight_, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nothing);
    } else {
        const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlRenderDevice::endFrame() {
    clips_.clear();
    drawArea_ = PixelRect{0, 0, frameWidth_, frameHeight_};
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!hidden_)
        showFrame();
    else
        SDL_RenderFlush(renderer_); // nobody sees a hidden window: the frame stays in the target
    // The counters are published here, so a reader of stats_ sees a finished frame and not one in
    // progress.
    stats_ = current_;
    hasFrame_ = true;
}

// Shows the target in one of two ways: a full copy and a swap, or, with copySubBuffer_, just the
// changed areas without a swap.
void SdlRenderDevice::showFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    // The target's own alpha must not mix the frame with what the window held before.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    if (!copySubBuffer_ || presentWhole_) {
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        presentWhole_ = false;
        return;
    }
    // The back buffer is never swapped, so it still holds the last frame: copy the changed
    // areas into it and show just those.
    std::vector<PixelRect> areas = shownAreas_;
    // Empty after beginFrame, and also after a partial frame whose areas all lay outside the
    // frame.
    if (areas.empty()) areas.push_back(PixelRect{0, 0, frameWidth_, frameHeight_});
    for (const PixelRect& area : areas) {
        const SDL_Rect r{area.x, area.y, area.w, area.h};
        SDL_RenderCopy(renderer_, target_, &r, &r);
    }
    // SDL queues its drawing. The copies must reach OpenGL before copySubBuffer_, which SDL knows
    // nothing of, shows the back buffer.
    SDL_RenderFlush(renderer_);
    for (const PixelRect& area : areas) // OpenGL counts rows from the bottom
        copySubBuffer_(glxDisplay_, glxDrawable_, area.x, frameHeight_ - area.bottom(), area.w, area.h);
}

void SdlRenderDevice::waitForGpu() {
    // Reading a pixel back cannot finish before everything before it has been drawn.
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    // The current target is put back afterwards, so a call in the middle of a frame does not
    // redirect the drawing that follows.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_SetRenderTarget(renderer_, previous);
}

// Reads the frame target and not the window, so it works for a hidden window too. The caller's
// image is replaced only on success.
bool SdlRenderDevice::readPixels(Image& out) {
    if (!hasFrame_) return false;
    Image frame;
    frame.width = frameWidth_;
    frame.height = frameHeight_;
    frame.rgba.resize(static_cast<std::size_t>(frameWidth_) * frameHeight_ * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    const int status = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), frameWidth_ * 4);
    // Restored before the status is checked, so a failed read also leaves the renderer drawing
    // where it was.
    SDL_SetRenderTarget(renderer_, previous);
    if (status != 0) {
        log("render: cannot read the frame back: %s", SDL_GetError());
        return false;
    }
    out = std::move(frame);
    return true;
}

// Looks for a known name anywhere in the text, whatever its case: "Software Rasterizer" matches,
// and an empty name does not.
bool isSoftwareGlRenderer(const std::string& name) {
    std::string lower(name);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(rasteriser) != std::string::npos) return true;
    return false;
}

} // namespace engine
