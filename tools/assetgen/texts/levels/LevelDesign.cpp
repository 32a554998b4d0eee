#include "texts/levels/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "Board/BoardGrid.h"
#include "Board/BubbleKind.h"
#include "core/Random.h"
#include "texts/levels/LevelColours.h"
#include "texts/levels/LevelShapes.h"

namespace assetgen {
namespace {

// Per world: rows of the first and the last level, and the colours at the start and the end.
constexpr int kFirstRows[board::kWorlds] = {6, 10, 14, 18, 22};
constexpr int kLastRows[board::kWorlds] = {22, 30, 38, 46, 56};
constexpr int kFirstColours[board::kWorlds] = {3, 4, 5, 5, 6};
constexpr int kLastColours[board::kWorlds] = {5, 6, 6, 7, 8};
// A small swing around the trend, so neighbouring levels differ in size.
constexpr int kRowSwing[5] = {0, 1, -1, 2, -2};

// Picks cells for special bubbles: a random colour cell and its mirror, so the board stays symmetric.
class SpecialPlacer {
public:
    SpecialPlacer(LevelLayout& layout, uint64_t seed) : layout_(layout), rng_(seed) {}

    // Places up to `count` bubbles of `letter` on colour cells of rows `firstRow` … `lastRow`;
    // a lone one goes on the centre line when it can.
    void place(char letter, int count, int firstRow, int lastRow) {
        while (count > 0) {
            std::vector<Cell> candidates = colourCells(firstRow, lastRow, count == 1);
            if (candidates.empty()) candidates = colourCells(firstRow, lastRow, false);
            if (candidates.empty()) return;
            const Cell cell = candidates[rng_.next() % candidates.size()];
            layout_.set(cell, letter);
            --count;
            const Cell mirror = mirrorCell(cell);
            if (count > 0 && isColourLetter(layout_.at(mirror))) {
                layout_.set(mirror, letter);
                --count;
            }
        }
    }

private:
    std::vector<Cell> colourCells(int firstRow, int lastRow, bool onCentreLine) const {
        std::vector<Cell> cells;
        for (const Cell& c : layout_.occupiedCells())
            if (c.row >= firstRow && c.row <= lastRow && isColourLetter(layout_.at(c)) &&
                (!onCentreLine || mirrorCell(c).col == c.col))
                cells.push_back(c);
        return cells;
    }
    LevelLayout& layout_;
    Rng rng_;
};

constexpr int kRedesignAttempts = 96;
// Rows a picture aims at: about a screen's worth, so each picture reads on its own.
constexpr double kTileRows = 11.0;

int distinctColours(const LevelLayout& layout) {
    std::set<char> colours;
    for (const Cell& c : layout.occupiedCells())
        if (isColourLetter(layout.at(c))) colours.insert(layout.at(c));
    return static_cast<int>(colours.size());
}

// The most one match may clear: a third of the first boards (a real game of several shots),
// half in the rest of the first world, where a big fall rewards a well-placed shot, and 40 %
// from the second world on, so the later worlds give less away.
double popShareLimit(int world, int number) {
    if (world == 1) return number <= 10 ? 0.34 : 0.6;
    return 0.4;
}

struct Tile {
    int firstRow = 1, rows = 1, motif = 0, colourShift = 0;
};

std::vector<Tile> tilesOf(const LevelPlan& p) {
    const int body = p.rows - 1; // below the ceiling bar
    const int count = std::max(1, static_cast<int>(std::lround(body / kTileRows)));
    const int motifs = motifCount(p.world);
    std::vector<Tile> tiles;
    int row = 1;
    for (int t = 0; t < count; ++t) {
        Tile tile;
        tile.firstRow = row;
        tile.rows = body / count + (t < body % count ? 1 : 0);
        tile.motif = (p.motif + t * (motifs % 2 == 0 ? 3 : 2)) % motifs;
        // Pictures next to each other share most of their colours: the launcher deals colours
        // from those on the board, and a colour that only shows far up cannot be matched.
        tile.colourShift = p.colourShift + t;
        row += tile.rows;
        tiles.push_back(tile);
    }
    return tiles;
}

constexpr std::size_t kBarPatterns = 4;
// A bar across an even row: runs of two to four of one colour, so no single match takes the
// whole bar (and with it all that hangs below); the runs' lengths mirror about the centre. The
// runs take the colours of `order` in turn.
void drawBar(LevelLayout& layout, int row, const std::string& order, int variant) {
    static const std::vector<int> kRuns[kBarPatterns] = {{2, 2, 2, 2, 2}, {3, 2, 2, 3}, {2, 3, 3, 2}, {3, 4, 3}};
    const std::vector<int>& runs = kRuns[static_cast<std::size_t>(variant) % kBarPatterns];
    int col = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (int n = 0; n < runs[i]; ++n) layout.set({row, col++}, order[i % order.size()]);
}

// The ceiling bar takes the colours of the top picture's first rows, so each of its runs can be
// matched from the picture below it (a colour that shows only in the bar would be dealt to the
// launcher long before a shot could reach it).
void drawCeiling(LevelLayout& layout, const std::string& palette, int variant, int shift) {
    std::string order;
    const int k = static_cast<int>(palette.size());
    for (int i = 0; i < k; ++i) {
        const char colour = palette[static_cast<std::size_t>((shift + i) % k)];
        bool below = false;
        for (int r = 1; r <= 3 && r < layout.rows(); ++r)
            for (int c = 0; c < columnsInRow(r); ++c) below = below || layout.at({r, c}) == colour;
        if (below) order += colour;
    }
    if (order.size() < 2) order = palette.substr(0, 2);
    drawBar(layout, 0, order, variant);
}

// Regroups stray bubbles: a group of fewer than three of one colour takes the colour most of
// its neighbours have, so a picture's parts stay whole and no lone bubble of a colour is left.
// The bars' runs stay as drawn.
void absorbStrays(LevelLayout& layout, const std::vector<bool>& barRows) {
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        std::vector<std::vector<bool>> seen(static_cast<std::size_t>(layout.rows()), std::vector<bool>(kBoardColumns));
        for (const Cell& start : layout.occupiedCells()) {
            const char colour = layout.at(start);
            if (seen[start.row][start.col] || !isColourLetter(colour)) continue;
            std::vector<Cell> group{start};
            seen[start.row][start.col] = true;
            std::map<char, int> around;
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (const Cell& n : board::neighbourCells(layout.rows(), group[i])) {
                    const char other = layout.at(n);
                    if (other == colour && !seen[n.row][n.col]) {
                        seen[n.row][n.col] = true;
                        group.push_back(n);
                    } else if (other != colour && isColourLetter(other)) {
                        ++around[other];
                    }
                }
            }
            bool inCeiling = false;
            for (const Cell& c : group) inCeiling = inCeiling || barRows[c.row];
            if (group.size() >= 3 || around.empty() || inCeiling) continue;
            char best = around.begin()->first;
            for (const auto& [other, count] : around)
                if (count > around[best]) best = other;
            for (const Cell& c : group) layout.set(c, best);
            changed = true;
        }
        if (!changed) return;
    }
}

