/*
 * Fades a node out by shrinking rows of tiles towards their top edges. The action creates a grid,
 * attaches it to its target and then only updates the progress; the grid does the drawing in
 * visit(), where it replays the node's subtree through clips. Since all tiles in a row shrink
 * alike, visit() works on whole rows, while tileRects() reports the single tiles. StopGrid takes
 * the grid off the target again.
 */
#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RenderContext.h"
#include "engine/TileGrid.h"

namespace engine {

FadeOutUpTileGrid* FadeOutUpTileGrid::create(int columns, int rows) {
    if (columns <= 0 || rows <= 0) return nullptr;
    auto* grid = new FadeOutUpTileGrid(columns, rows);
    grid->autorelease();
    return grid;
}

Rect FadeOutUpTileGrid::area(const Node& node) const {
    const Size& size = node.getContentSize();
    if (size.width > 0 && size.height > 0)
        return node.nodeToWorldTransform().applyToRect(Rect(Point(), size));
    // A node without a size of its own has no area to divide, so the visible screen area is used.
    Director* director = Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

std::vector<Rect> FadeOutUpTileGrid::tileRects(const Node& node) const {
    Rect whole = area(node);
    std::vector<Rect> tiles;
    // Tiles are listed row by row, so a tile sits at row * columns_ + column.
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            tiles.push_back(fadeOutUpTileRect(whole, columns_, rows_, column, row, progress_));
    return tiles;
}

void FadeOutUpTileGrid::visit(Node& node, RenderContext& context, const std::function<void()>& drawSubtree) {
    if (!node.isVisible()) return;
    const Rect whole = area(node);
    const float rowHeight = whole.size.height / float(rows_);
    const AffineTransform parentWorld = context.transform();
    const float opacity = context.opacity();

    // Rows that are still whole form one band from the lowest of them to the top.
    int firstWhole = rows_;
    while (firstWhole > 0 && fadeOutUpTileFraction(firstWhole - 1, rows_, progress_) >= 1) --firstWhole;
    // All rows are whole, so one plain draw without clips is enough.
    if (firstWhole == 0) {
        drawSubtree();
        return;
    }
    // The clip rectangles are in world coordinates and are therefore pushed under an identity
    // transform; parentWorld is put back before each draw of the subtree.
    context.pushNode(AffineTransform::identity(), opacity);
    if (firstWhole < rows_) {
        // With 4 rows of height 10 and firstWhole at 2, the clip starts 20 above the bottom and is
        // 20 high.
        context.pushClip(Rect(whole.getMinX(), whole.getMinY() + rowHeight * float(firstWhole), whole.size.width,
                              rowHeight * float(rows_ - firstWhole)));
        context.pushNode(parentWorld, opacity);
        drawSubtree();
        context.popNode();
        context.popClip();
    }
    // Each shrinking row: the band squashed towards its top edge and clipped to its new height.
    for (int row = 0; row < firstWhole; ++row) {
        Rect band = fadeOutUpTileRect(whole, 1, rows_, 0, row, progress_);
        // Skips rows that have vanished; the negated test also catches NaN.
        if (!(band.size.height > 0)) continue;
        float top = band.getMaxY();
        float squash = band.size.height / rowHeight;
        AffineTransform toBand;
        toBand.d = squash;
        // Keeps the top edge fixed while y is scaled. For a row from 20 to 30 shrunk to half,
        // squash is 0.5 and ty is 15, so 30 stays at 30 and 20 moves to 25.
        toBand.ty = top - squash * top;
        context.pushClip(band);
        context.pushNode(toBand.concat(parentWorld), opacity);
        // The subtree is drawn again for every shrinking row still visible, so the cost grows with
        // the number of rows.
        drawSubtree();
        context.popNode();
        context.popClip();
    }
    context.popNode();
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize) {
    // Rounded and raised to at least 1, so the grid's create() gets counts it accepts: a size of
    // 15.6 by 0 becomes 16 columns and 1 row.
    int columns = std::max(1, int(std::lround(gridSize.width)));
    int rows = std::max(1, int(std::lround(gridSize.height)));
    auto* action = new FadeOutUpTiles(duration, columns, rows);
    action->autorelease();
    return action;
}

void FadeOutUpTiles::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    grid_ = FadeOutUpTileGrid::create(columns_, rows_);
    // The action and the node share this grid, so progress set in update() shows at the node's
    // next visit. Each start makes a new one.
    if (target) target->setGrid(grid_.get());
}

void FadeOutUpTiles::update(float t) {
    if (grid_) grid_->setProgress(t);
}

FadeOutUpTiles* FadeOutUpTiles::clone() const { return create(duration_, Size(float(columns_), float(rows_))); }

StopGrid* StopGrid::create() {
    auto* action = new StopGrid();
    action->autorelease();
    return action;
}

void StopGrid::update(float) {
    if (target_) target_->setGrid(nullptr);
}

StopGrid* StopGrid::clone() const { return create(); }

} // namespace engine
