#pragma once
// Which bubbles appear: the random rows of an endless game (their probabilities, the rules that
// keep wood and electric bubbles rare and hang every bubble from the ceiling), the endless
// difficulty steps, the bosses of a long endless game, where a boss's bubbles go and the kinds
// loaded into the launcher.
//
// Every random number is drawn through the given DrawInt (the game passes its one generator);
// the order of the draws is part of the behaviour and is the order written here.
#include <functional>
#include <vector>

#include "Board/BoardGrid.h"

namespace board {

// A draw in [a, b) for b > a.
using DrawInt = int (*)(int a, int b);

// The endless generation parameters (kept in the player profile between games).
struct GenerationParams {
    int bubbleTypeColor = 5;          // colours in play
    float probabilitySame = 70;       // percent: a colour repeats the previous one
    float probabilityNoBubble = 50;   // a roll not above this leaves the cell empty
    float probabilityBubble = 90;     // percent of the 0-100 roll that gives a colour
    float probabilityEle = 1;
    float probabilityWood = 0;
    float probabilityAir = 6;
    float probabilityCoin = 3;        // kept with the others; coins take the rest of the roll
    int difficult = 0;                // difficulty steps taken
    int useBossNum = 0;               // bosses generated in this game
};

// The colours generation draws from: kinds 0-4, plus 5, 6, 7, 8 for 6, 7, 8, 9 colours.
std::vector<BubbleKind> chooseKindsFor(int bubbleTypeColor);

// True when at most 3 wood bubbles lie in the window around the cell, the cell included.
bool checkWoodHand(const Board& board, Cell cell);
// True when no other electric bubble lies within two rows of the cell.
bool checkEleHand(const Board& board, Cell cell);
// True when both cells above are empty; false in row 0 (it hangs from the ceiling).
bool isTopEmpty(const Board& board, Cell cell);

// The generator's running state: the colours it draws from and the colour the next generated
// colour bubble repeats (BubbleKindNone when the next is drawn afresh).
class Generator {
public:
    explicit Generator(DrawInt draw) : draw_(draw) {}

    std::vector<BubbleKind> chooseKinds;
    BubbleKind repeatKind = BubbleKindNone;

    void resetChooseKind(int bubbleTypeColor) { chooseKinds = chooseKindsFor(bubbleTypeColor); }
    // A random element of chooseKinds (Green when it is empty).
    BubbleKind drawChosenColour();

    // Fills rows 0 .. rows-1 with new random bubbles.
    void createRandom(Board& board, int rows, const GenerationParams& params);
    // Thins out wood and electric bubbles and hangs every run of bubbles from the row above, for
    // rows fromRow down to toRow.
    void settleRows(Board& board, int fromRow, int toRow);
    // Builds a chain of new bubbles upward from the run fromCol .. toCol of row until it touches
    // the board.
    void chainUp(Board& board, int row, int fromCol, int toCol);

    // The start board of an endless game in rows 0-21: random rows, loose bubbles taken off, at
    // least 14 bubbles in rows 19-21, then settled.
    void endlessStartBoard(Board& board, const GenerationParams& params);
    // New rows 0 .. n-1 above the board's old rows (already moved down by n): generated until row
    // n and above hang from the ceiling, then settled from row n up. Returns the cells of bubbles
    // that still hang from nothing afterwards; they are taken off the board.
    std::vector<Cell> fillNewRows(Board& board, int n, const GenerationParams& params);

private:
    DrawInt draw_;
};

// Shots of an endless game between two difficulty steps.
constexpr int kShotsPerDifficultyStep = 20;
// One endless difficulty step after a shot: nothing until shotCount reaches
// kShotsPerDifficultyStep; then the parameters move, shotCount restarts from 0 and, every 10
// steps, shotsPerAdvance drops. The step count stops at its largest value.
void upDifficult(GenerationParams& params, int& shotCount, int& shotsPerAdvance);

// A kind drawn from the list, never a wildcard or none: Green for an empty list (or one holding
// nothing else).
BubbleKind drawBubbleKind(const std::vector<BubbleKind>& kinds, DrawInt draw);
// The colours (kinds 0-8) on the board, each once, in row-major order of first appearance.
std::vector<BubbleKind> countBoardKinds(const Board& board);
// Whether a launcher bubble of this kind is replaced because its colour has left the board.
bool needsChange(BubbleKind kind, const std::vector<BubbleKind>& boardKinds);

// The level of a boss in a stage level file: 1 for levels up to 340, 2, 3, 4 for the later twenties.
int stageBossLevel(int level);
// The endless boss rule for the new bubbles of rows 0 .. n-1, in row-major order: above 50000
// points, while fewer bosses than (score - 50000) / 50000 + 1 have come, each new bubble becomes
// a boss with a chance of 2 in 9. `onBoss` is called at once for each (the boss's own set-up
// draws from the same generator, so it must run before the next bubble's draw).
void applyBossRule(Board& board, int n, int score, int& useBossNum, DrawInt draw,
                   const std::function<void(Cell, BubbleKind, int level)>& onBoss);
// Cells a boss at bossRow may send a bubble to: empty cells with an occupied neighbour, row by row
// from the boss's row down, stopping after the row that brings the count above 5, without the
// cells bubbles already travel to.
std::vector<Cell> bossSpawnCandidates(const Board& board, int bossRow, const std::vector<Cell>& incoming);
// Where a boss's bubble that arrives at `target` settles: the target when free, else the first
// free of left, right, lower left, lower right (a cell another travelling bubble heads for is
// taken too); (-1, -1) when none is free.
Cell bossArrivalCell(const Board& board, Cell target, const std::vector<Cell>& incoming);

} // namespace board