// Colours on the starting board (the rows a tall level shows first) that no shot can reach at
// the start. The launcher deals the board's colours, so a board whose reachable edge shows few
// of them wastes most shots.
std::string hiddenColours(const LevelLayout& layout) {
    const int last = layout.rows() - 1;
    const int first = last < 23 ? 0 : last - 20 - last % 2;
    const int rows = layout.rows() + 1; // a free row below the board
    auto at = [&](Cell c) { return c.row >= first && c.row <= last ? layout.at(c) : kEmptyCell; };
    std::set<char> shown, reached;
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columnsInRow(r); ++c)
            if (isColourLetter(at({r, c}))) shown.insert(at({r, c}));
    std::vector<std::vector<bool>> open(static_cast<std::size_t>(rows), std::vector<bool>(kBoardColumns));
    std::vector<Cell> reach;
    for (int c = 0; c < columnsInRow(rows - 1); ++c) reach.push_back({rows - 1, c});
    for (const Cell& c : reach) open[c.row][c.col] = true;
    for (std::size_t i = 0; i < reach.size(); ++i) {
        for (const Cell& n : board::neighbourCells(rows, reach[i])) {
            if (n.row < first) continue;
            const char letter = at(n);
            if (isColourLetter(letter)) reached.insert(letter);
            else if (letter == kEmptyCell && !open[n.row][n.col]) {
                open[n.row][n.col] = true;
                reach.push_back(n);
            }
        }
    }
    std::string hidden;
    for (char colour : shown)
        if (!reached.count(colour)) hidden += colour;
    return hidden;
}

