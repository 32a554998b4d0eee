/*
 * Holds a cairo image surface with its drawing context and converts it to and from file bytes.
 * Drawing goes through the context. The raw-pixel methods work on the surface's 32-bit
 * premultiplied words, so they flush cairo before touching memory, and the ones that write pixels
 * mark the surface dirty afterwards. A picture owns both handles and can be moved but not copied.
 * One that failed to decode or was moved from has null handles and size 0 × 0, which callers test
 * through the width.
 */
#include "core/Picture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <utility>
#include <vector>

namespace assetgen {

// Members initialise in declaration order, so the surface exists before the context is created on
// it.
Picture::Picture(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Picture::~Picture() { release(); }

// The handles start as null from their in-class defaults, so the release() inside the assignment
// has nothing to destroy here.
Picture::Picture(Picture&& other) noexcept { *this = std::move(other); }

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        // The old handles must go before they are overwritten, or they would leak. Clearing the
        // other picture's handles below then leaves one owner, so its destructor frees nothing.
        release();
        width_ = other.width_;
        height_ = other.height_;
        surface_ = other.surface_;
        cr_ = other.cr_;
        other.surface_ = nullptr;
        other.cr_ = nullptr;
        other.width_ = other.height_ = 0;
    }
    return *this;
}

void Picture::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    // Nulling the handles makes a second call harmless.
    cr_ = nullptr;
    surface_ = nullptr;
}

namespace {

struct ReadCursor {
    const std::string* bytes;
    std::size_t offset;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // Cairo's read callback cannot report a shorter length, so a request past the end of the
    // string has to be an error. This is how truncated PNG bytes end up as an empty picture.
    if (cursor->offset + length > cursor->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Picture Picture::fromPng(const std::string& pngBytes) {
    ReadCursor cursor{&pngBytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &cursor);
    // The private default constructor makes no surface, so the error return below hands back a 0 ×
    // 0 picture.
    Picture picture;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return picture;
    }
    picture.surface_ = surface;
    // The context takes its own reference to the surface, so release() still has to destroy both.
    picture.cr_ = cairo_create(surface);
    picture.width_ = cairo_image_surface_get_width(surface);
    picture.height_ = cairo_image_surface_get_height(surface);
    return picture;
}

Picture Picture::fromJpeg(const std::string& jpegBytes) {
    // JPEG data begins with the bytes FF D8. The size is tested first so that both indexes exist.
    if (jpegBytes.size() < 4 || static_cast<unsigned char>(jpegBytes[0]) != 0xFF || static_cast<unsigned char>(jpegBytes[1]) != 0xD8)
        return Picture();
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpegBytes.data()), static_cast<unsigned long>(jpegBytes.size()));
    jpeg_read_header(&info, TRUE);
    // This has to sit between the two calls around it: reading the header sets a default output
    // colour space, and starting the decompression fixes the choice and fills in the output size
    // used below.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Picture picture(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    cairo_surface_flush(picture.surface_);
    unsigned char* pixels = cairo_image_surface_get_data(picture.surface_);
    const int stride = cairo_image_surface_get_stride(picture.surface_);
    std::vector<unsigned char> row(static_cast<std::size_t>(picture.width_) * 3);
    while (info.output_scanline < info.output_height) {
        // The target row is computed before the read, because jpeg_read_scanlines advances
        // output_scanline.
        auto* target = reinterpret_cast<uint32_t*>(pixels + info.output_scanline * stride);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < picture.width_; ++x)
            target[x] = 0xFF000000u | (uint32_t{row[x * 3]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3 + 2];
    }
    cairo_surface_mark_dirty(picture.surface_);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

Picture Picture::fromStraightRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    // The product is taken in std::size_t so that large sides do not overflow int. An exact match
    // is required since the loop below walks the source without further bounds checks.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Picture();
    Picture picture(width, height);
    cairo_surface_flush(picture.surface_);
    unsigned char* pixels = cairo_image_surface_get_data(picture.surface_);
    const int stride = cairo_image_surface_get_stride(picture.surface_);
    // Rounded as cairo's PNG reader does: (c * a + 128) with its high byte added, over 256.
    auto multiply = [](uint32_t alpha, uint32_t colour) {
        // Gives alpha * colour / 255 to the nearest integer without a division. For alpha 128 and
        // colour 200, t is 25728 and (25728 + 100) >> 8 is 100.
        const uint32_t t = alpha * colour + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    const uint8_t* source = rgba.data();
    for (int y = 0; y < height; ++y) {
        auto* target = reinterpret_cast<uint32_t*>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        for (int x = 0; x < width; ++x, source += 4) {
            const uint32_t a = source[3];
            uint32_t r = source[0], g = source[1], b = source[2];
            // Both shortcuts agree with multiply(): alpha 0 would give 0 for each colour, and
            // alpha 255 would give the colour back unchanged.
            if (a == 0) {
                target[x] = 0;
                continue;
            }
            if (a != 0xFF) {
                r = multiply(a, r);
                g = multiply(a, g);
                b = multiply(a, b);
            }
            target[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(picture.surface_);
    return picture;
}

std::vector<uint8_t> Picture::straightRgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height_; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        for (int x = 0; x < width_; ++x, out += 4) {
            const uint32_t pixel = source[x];
            const uint32_t a = pixel >> 24;
            // A transparent pixel has no colour to recover, and the divisions below need a
            // non-zero alpha. Otherwise they undo the premultiplying with rounding loss: a stored
            // 100 at alpha 128 gives (25500 + 64) / 128 = 199, where the source may have been 200.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Rounded as cairo's PNG writer does (and kept to a byte the same way).
            out[0] = static_cast<uint8_t>((((pixel >> 16) & 0xFF) * 255 + a / 2) / a);
            out[1] = static_cast<uint8_t>((((pixel >> 8) & 0xFF) * 255 + a / 2) / a);
            out[2] = static_cast<uint8_t>(((pixel & 0xFF) * 255 + a / 2) / a);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return rgba;
}

std::string Picture::png() const {
    std::string bytes;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, appendChunk, &bytes);
    return bytes;
}

std::string Picture::jpeg(int quality) const {
    cairo_surface_flush(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);

    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer and size 0, jpeg_mem_dest allocates the memory itself and may replace it
    // as the output grows. Both variables hold the final result only after jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and they reset the
    // quantisation tables, so the quality is set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width_) * 3);
    while (info.next_scanline < info.image_height) {
        // Cairo keeps native-endian premultiplied ARGB; the pictures written as JPEG are opaque.
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < width_; ++x) {
            // The casts keep the low byte, so 0xFF336699 becomes 33, 66, 99 and the alpha is lost.
            row[x * 3 + 0] = static_cast<unsigned char>(source[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(source[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The output buffer belongs to the caller, not to the compressor, so it outlives the destroy
    // call and must be freed here with free().
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

void paintCentred(cairo_t* cr, const Picture& picture, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // The offset is in the picture's own pixels and gets scaled too. A 100 × 40 picture at scale 2
    // starts 100 left of and 40 above (cx, cy), which puts its middle there.
    cairo_set_source_surface(cr, picture.surface(), -picture.width() / 2.0, -picture.height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace assetgen
