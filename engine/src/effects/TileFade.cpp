#include "engine/TileGrid.h"

#include <algorithm>

namespace engine {

float fadeOutUpTileFraction(int row, int rows, float t) {
    if (rows <= 0) return 0;
    t = std::clamp(t, 0.f, 1.f);
    // A wave travels up the grid: each row shrinks over `span` rows' worth of the run, the
    // bottom row starting at once and the top row ending exactly at t = 1.
    float span = std::max(1.f, float(rows) / 2);
    float shrunk = (t * (float(rows) + span) - float(std::clamp(row, 0, rows - 1))) / span;
    return std::clamp(1 - shrunk, 0.f, 1.f);
}

Rect fadeOutUpTileRect(const Rect& area, int columns, int rows, int column, int row, float t) {
    if (columns <= 0 || rows <= 0) return Rect();
    float w = area.size.width / float(columns), h = area.size.height / float(rows);
    float top = area.origin.y + h * float(row + 1);
    float height = h * fadeOutUpTileFraction(row, rows, t);
    return Rect(area.origin.x + w * float(column), top - height, w, height);
}

} // namespace engine