constexpr int kMostHiddenColours = 2;


// Gives the lowest row of a board that hides many colours runs of those colours (two or three
// bubbles each), so the first shots have something of each to match.
void showHiddenColours(LevelLayout& layout) {
    const std::string hidden = hiddenColours(layout);
    if (static_cast<int>(hidden.size()) <= kMostHiddenColours) return;
    int row = layout.rows() - 1;
    while (row > 0 && layout.occupiedCells().back().row < row) --row;
    std::vector<Cell> cells;
    for (int c = 0; c < columnsInRow(row); ++c)
        if (isColourLetter(layout.at({row, c}))) cells.push_back({row, c});
    std::size_t next = 0;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i + 1; // a run of neighbouring colour cells, cut into pieces of 2 or 3
        while (end < cells.size() && cells[end].col == cells[end - 1].col + 1 && end - i < 3) ++end;
        if (end - i >= 2) {
            for (std::size_t k = i; k < end; ++k) layout.set(cells[k], hidden[next % hidden.size()]);
            ++next;
        }
        i = end;
    }
}

} // namespace

bool isCoinGatedLevel(int number) { return number > 1 && number < kLevelsPerWorld && (number - 1) % 10 == 0; }

double largestPopShare(const LevelLayout& layout) {
    const board::Board full = layout.toBoard();
    const int total = full.count();
    if (total == 0) return 0;
    const int rows = layout.rows();
    // Empty cells a shot can reach: those joined through empty cells to the board's open bottom.
    std::vector<std::vector<bool>> open(static_cast<std::size_t>(rows), std::vector<bool>(kBoardColumns));
    std::vector<Cell> reach;
    for (int c = 0; c < columnsInRow(rows - 1); ++c)
        if (!full.occupied(rows - 1, c)) reach.push_back({rows - 1, c});
    for (const Cell& c : reach) open[c.row][c.col] = true;
    for (std::size_t i = 0; i < reach.size(); ++i)
        for (const Cell& n : board::neighbourCells(rows, reach[i]))
            if (!full.occupied(n) && !open[n.row][n.col]) {
                open[n.row][n.col] = true;
                reach.push_back(n);
            }
    auto exposed = [&](Cell cell) {
        if (cell.row == rows - 1) return true; // the shot can come from below
        for (const Cell& n : board::neighbourCells(rows, cell))
            if (open[n.row][n.col]) return true;
        return false;
    };
    std::vector<std::vector<bool>> tried(static_cast<std::size_t>(rows), std::vector<bool>(kBoardColumns));
    int most = 0;
    for (const Cell& start : layout.occupiedCells()) {
        if (tried[start.row][start.col] || !isColorBubbleKind(full.kind(start))) continue;
        const std::vector<Cell> group = board::sameKindGroup(full, start);
        bool hittable = false;
        for (const Cell& c : group) {
            if (full.kind(c) == full.kind(start)) tried[c.row][c.col] = true;
            hittable = hittable || exposed(c);
        }
        if (group.size() < 2 || !hittable) continue;
        board::Board after = full;
        for (const Cell& c : group) after.clear(c);
        const auto held = board::hangingCells(after);
        int cleared = static_cast<int>(group.size());
        for (const Cell& c : layout.occupiedCells())
            cleared += after.occupied(c) && !held[c.row][c.col];
        most = std::max(most, cleared);
    }
    return static_cast<double>(most) / total;
}

