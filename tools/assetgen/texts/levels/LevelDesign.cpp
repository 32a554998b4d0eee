#include "texts/levels/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/Random.h"
#include "texts/levels/LevelColours.h"
#include "texts/levels/LevelShapes.h"

namespace assetgen {
namespace {

// Per world: rows of the first and the last level, and the colours at the start and the end.
constexpr int kFirstRows[kWorldCount] = {6, 10, 14, 18, 22};
constexpr int kLastRows[kWorldCount] = {22, 30, 38, 46, 56};
constexpr int kFirstColours[kWorldCount] = {3, 4, 5, 5, 6};
constexpr int kLastColours[kWorldCount] = {5, 6, 6, 7, 8};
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
            if (count > 0 && isColour(layout_.at(mirror))) {
                layout_.set(mirror, letter);
                --count;
            }
        }
    }

    static bool isColour(char c) { return std::string("YRBGPDZOX").find(c) != std::string::npos; }

private:
    std::vector<Cell> colourCells(int firstRow, int lastRow, bool onCentreLine) const {
        std::vector<Cell> cells;
        for (const Cell& c : layout_.occupiedCells())
            if (c.row >= firstRow && c.row <= lastRow && isColour(layout_.at(c)) &&
                (!onCentreLine || mirrorCell(c).col == c.col))
                cells.push_back(c);
        return cells;
    }
    LevelLayout& layout_;
    Rng rng_;
};

constexpr int kRedesignAttempts = 64;

int distinctColours(const LevelLayout& layout) {
    std::set<char> colours;
    for (const Cell& c : layout.occupiedCells())
        if (SpecialPlacer::isColour(layout.at(c))) colours.insert(layout.at(c));
    return static_cast<int>(colours.size());
}

} // namespace

bool isCoinGatedLevel(int number) { return number > 1 && number < kLevelsPerWorld && (number - 1) % 10 == 0; }

LevelPlan planLevel(int world, int number) {
    LevelPlan p;
    p.world = world;
    p.number = number;
    const int w = world - 1;
    const int g = w * kLevelsPerWorld + (number - 1); // 0 … 399
    const double progress = (number - 1) / static_cast<double>(kLevelsPerWorld - 1);
    p.rows = static_cast<int>(std::lround(kFirstRows[w] + (kLastRows[w] - kFirstRows[w]) * progress)) +
             kRowSwing[(number - 1) % 5] * (number > 1 ? 1 : 0);
    p.rows = std::max(5, std::min(p.rows, kMaxLevelRows));
    p.colours = kFirstColours[w] + (kLastColours[w] - kFirstColours[w] + 1) * (number - 1) / kLevelsPerWorld;

    p.shape = (g * 5 + world) % shapeCount();
    p.variant = g / shapeCount() + world;
    p.pattern = (g * 3 + g / 8) % colourPatternCount();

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
    auto colourOf = [&](Cell c) { return patternColour(p.pattern, palette, p.rows, c); };
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < columnsInRow(r); ++c)
            if (shapeCovers(p.shape, p.rows, p.variant, {r, c})) layout.set({r, c}, colourOf({r, c}));
    layout.anchor(colourOf);

    SpecialPlacer placer(layout, static_cast<uint64_t>(p.world) * 1000 + static_cast<uint64_t>(p.number));
    const int last = p.rows - 1;
    placer.place(p.number % 2 == 1 ? letter::Boss1 : letter::Boss2, p.bosses,
                 p.rows / 3, std::max(p.rows / 3, p.rows * 2 / 3));
    placer.place(letter::Wood, p.wood, 2, last); // never in the top row, so wood always falls
    placer.place(letter::Electric, p.electric, 1, last);
    placer.place(letter::Wildcard, p.wildcards, 1, last);
    placer.place(letter::Coin, p.coins, 0, last);
    placer.place(letter::Air, p.air, 0, last);
    return layout;
}

std::vector<DesignedLevel> designAllLevels() {
    std::vector<DesignedLevel> levels;
    std::set<std::vector<std::string>> seen;
    for (int world = 1; world <= kWorldCount; ++world) {
        for (int number = 1; number <= kLevelsPerWorld; ++number) {
            LevelPlan plan = planLevel(world, number);
            LevelLayout layout = buildLevel(plan);
            // A small board may leave a palette colour unused, and a level may repeat an earlier
            // one: try the next colour pattern, then other proportions.
            for (int attempt = 1; attempt <= kRedesignAttempts; ++attempt) {
                std::vector<std::string> rows;
                for (int r = 0; r < layout.rows(); ++r) rows.push_back(layout.rowText(r));
                if (distinctColours(layout) == plan.colours && seen.insert(rows).second) break;
                plan.pattern = (plan.pattern + 1) % colourPatternCount();
                if (attempt % colourPatternCount() == 0) plan.variant += shapeCount();
                layout = buildLevel(plan);
            }
            levels.push_back({plan, layout});
        }
    }
    return levels;
}

std::string levelFileName(int world, int number) {
    return "levelstage" + std::to_string(world) + "_" + std::to_string(number) + ".plist";
}

} // namespace assetgen
