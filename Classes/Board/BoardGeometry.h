#pragma once
// Where things are on the game screen, in design units (640 wide, origin bottom left), and the
// numbers every part of the round agrees on. Defined here once: the board's rules, the game
// screen, the bot and the asset generator all read them from here.

namespace board {

// pi, for the angles in radians (the shot's flight, the launcher's aim).
constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = static_cast<float>(kPi);
constexpr float kDegreesPerRadian = 57.29578f;

// The grid: rows numbered from 0 at the ceiling down; even rows ten cells, odd rows nine.
constexpr int kColumns = 10;
constexpr int kBoardRows = 28; // the board in play
constexpr int kStockRows = 60; // a level's rows waiting above the ceiling
constexpr float kCellWidth = 60;
constexpr float kRowHeight = 54;
constexpr float kBubbleRadius = kRowHeight / 2;
constexpr float kTouchDistance = 54; // two bubbles touch when their centres are this far apart
// Further than any board moves from the screen (the ceiling of a long endless game lies a few
// thousand points up): a saved place beyond it is damage.
constexpr float kFarthestBoardPlace = 1.0e6f;
// The side walls a shot bounces off: the centres of the outermost cells of an even row.
constexpr float kLeftWallX = 50, kRightWallX = 590;

// The launcher: the loaded bubble at the screen's middle at this height, the waiting bubble
// beside it (x relative to the middle).
constexpr float kLauncherY = 146;
constexpr float kNextOffsetX = -137, kNextY = 138;
// Touches below this height do not aim (the launcher's own buttons are there).
constexpr float kLowestAimY = 226;

// The program's fixed frame step, in seconds.
constexpr float kFrameSeconds = 1.f / 60;

// The danger line: the round is lost when the lowest bubble's bottom reaches it.
constexpr float kDangerLineY = 308;

// Stage levels: five worlds of 80, numbered 1-400 through all worlds and 1-80 within one.
constexpr int kWorlds = 5;
constexpr int kLevelsPerWorld = 80;
constexpr int kStageLevels = kWorlds * kLevelsPerWorld;
constexpr int worldOfLevel(int level) { return (level - 1) / kLevelsPerWorld + 1; }
constexpr int levelInWorld(int level, int world) { return level - kLevelsPerWorld * (world - 1); }
constexpr int firstLevelOfWorld(int world) { return kLevelsPerWorld * (world - 1) + 1; }

} // namespace board
