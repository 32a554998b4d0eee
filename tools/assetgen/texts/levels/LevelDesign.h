#pragma once
// The stage levels as a design: for each of the 400 levels its size, colours, pictures and
// special bubbles, rising in difficulty through each world and across the worlds. A level is a
// ceiling bar and one or more pictures from its world's motifs stacked below it, each part of a
// picture in one colour.
#include <string>
#include <vector>

#include "texts/levels/LevelGrid.h"

namespace assetgen {

using board::kLevelsPerWorld;

struct LevelPlan {
    int world = 1, number = 1; // number within the world, 1 … 80
    int rows = 6;
    int colours = 3;
    int motif = 0;       // the world's motif drawn first; pictures further down take the next ones
    int variant = 0;     // proportions of the pictures and the ceiling bar's runs
    int colourShift = 0; // which palette colour each picture's first part takes
    int coins = 0, air = 0, electric = 0, wildcards = 0, wood = 0, bosses = 0;
};

// Levels 11, 21 … 71 of a world cost coins to start, so they carry many coin bubbles.
bool isCoinGatedLevel(int number);
LevelPlan planLevel(int world, int number);
LevelLayout buildLevel(const LevelPlan& plan);

struct DesignedLevel {
    LevelPlan plan;
    LevelLayout layout;
};
// The largest share of the board's bubbles (0 … 1) that one match can clear: a group of two or
// more of one colour (the shot makes it three) that a shot can reach from below, popped, with
// everything that then hangs from nothing.
double largestPopShare(const LevelLayout& layout);
// All 400 levels, world by world; a level that would repeat an earlier one, miss one of its
// colours or let one match clear too much of it is redrawn with other colours or proportions.
std::vector<DesignedLevel> designAllLevels();
// "levelstage%d_%d.plist"
std::string levelFileName(int world, int number);

} // namespace assetgen
