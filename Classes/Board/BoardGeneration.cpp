/*
 * Rolls the random rows of an endless game and picks launcher kinds, bosses and the cells their
 * bubbles go to. endlessStartBoard and fillNewRows both roll rows with createRandom, judge them
 * with looseCells, take loose bubbles off and finish with settleRows, which has chainUp add
 * support. These steps share chooseKinds and repeatKind: createRandom rebuilds the first, so
 * settleRows draws from the colours of the latest parameters, while repeatKind carries over from
 * call to call.
 */
#include "Board/BoardGeneration.h"

#include <algorithm>
#include <climits>

namespace board {
namespace {

// Tries before giving up on a board that does not come out as the rules want. The rules are met
// within a few tries for any sensible parameters; the caps keep odd profile values from hanging
// the game.
constexpr int kStartBoardTries = 1000;
constexpr int kNewRowTries = 200;

// Row 5 starts the check at row 3, but row 2 starts at row 1, so the ceiling row is not looked at
// from there; rows 0 and 1 start at 0.
int firstCheckedRow(int row) { return row > 2 ? row - 2 : row == 2 ? 1 : 0; }

bool contains(const std::vector<Cell>& cells, Cell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

// 7 adds kinds 5 and 6 to the basic five. Values outside 6 to 9 add nothing, so the list is never
// empty.
std::vector<BubbleKind> chooseKindsFor(int bubbleTypeColor) {
    std::vector<BubbleKind> kinds = {BubbleKindYellow, BubbleKindRed, BubbleKindBlue, BubbleKindGreen,
                                     BubbleKindPurple};
    if (bubbleTypeColor >= 6 && bubbleTypeColor <= 9)
        for (int k = 5; k < bubbleTypeColor; ++k) kinds.push_back(static_cast<BubbleKind>(k));
    return kinds;
}

bool checkWoodHand(const Board& board, Cell cell) {
    const int r = cell.row, c = cell.col;
    int wood = 0;
    for (int row = firstCheckedRow(r); row <= r + 2 && row < board.rows(); ++row) {
        const int d = row - r;
        int from, to;
        if (d == 0) {
            from = c - 2;
            to = c + 2;
        } else if (d == 1 || d == -1) {
            // Neighbouring rows are shifted by half a cell, so the four columns depend on the
            // row's parity. For cell (5, 4), centre x 320, columns 3 to 6 of row 4 have centres
            // from 230 to 410, 90 to either side.
            from = r % 2 != 0 ? c - 1 : c - 2;
            to = r % 2 != 0 ? c + 2 : c + 1;
        } else {
            from = c - 1;
            to = c + 1;
        }
        from = std::max(from, 0);
        to = std::min(to, columnsInRow(row) - 1);
        for (int col = from; col <= to; ++col) wood += board.kind(row, col) == BubbleKindWood;
    }
    return wood <= 3;
}

// Whole rows are searched, not a window as for wood, so an electric bubble at one wall rules out
// another at the opposite wall.
bool checkEleHand(const Board& board, Cell cell) {
    for (int row = firstCheckedRow(cell.row); row <= cell.row + 2 && row < board.rows(); ++row)
        for (int col = 0; col < kColumns; ++col)
            if (Cell{row, col} != cell && board.kind(row, col) == BubbleKindElectric) return false;
    return true;
}

bool isTopEmpty(const Board& board, Cell cell) {
    if (cell.row <= 0) return false;
    return !board.occupied(upperLeft(cell)) && !board.occupied(upperRight(cell));
}

BubbleKind Generator::drawChosenColour() {
    if (chooseKinds.empty()) return BubbleKindGreen;
    return chooseKinds[static_cast<std::size_t>(draw_(0, static_cast<int>(chooseKinds.size())))];
}

void Generator::createRandom(Board& board, int rows, const GenerationParams& p) {
    const float same = p.probabilitySame, none = p.probabilityNoBubble, bubble = p.probabilityBubble;
    const float ele = p.probabilityEle, wood = p.probabilityWood, air = p.probabilityAir;
    resetChooseKind(p.bubbleTypeColor);
    for (int r = 0; r < rows && r < board.rows(); ++r) {
        for (int c = 0; c < columnsInRow(r); ++c) {
            const Cell cell{r, c};
            if (!(static_cast<float>(draw_(0, 100)) > none)) {
                board.clear(cell);
                repeatKind = BubbleKindNone;
                continue;
            }
            // The roll gives 0 to 100. With the default parameters 0 to 89 is a colour, 90
            // electric, 91 to 96 air and 97 to 100 a coin; wood has no share while its value is 0.
            const float x = static_cast<float>(draw_(0, 101));
            if (x < bubble) {
                BubbleKind kind;
                if (!isColorBubbleKind(repeatKind)) {
                    kind = drawChosenColour();
                    repeatKind = kind;
                } else {
                    kind = repeatKind;
                    repeatKind = BubbleKindNone;
                }
                board.place(cell, kind);
                // Whichever branch ran, a draw below `same` leaves repeatKind at this colour and
                // any other draw clears it. An empty cell or a special bubble ends the repeat too.
                if (static_cast<float>(draw_(0, 100)) < same) {
                    if (repeatKind == BubbleKindNone) repeatKind = kind;
                } else {
                    repeatKind = BubbleKindNone;
                }
                continue;
            }
            BubbleKind special = BubbleKindCoin;
            if (x < bubble + ele) special = BubbleKindElectric;
            else if (x < bubble + ele + wood) special = BubbleKindWood;
            else if (x < bubble + ele + wood + air) special = BubbleKindAir;
            board.place(cell, special);
            repeatKind = BubbleKindNone;
        }
    }
}

// Each step places one bubble in the row above, until that bubble is in row 0, has a bubble beside
// it or has one above it. The bubble beside it may itself lack support, so settleRows must go from
// the bottom up: it reaches that row later and anchors the run there.
void Generator::chainUp(Board& board, int row, int fromCol, int toCol) {
    while (row > 0) {
        const BubbleKind colour = drawChosenColour();
        repeatKind = colour;
        // The range is the cells touching the run from above, upper bound excluded. For columns 3
        // to 5, an even row draws 2 to 5 and an odd row 3 to 6. The bound 9 keeps the column
        // within the nine cells of an odd row.
        const int col = row % 2 == 0 ? draw_(std::max(fromCol - 1, 0), std::min(toCol + 1, 9))
                                     : draw_(fromCol, toCol + 2);
        const Cell cell{row - 1, col};
        board.place(cell, colour);
        row = cell.row;
        fromCol = toCol = col;
        if (board.occupied(row, col - 1) || board.occupied(row, col + 1) || !isTopEmpty(board, cell)) return;
    }
}

// A run of bubbles side by side is held once one of them has a bubble above; a run that ends
// without one gets a chain. This is stricter than looseCells, which also lets a bubble hang by way
// of the row below.
void Generator::settleRows(Board& board, int fromRow, int toRow) {
    for (int r = fromRow; r >= toRow && r >= 0; --r) {
        if (r >= board.rows()) continue;
        int runStart = 0;
        bool needsAnchor = true;
        const int last = columnsInRow(r) - 1;
        for (int c = 0; c <= last; ++c) {
            const Cell cell{r, c};
            if (!board.occupied(cell)) {
                runStart = c + 1;
                needsAnchor = true;
                continue;
            }
            const BubbleKind kind = board.kind(cell);
            bool replaced = false;
            // Replacing at once changes what later cells see: of two electric bubbles in rows 5
            // and 4, the one in row 5 becomes a colour and the other can stay.
            if (kind == BubbleKindWood && !checkWoodHand(board, cell)) {
                board.place(cell, drawChosenColour());
                replaced = true;
            } else if (kind == BubbleKindElectric && !checkEleHand(board, cell)) {
                board.place(cell, drawChosenColour());
                replaced = true;
            }
            if (replaced && isTopEmpty(board, cell)) chainUp(board, r, c, c);
            if (r > 0 && needsAnchor) {
                if (!isTopEmpty(board, cell)) {
                    needsAnchor = false;
                } else if (c == last || !board.occupied(r, c + 1)) {
                    chainUp(board, r, runStart, c);
                    needsAnchor = false;
                }
            }
        }
    }
}

void Generator::endlessStartBoard(Board& board, const GenerationParams& params) {
    for (int attempt = 0; attempt < kStartBoardTries; ++attempt) {
        createRandom(board, 22, params);
        for (const Cell& loose : looseCells(board)) board.clear(loose);
        int low = 0;
        for (int r = 19; r <= 21; ++r)
            for (int c = 0; c < columnsInRow(r); ++c) low += board.occupied(r, c);
        // Rows 19 to 21 have 28 cells, so this asks for half of them.
        if (low >= 14) break;
        // The last try is not wiped, so there is a board to settle even if no try had enough
        // bubbles low down.
        if (attempt + 1 < kStartBoardTries)
            for (int r = 0; r <= 21; ++r)
                for (int c = 0; c < kColumns; ++c) board.clear({r, c});
    }
    settleRows(board, 21, 0);
}

std::vector<Cell> Generator::fillNewRows(Board& board, int n, const GenerationParams& params) {
    for (int attempt = 0; attempt < kNewRowTries; ++attempt) {
        createRandom(board, n, params);
        bool hanging = true;
        for (const Cell& loose : looseCells(board))
            if (loose.row <= n) hanging = false;
        if (hanging) break;
    }
    // Listed before settling, because a chain could hang a loose bubble again. Old bubbles below
    // row n can be in the list, as the tries above look no further down than row n.
    std::vector<Cell> dropped = looseCells(board);
    for (const Cell& loose : dropped) board.clear(loose);
    settleRows(board, n, 0);
    return dropped;
}

void upDifficult(GenerationParams& p, int& shotCount, int& shotsPerAdvance) {
    if (shotCount < kShotsPerDifficultyStep) return;
    if (p.difficult < INT_MAX) ++p.difficult;
    shotCount = 0;
    // From the defaults this falls from 70 to 10 and the next from 50 to 20, so both stop after 30
    // steps, or 600 shots.
    if (p.probabilitySame > 10) p.probabilitySame -= 2;
    if (p.probabilityNoBubble > 20) p.probabilityNoBubble -= 1;
    // Colours gain what air loses and give up what wood gains, so the shares keep their sum and
    // the coins keep their part of the roll.
    if (p.difficult % 2 == 0) {
        if (p.probabilityAir > 2) {
            p.probabilityAir -= 0.2f;
            p.probabilityBubble += 0.2f;
        }
        if (p.probabilityWood < 6) {
            p.probabilityWood += 0.5f;
            p.probabilityBubble -= 0.5f;
        }
    }
    if (p.difficult % 10 == 0) {
        if (p.bubbleTypeColor < 9) ++p.bubbleTypeColor;
        if (shotsPerAdvance > 5) --shotsPerAdvance;
    }
}

BubbleKind drawBubbleKind(const std::vector<BubbleKind>& kinds, DrawInt draw) {
    // Without this test a list of nothing but wildcards and none would keep the loop below drawing
    // forever.
    const bool any = std::any_of(kinds.begin(), kinds.end(),
                                 [](BubbleKind k) { return k != BubbleKindBaida && k != BubbleKindNone; });
    if (!any) return BubbleKindGreen;
    for (;;) {
        const BubbleKind k = kinds[static_cast<std::size_t>(draw(0, static_cast<int>(kinds.size())))];
        if (k != BubbleKindBaida && k != BubbleKindNone) return k;
    }
}

std::vector<BubbleKind> countBoardKinds(const Board& board) {
    std::vector<BubbleKind> kinds;
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < kColumns; ++c) {
            const BubbleKind k = board.kind(r, c);
            if (isColorBubbleKind(k) && std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
        }
    return kinds;
}

bool needsChange(BubbleKind kind, const std::vector<BubbleKind>& boardKinds) {
    if (kindRules(kind).propShot) return false;
    // Green matches what drawBubbleKind returns for an empty list, so a bubble already changed to
    // it is left alone.
    if (boardKinds.empty()) return kind != BubbleKindGreen;
    return std::find(boardKinds.begin(), boardKinds.end(), kind) == boardKinds.end();
}

// Level 340 gives 19 / 20 + 1 = 1, 341 gives 2 and 400 gives 4; the max lifts levels up to 301,
// which would give 0 or less.
int stageBossLevel(int level) { return std::max((level - 321) / 20 + 1, 1); }

void applyBossRule(Board& board, int n, int score, int& useBossNum, DrawInt draw,
                   const std::function<void(Cell, BubbleKind, int)>& onBoss) {
    if (score <= 50000) return;
    // At 160000 points this is 2, and the test below lets counts 0, 1 and 2 through: three bosses
    // over the whole game.
    const int allowed = (score - 50000) / 50000;
    for (int r = 0; r < n && r < board.rows(); ++r) {
        for (int c = 0; c < columnsInRow(r); ++c) {
            if (!board.occupied(r, c) || useBossNum > allowed) continue;
            if (draw(1, 10) <= 7) continue;
            // Counts 0 and 1 give a Boss1 and a Boss2 of level 1, counts 2 and 3 the same pair at
            // level 2.
            const BubbleKind kind = useBossNum % 2 == 0 ? BubbleKindBoss1 : BubbleKindBoss2;
            const int level = useBossNum / 2 + 1;
            ++useBossNum;
            board.place({r, c}, kind);
            if (onBoss) onBoss({r, c}, kind, level);
        }
    }
}

std::vector<Cell> bossSpawnCandidates(const Board& board, int bossRow, const std::vector<Cell>& incoming) {
    std::vector<Cell> found;
    for (int r = std::max(bossRow, 0); r < board.rows(); ++r) {
        for (int c = 0; c < columnsInRow(r); ++c)
            if (!board.occupied(r, c) && !neighbours(board, {r, c}).empty()) found.push_back({r, c});
        if (found.size() > 5) break;
    }
    // Cells in `incoming` leave the list after the count above 5 was reached, so the result can be
    // shorter than six, or empty.
    std::vector<Cell> out;
    for (const Cell& cell : found)
        if (!contains(incoming, cell)) out.push_back(cell);
    return out;
}

Cell bossArrivalCell(const Board& board, Cell target, const std::vector<Cell>& incoming) {
    if (board.inside(target) && !board.occupied(target) && !contains(incoming, target)) return target;
    const int r = target.row, c = target.col;
    // For target (4, 3) the lower cells are (5, 2) and (5, 3); for (5, 3) they are (6, 3) and (6,
    // 4).
    const bool odd = r % 2 != 0;
    const Cell options[] = {{r, c - 1}, {r, c + 1}, odd ? Cell{r + 1, c} : Cell{r + 1, c - 1},
                            odd ? Cell{r + 1, c + 1} : Cell{r + 1, c}};
    for (const Cell& cell : options)
        if (board.inside(cell) && !board.occupied(cell) && !contains(incoming, cell)) return cell;
    return {};
}

} // namespace board
