#pragma once
// The stage levels as a design: for each of the 400 levels its size, colours, shape, colour
// pattern and special bubbles, rising in difficulty through each world and across the worlds.
#include <string>
#include <vector>

#include "texts/levels/LevelGrid.h"

namespace assetgen {

constexpr int kWorldCount = 5;
constexpr int kLevelsPerWorld = 80;

struct LevelPlan {
    int world = 1, number = 1; // number within the world, 1 … 80
    int rows = 6;
    int colours = 3;
    int shape = 0, variant = 0, pattern = 0;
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
// All 400 levels, world by world; a level that would repeat an earlier one is redrawn with
// other proportions.
std::vector<DesignedLevel> designAllLevels();
// "levelstage%d_%d.plist"
std::string levelFileName(int world, int number);

} // namespace assetgen
