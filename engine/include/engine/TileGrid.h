#pragma once
// Tile effects: a node's picture cut into a grid of tiles that move on their own. The shapes
// are plain functions so they can be checked without drawing; FadeOutUpTiles runs them on
// any node (with a parent), StopGrid removes the grid again.
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Geometry.h"
#include "engine/NodeGrid.h"

namespace engine {

// Height left (1 whole, 0 gone) of tile row `row` (0 = bottom) of `rows` at progress t (0..1)
// of a fade-out-up run: rows shrink one after another from the bottom up, all gone at t = 1.
float fadeOutUpTileFraction(int row, int rows, float t);
// Tile (column, row) of a grid over `area` at progress t, shrunk towards its top edge.
Rect fadeOutUpTileRect(const Rect& area, int columns, int rows, int column, int row, float t);

// The grid a fade-out-up run installs: columns x rows tiles over the node's content rectangle
// (the visible area for a node without a content size). Every tile of a row shrinks alike, so a
// row is drawn as one clipped band of the subtree, squashed towards its top edge; whole rows
// above the wave are drawn as one band and vanished rows not at all.
class FadeOutUpTileGrid : public NodeGrid {
public:
    static FadeOutUpTileGrid* create(int columns, int rows); // null unless both are positive
    void setProgress(float t) { progress_ = t; }
    float getProgress() const { return progress_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    // The tiles as drawn now, in world space, row by row from the bottom (for tests).
    std::vector<Rect> tileRects(const Node& node) const;
    // The world rectangle the grid covers for `node`.
    Rect area(const Node& node) const;
    void visit(Node& node, RenderContext& context, const std::function<void()>& drawSubtree) override;

private:
    FadeOutUpTileGrid(int columns, int rows) : columns_(columns), rows_(rows) {}
    int columns_, rows_;
    float progress_ = 0;
};

// Shrinks a node's tiles towards their top edges, row by row from the bottom up, over the
// duration; `gridSize` is the number of tiles across and up (non-positive counts become 1).
// At the end every tile is gone, so the node shows nothing until StopGrid removes the grid.
class FadeOutUpTiles : public ActionInterval {
public:
    static FadeOutUpTiles* create(float duration, const Size& gridSize);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeOutUpTiles* clone() const override;

private:
    FadeOutUpTiles(float duration, int columns, int rows) : ActionInterval(duration), columns_(columns), rows_(rows) {}
    int columns_, rows_;
    RefPtr<FadeOutUpTileGrid> grid_;
};

// Removes the target's grid effect: the node draws normally again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    void update(float t) override;
    StopGrid* clone() const override;

private:
    StopGrid() = default;
};

} // namespace engine
