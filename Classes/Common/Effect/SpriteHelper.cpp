/*
 * Builds animations by collecting sprite frames into a list and handing it over with one delay.
 * The first builder prints frame names from a checked format and looks them up in the cache; the
 * second divides a texture into a grid and rotates the cell order so that play begins at a chosen
 * cell. Bad input differs: the first still returns an animation, without frames, while the second
 * returns null.
 */
#include "Common/Effect/SpriteHelper.h"

#include <string>
#include <vector>

#include "engine/SpriteFrameCache.h"
#include "engine/Values.h"

namespace {

// True when `format` holds exactly one integer conversion ("%d", "%02d", "%i"...) and no other.
bool takesOneInteger(const char* format) {
    int conversions = 0;
    for (const char* c = format; *c; ++c) {
        if (*c != '%') continue;
        ++c;
        if (*c == '%') continue;
        while (*c == '0' || *c == '-' || *c == '+' || *c == ' ' || (*c >= '1' && *c <= '9')) ++c;
        // Also catches a lone "%" at the end of the text, before the loop could step past the
        // terminator. Precision and length modifiers such as "%.2d" or "%ld" are refused too.
        if (*c != 'd' && *c != 'i') return false;
        ++conversions;
    }
    return conversions == 1;
}

// `format` with its one integer conversion filled in, at any length.
std::string frameName(const char* format, int index) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return engine::formatText(format, index);
#pragma GCC diagnostic pop
}

} // namespace

engine::Animation* SpriteHelper::animationWithSingleFrames(const char* format, int count, float delay, int loops,
                                                           bool endOnFirst) {
    std::vector<engine::SpriteFrame*> frames;
    if (format && takesOneInteger(format) && count > 0 && loops > 0) {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
        // Count 3, loops 2 and endOnFirst reserve 7 places, for frames 0 1 2 0 1 2 0.
        frames.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(loops) + (endOnFirst ? 1 : 0));
        for (int loop = 0; loop < loops; ++loop)
            for (int i = 0; i < count; ++i) frames.push_back(cache.spriteFrameByName(frameName(format, i)));
        if (endOnFirst) frames.push_back(cache.spriteFrameByName(frameName(format, 0)));
    }
    return engine::Animation::create(frames, delay);
}

engine::Animation* SpriteHelper::animationWithStripTexture(engine::Texture2D* texture, int capacity, float delay,
                                                           int columns, int rows, int startRow, int startFrame) {
    if (!texture || columns <= 0 || rows <= 0 || startRow < 0 || startRow >= rows) return nullptr;
    // Divided as floats, so a texture that does not split evenly gives cells of fractional size.
    const float width = static_cast<float>(texture->getPixelsWide()) / static_cast<float>(columns);
    const float height = static_cast<float>(texture->getPixelsHigh()) / static_cast<float>(rows);
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<engine::SpriteFrame*> cells;
    cells.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
    for (int row = startRow; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.push_back(engine::SpriteFrame::create(texture, engine::Rect(column * width, row * height, width, height)));
    // Counts only the cells from startRow down, and startFrame is an index into these, not into
    // the whole grid.
    const int total = static_cast<int>(cells.size());
    const int first = startFrame >= 0 && startFrame < total ? startFrame : 0;
    std::vector<engine::SpriteFrame*> frames;
    frames.reserve(cells.size());
    // With 4 cells and startFrame 2 the two loops give 2, 3, 0, 1: every cell once, only the order
    // turned.
    for (int k = first; k < total; ++k) frames.push_back(cells[static_cast<std::size_t>(k)]);
    for (int k = 0; k < first; ++k) frames.push_back(cells[static_cast<std::size_t>(k)]);
    return engine::Animation::create(frames, delay);
}
