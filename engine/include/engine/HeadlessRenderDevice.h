#pragma once
// A render device that draws nothing: it counts frames, draw calls, triangles, lines and the
// pixels each frame redraws (a whole frame, or the areas of a partial one), remembers the
// uploaded pictures, and reads back a blank (clear-coloured) frame of the framebuffer size.
#include <unordered_map>
#include <vector>

#include "engine/RenderDevice.h"

namespace engine {

class HeadlessRenderDevice : public RenderDevice {
public:
    TextureHandle createTexture(const Image& image) override; // 0 for an invalid image
    void destroyTexture(TextureHandle texture) override;
    void setViewTransform(const AffineTransform& designToPixels, Size framePixels) override;
    bool resizeFrame(int, int) override { return true; } // the frame size comes with the view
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
    FrameStats frameStats() const override { return finished_; }
    // A refused draw (broken mesh, fewer than two line points) records 0x0501 (takeError).

    // Live pictures by handle (tests check sizes); null for an unknown handle.
    const Image* textureImage(TextureHandle texture) const;
    std::size_t textureCount() const { return textures_.size(); }
    const AffineTransform& viewTransform() const { return view_; }
    int clipDepth() const { return static_cast<int>(clips_.size()); }
    // Textures used by the draw calls of the current (or last) frame, in call order.
    const std::vector<TextureHandle>& drawnTextures() const { return drawnTextures_; }
    // Frames begun since the device was made (whole or partial).
    uint64_t framesDrawn() const { return framesDrawn_; }
    // The areas the current (or last) frame redrew; empty for a whole frame.
    const std::vector<PixelRect>& drawAreas() const { return areas_; }

private:
    std::unordered_map<TextureHandle, Image> textures_;
    TextureHandle nextHandle_ = 1;
    AffineTransform view_;
    Size framePixels_;
    Color4B clear_{0, 0, 0, 255};
    std::vector<Rect> clips_;
    FrameStats current_, finished_;
    bool hasFrame_ = false;
    bool inFrame_ = false;
    std::vector<TextureHandle> drawnTextures_;
    std::vector<PixelRect> areas_;
    uint64_t framesDrawn_ = 0;
};

} // namespace engine