LevelPlan planLevel(int world, int number) {
    LevelPlan p;
    p.world = world;
    p.number = number;
    const int w = world - 1;
    const double progress = (number - 1) / static_cast<double>(kLevelsPerWorld - 1);
    p.rows = static_cast<int>(std::lround(kFirstRows[w] + (kLastRows[w] - kFirstRows[w]) * progress)) +
             kRowSwing[(number - 1) % 5] * (number > 1 ? 1 : 0);
    p.rows = std::max(5, std::min(p.rows, kMaxLevelRows));
    p.colours = kFirstColours[w] + (kLastColours[w] - kFirstColours[w] + 1) * (number - 1) / kLevelsPerWorld;

    // Neighbouring levels start from different motifs of the world's set.
    const int motifs = motifCount(world);
    p.motif = (number - 1) * (motifs % 3 == 0 ? 2 : 3) % motifs;
    p.variant = (number - 1) / motifs + world;
    p.colourShift = number;

    // Coins and air from the start; electric and wildcards from world 2, wood from world 3,
    // bosses only in the last world.
    p.coins = isCoinGatedLevel(number) ? 14 + 2 * world : 2 + 2 * (number % 2);
    p.air = number % 3 == 1 ? std::min(2 * world, 8) : 0;
    if (world >= 2) {
        p.electric = number % 2 == 0 ? std::min(2 * (world - 1), 6) : 0;
        p.wildcards = number % 3 == 0 ? 1 + (world >= 4 ? 2 : 0) : 0;
    }
    if (world >= 3) p.wood = 2 * (2 + number % 4 + (world - 3) + number / 40);
    if (world == 5 && number % 4 != 1) p.bosses = number > 60 && number % 4 == 0 ? 2 : 1;
    return p;
}

LevelLayout buildLevel(const LevelPlan& p) {
    LevelLayout layout(p.rows);
    const std::string palette = levelPalette(p.colours, (p.world - 1) * kLevelsPerWorld + p.number - 1);
    const int k = static_cast<int>(palette.size());
    const std::vector<Tile> tiles = tilesOf(p);
    auto tileOf = [&](int row) {
        for (const Tile& t : tiles)
            if (row < t.firstRow + t.rows) return t;
        return tiles.back();
    };
    auto partColour = [&](const Tile& t, int part) { return palette[static_cast<std::size_t>((t.colourShift + part) % k)]; };

    // Each part of a picture takes one colour. When the pictures have fewer parts than the level
    // has colours, the lower half of each picture takes other colours than the upper half.
    auto drawPictures = [&](bool twoTone) {
        for (const Tile& t : tiles) {
            for (int r = t.firstRow; r < t.firstRow + t.rows; ++r) {
                for (int c = 0; c < columnsInRow(r); ++c) {
                    MotifPoint point;
                    point.tileRow = r - t.firstRow;
                    point.tileRows = t.rows;
                    point.u = (cellX(r, c) - (kBoardColumns - 1) / 2.0) / ((kBoardColumns - 1) / 2.0);
                    point.v = t.rows > 1 ? static_cast<double>(point.tileRow) / (t.rows - 1) : 0.0;
                    const int part = motifPart(p.world, t.motif, p.variant + static_cast<int>(&t - tiles.data()), point);
                    const int tone = twoTone && point.v > 0.5 ? 2 : 0;
                    layout.set({r, c}, part == kNoPart ? kEmptyCell : partColour(t, part + tone));
                }
            }
        }
    };
    drawPictures(false);
    if (distinctColours(layout) < k) drawPictures(true);
    // In the last two worlds each picture below the first hangs from a bar of its own, so a
    // match high up does not bring down every picture under it.
    std::vector<bool> barRows(static_cast<std::size_t>(p.rows));
    barRows[0] = true;
    for (std::size_t t = 1; p.world >= 4 && t < tiles.size(); ++t) {
        const int row = tiles[t].firstRow + tiles[t].firstRow % 2;
        std::string order;
        for (int part = 0; part < 3; ++part) order += partColour(tiles[t], part);
        drawBar(layout, row, order, p.variant + static_cast<int>(t));
        barRows[static_cast<std::size_t>(row)] = true;
    }
    drawCeiling(layout, palette, p.variant, p.colourShift + 1);
    // Parts that do not reach the bar hang from it by chains in the picture's first colour.
    layout.anchor([&](Cell c) { return partColour(tileOf(c.row), 0); });
    absorbStrays(layout, barRows);

    SpecialPlacer placer(layout, static_cast<uint64_t>(p.world) * 1000 + static_cast<uint64_t>(p.number));
    const int last = p.rows - 1;
    placer.place(p.number % 2 == 1 ? letter::Boss1 : letter::Boss2, p.bosses,
                 p.rows / 3, std::max(p.rows / 3, p.rows * 2 / 3));
    placer.place(letter::Wood, p.wood, 2, last); // never in the top row, so wood always falls
    placer.place(letter::Electric, p.electric, 1, last);
    placer.place(letter::Wildcard, p.wildcards, 1, last);
    placer.place(letter::Coin, p.coins, 0, last);
    placer.place(letter::Air, p.air, 0, last);
    showHiddenColours(layout);
    return layout;
}

