/*
 * Computes pictures pixel by pixel as RGBA images and shares the resulting textures through the
 * texture cache. The public functions build a key from shape and size and hand it to one helper
 * with a drawing function, which runs only when the key is not cached yet. Both drawing functions
 * measure how far each pixel centre lies from the shape's edge and turn that distance into alpha,
 * which gives the soft outline.
 */
#include "samples/SampleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/TextureCache.h"

namespace samples {
namespace {

// Clamping comes first so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255)); }

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is `d`.
float coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// The key must name everything that changes the picture, since a hit returns the stored texture
// without looking at w and h. A failed creation stores nothing, so the next call tries again.
engine::Texture2D* cached(const std::string& key, engine::Image (*draw)(int, int), int w, int h) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* texture = cache.textureForKey(key)) return texture;
    engine::Texture2D* texture = engine::Texture2D::create(draw(w, h));
    return texture ? cache.addTexture(key, texture) : nullptr;
}

// The unnamed second parameter only makes the signature match the function pointer that cached()
// takes.
engine::Image drawBall(int diameter, int) {
    engine::Image image;
    image.width = image.height = diameter;
    image.rgba.resize(static_cast<std::size_t>(diameter) * diameter * 4);
    const float r = diameter / 2.f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Brightest a third of the way towards the top left, darker towards the rim.
            const float lx = dx + r * 0.35f, ly = dy + r * 0.35f;
            // Light runs from 1 at the bright spot down to 1 - 0.45 = 0.55, so the darkest grey is
            // 140.
            const float light = 1.f - 0.45f * std::min(1.f, std::sqrt(lx * lx + ly * ly) / (1.4f * r));
            uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * diameter + x) * 4];
            p[0] = p[1] = p[2] = toByte(light);
            // The edge sits one pixel inside the image, so alpha falls from full at r - 1.5 to
            // zero at r - 0.5 and the soft rim is not cut off.
            p[3] = toByte(coverage(distance - (r - 1)));
        }
    }
    return image;
}

engine::Image drawBar(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const float radius = height / 2.f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // This is the nearest point on the bar's centre line; for 120 x 24 it stays within 12
            // to 108, which makes both ends half circles. The width must be at least the height,
            // because std::clamp needs its lower bound not to exceed the upper.
            const float cx = std::clamp(px, radius, width - radius);
            const float distance = std::hypot(px - cx, py - radius) - (radius - 1);
            uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = toByte(coverage(distance));
        }
    }
    return image;
}

} // namespace

engine::Texture2D* ballTexture(int diameter) {
    return cached("sample-art/ball-" + std::to_string(diameter), drawBall, diameter, diameter);
}

engine::Texture2D* barTexture(int width, int height) {
    return cached("sample-art/bar-" + std::to_string(width) + "x" + std::to_string(height), drawBar, width, height);
}

} // namespace samples
