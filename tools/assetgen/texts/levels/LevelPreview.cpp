// `assetgen --preview-levels DIR`: one small picture per level ("world<w>/level<w>_<n>.png",
// drawn with the game's own bubble pictures) and one overview per world ("world<w>.png", all
// 80 levels side by side with their numbers, "$" on coin-gated ones), for reviewing the level
// design at a glance.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Generator.h"
#include "art/Bosses.h"
#include "art/Bubbles.h"
#include "core/Files.h"
#include "core/Picture.h"
#include "core/Text.h"
#include "texts/levels/LevelDesign.h"

namespace assetgen {
namespace {

constexpr double kCellPixels = 12;           // cell width in the pictures
constexpr double kRowPixels = kCellPixels * 0.9; // rows are 54 apart for cells 60 wide
constexpr int kMargin = 4;
constexpr int kOverviewColumns = 10;
constexpr int kCaptionHeight = 18;

Picture pictureOfLetter(char c) {
    switch (c) {
    case letter::Yellow: return drawColourBubble(6, false);
    case letter::Red: return drawColourBubble(9, false);
    case letter::Blue: return drawColourBubble(4, false);
    case letter::Green: return drawColourBubble(8, false);
    case letter::Purple: return drawColourBubble(3, false);
    case letter::Black: return drawColourBubble(5, false);
    case letter::White: return drawColourBubble(2, false);
    case letter::Orange: return drawColourBubble(1, false);
    case letter::Cyan: return drawColourBubble(7, false);
    case letter::Air: return drawColourBubble(0, false);
    case letter::Electric: return drawElectricBubble();
    case letter::Wildcard: return drawWildcardBubble();
    case letter::Wood: return drawWoodBubble();
    case letter::Coin: return drawCoinBubble();
    case letter::Boss1: return drawBossIdle(1, 0);
    case letter::Boss2: return drawBossIdle(2, 0);
    default: return Picture(kBubbleFrame, kBubbleFrame);
    }
}

class BubblePainter {
public:
    // Draws the bubble of `c` centred on (x, y), kCellPixels across.
    void paint(cairo_t* cr, char c, double x, double y) {
        auto found = pictures_.find(c);
        if (found == pictures_.end()) found = pictures_.emplace(c, pictureOfLetter(c)).first;
        const double scale = kCellPixels * (kBubbleFrame / (2 * kBubbleRadius)) / kBubbleFrame;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, found->second.surface(), -kBubbleFrame / 2.0, -kBubbleFrame / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    std::map<char, Picture> pictures_;
};

int boardWidth() { return static_cast<int>(kBoardColumns * kCellPixels) + 2 * kMargin; }
int boardHeight(int rows) { return static_cast<int>(kCellPixels + (rows - 1) * kRowPixels) + 2 * kMargin; }

// The board on a dark panel at (left, top); the first row that fits on screen is marked.
void drawBoard(cairo_t* cr, const LevelLayout& layout, double left, double top, BubblePainter& painter) {
    cairo_set_source_rgb(cr, 0.36, 0.47, 0.66); // mid blue: black and white bubbles both show
    cairo_rectangle(cr, left, top, boardWidth(), boardHeight(layout.rows()));
    cairo_fill(cr);
    for (int r = 0; r < layout.rows(); ++r) {
        for (int c = 0; c < columnsInRow(r); ++c) {
            if (!layout.occupied({r, c})) continue;
            painter.paint(cr, layout.at({r, c}), left + kMargin + (cellX(r, c) + 0.5) * kCellPixels,
                          top + kMargin + kCellPixels / 2 + r * kRowPixels);
        }
    }
    // A level of more than 23 rows starts with its last 21 or 22 rows on screen (an even number
    // of rows waits above, so rows keep their parity); a dashed line marks where the screen starts.
    const int last = layout.rows() - 1;
    if (last >= 23) {
        const int firstOnScreen = last % 2 == 0 ? last - 20 : last - 21;
        const double y = top + kMargin + firstOnScreen * kRowPixels - (kRowPixels - kCellPixels) / 2 - 1;
        const double dash[] = {3, 2};
        cairo_save(cr);
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, left + boardWidth(), y);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

bool previewLevels(const std::string& dir, const std::string& /*outRoot*/) {
    const std::vector<DesignedLevel> levels = designAllLevels();
    BubblePainter painter;
    for (int world = 1; world <= board::kWorlds; ++world) {
        std::vector<const DesignedLevel*> inWorld;
        for (const DesignedLevel& level : levels)
            if (level.plan.world == world) inWorld.push_back(&level);

        for (const DesignedLevel* level : inWorld) {
            Picture picture(boardWidth(), boardHeight(level->layout.rows()));
            drawBoard(picture.cr(), level->layout, 0, 0, painter);
            const std::string name = "level" + std::to_string(world) + "_" + std::to_string(level->plan.number) + ".png";
            if (!writeFile(dir + "/world" + std::to_string(world) + "/" + name, picture.png())) return false;
        }

        // Overview: ten levels per line, each line as tall as its tallest level.
        std::vector<int> lineHeights;
        for (std::size_t i = 0; i < inWorld.size(); i += kOverviewColumns) {
            int tallest = 0;
            for (std::size_t k = i; k < std::min(inWorld.size(), i + kOverviewColumns); ++k)
                tallest = std::max(tallest, boardHeight(inWorld[k]->layout.rows()));
            lineHeights.push_back(tallest + kCaptionHeight + kMargin);
        }
        int totalHeight = kMargin;
        for (int h : lineHeights) totalHeight += h;
        const int slot = boardWidth() + 2 * kMargin;
        Picture overview(kOverviewColumns * slot + kMargin, totalHeight);
        cairo_set_source_rgb(overview.cr(), 0.96, 0.96, 0.98);
        cairo_paint(overview.cr());
        TextStyle caption;
        caption.size = 13;
        caption.fill = {0.15, 0.15, 0.2, 1};
        double top = kMargin;
        for (std::size_t i = 0; i < inWorld.size(); ++i) {
            const std::size_t line = i / kOverviewColumns;
            if (i > 0 && i % kOverviewColumns == 0) top += lineHeights[line - 1];
            const double left = kMargin + static_cast<double>(i % kOverviewColumns) * slot;
            const LevelPlan& plan = inWorld[i]->plan;
            drawText(overview.cr(), std::to_string(plan.number) + (isCoinGatedLevel(plan.number) ? " $" : ""),
                     caption, left + boardWidth() / 2.0, top + kCaptionHeight / 2.0);
            drawBoard(overview.cr(), inWorld[i]->layout, left, top + kCaptionHeight, painter);
        }
        if (!writeFile(dir + "/world" + std::to_string(world) + ".png", overview.png())) return false;
    }
    return true;
}

} // namespace

ASSETGEN_COMMAND("--preview-levels", previewLevels);

} // namespace assetgen
