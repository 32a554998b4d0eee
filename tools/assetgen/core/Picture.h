#pragma once
// An RGBA drawing surface (cairo image surface) and its encodings. Encodings carry no time
// stamps, so the same drawing always gives the same bytes.
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Picture {
public:
    Picture(int width, int height);  // transparent
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Decodes PNG bytes; an empty (0 × 0) picture when they are not a PNG.
    static Picture fromPng(const std::string& pngBytes);
    // Decodes baseline JPEG bytes (opaque); an empty picture when they are not a JPEG.
    static Picture fromJpeg(const std::string& jpegBytes);

    // A picture from straight-alpha RGBA rows (width*height*4 bytes), premultiplied as cairo's
    // PNG reader does; an empty picture when the sizes do not match.
    static Picture fromStraightRgba(int width, int height, const std::vector<uint8_t>& rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }  // owned by the picture
    cairo_surface_t* surface() const { return surface_; }

    std::string png() const;                  // PNG file bytes
    // Straight-alpha RGBA rows, un-premultiplied as cairo's PNG writer does: the bytes a
    // decoder gives for png().
    std::vector<uint8_t> straightRgba() const;
    std::string jpeg(int quality = 90) const; // baseline JPEG bytes, alpha dropped

private:
    Picture() = default;
    void release();
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Paints `picture` scaled by `scale` with its middle at (cx, cy) of `cr`.
void paintCentred(cairo_t* cr, const Picture& picture, double cx, double cy, double scale = 1.0);

} // namespace assetgen