std::vector<DesignedLevel> designAllLevels() {
    std::vector<DesignedLevel> levels;
    std::set<std::vector<std::string>> seen;
    for (int world = 1; world <= board::kWorlds; ++world) {
        for (int number = 1; number <= kLevelsPerWorld; ++number) {
            const LevelPlan first = planLevel(world, number);
            const double limit = popShareLimit(world, number);
            // Other colours first, then other proportions, then the next motif; when nothing
            // meets the limits, the try that clears least in one match is kept.
            std::vector<std::string> bestRows;
            DesignedLevel best{first, buildLevel(first)};
            double bestShare = 10;
            for (int attempt = 0; attempt < kRedesignAttempts; ++attempt) {
                LevelPlan plan = first;
                plan.colourShift += attempt % first.colours;
                plan.variant += attempt / first.colours % 4;
                plan.motif = (plan.motif + attempt / (4 * first.colours)) % motifCount(world);
                LevelLayout layout = buildLevel(plan);
                std::vector<std::string> rows;
                for (int r = 0; r < layout.rows(); ++r) rows.push_back(layout.rowText(r));
                // Special bubbles may cover the last cells of a colour; late tries let one go.
                const int missing = plan.colours - distinctColours(layout);
                if (missing < 0 || missing > (attempt < kRedesignAttempts / 2 ? 0 : 1) || seen.count(rows)) continue;
                // A try that hides too many colours, or whose ceiling shows one colour only (special
                // bubbles may cover a run), counts as giving more away.
                std::set<char> ceiling;
                for (int c = 0; c < columnsInRow(0); ++c)
                    if (isColourLetter(layout.at({0, c}))) ceiling.insert(layout.at({0, c}));
                const double share = largestPopShare(layout) + (ceiling.size() < 2 ? 1.0 : 0.0) +
                                     (static_cast<int>(hiddenColours(layout).size()) > kMostHiddenColours ? 0.3 : 0.0);
                if (share < bestShare) {
                    bestShare = share;
                    best = {plan, layout};
                    bestRows = rows;
                }
                if (share <= limit) break;
            }
            if (bestRows.empty())
                for (int r = 0; r < best.layout.rows(); ++r) bestRows.push_back(best.layout.rowText(r));
            seen.insert(bestRows);
            levels.push_back(best);
        }
    }
    return levels;
}

std::string levelFileName(int world, int number) {
    return "levelstage" + std::to_string(world) + "_" + std::to_string(number) + ".plist";
}

} // namespace assetgen
