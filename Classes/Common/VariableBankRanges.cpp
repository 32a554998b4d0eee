// The ranges a loaded profile must keep to. A file can hold any number (damage, an older build,
// a hand-edited save); values the game could never have written are clamped, and a saved game
// whose board position or waiting rows are impossible is dropped, each with one log line, so
// nothing later indexes or counts with them.
#include <climits>
#include <cmath>

#include "Board/BoardGeneration.h"
#include "Board/BoardGeometry.h"
#include "Common/VariableBank.h"
#include "Layers/DailyBonusRules.h"
#include "engine/Log.h"

namespace {

constexpr int kLevels = 400;
constexpr int kShotsPerAdvance = 8; // the most shots between two advances

struct IntRange {
    const char* key;
    int VariableBank::*field;
    int low, high;
};

struct RealRange {
    const char* key;
    float VariableBank::*field;
    float low, high;
};

bool isBoardY(float y) { return std::isfinite(y) && std::fabs(y) <= board::kFarthestBoardPlace; }

} // namespace

void VariableBank::checkLoadedRanges() {
    using B = VariableBank;
    // Counters only grow from 0; levels, colours and shot counts have the bounds the game keeps.
    // Coins and props are left alone: a balance may be spent below zero.
    static const IntRange ints[] = {
        {"launchTimes", &B::launchTimes, 0, INT_MAX},
        {"maxLevel", &B::maxLevel, 1, kLevels + 1}, // winning the last level unlocks "401"
        {"dateSavedNum", &B::dateSavedNum, 0, INT_MAX},
        {"spinTimes", &B::spinTimes, 0, INT_MAX},
        {"difficult", &B::difficult, 0, INT_MAX},
        {"bubbleTypeColor", &B::bubbleTypeColor, 5, 9},
        {"endlessScore", &B::endlessScore, 0, INT_MAX},
        {"stageScore", &B::stageScore, 0, INT_MAX},
        {"useBossNum", &B::useBossNum, 0, INT_MAX},
        {"shootedNum", &B::shootedNum, 0, board::kShotsPerDifficultyStep - 1},
        {"shootedNumStage", &B::shootedNumStage, 0, INT_MAX},
        {"useBubbleNum", &B::useBubbleNum, 1, kShotsPerAdvance},
        {"useBubbleNumNowStage", &B::useBubbleNumNowStage, 0, kShotsPerAdvance},
    };
    static const RealRange reals[] = {
        {"effectVolume", &B::effectVolume, 0, 100},
        {"musicVolume", &B::musicVolume, 0, 100},
        {"probabilitySame", &B::probabilitySame, 0, 100},
        {"probabilityNoBubble", &B::probabilityNoBubble, 0, 100},
        {"probabilityBubble", &B::probabilityBubble, 0, 100},
        {"probabilityEle", &B::probabilityEle, 0, 100},
        {"probabilityAir", &B::probabilityAir, 0, 100},
        {"probabilityCoin", &B::probabilityCoin, 0, 100},
        {"probabilityWood", &B::probabilityWood, 0, 100},
    };
    for (const IntRange& r : ints) {
        int& value = this->*r.field;
        if (value >= r.low && value <= r.high) continue;
        const int clamped = value < r.low ? r.low : r.high;
        engine::log("profile: %s %d is outside %d..%d; %d is used", r.key, value, r.low, r.high, clamped);
        value = clamped;
    }
    for (const RealRange& r : reals) {
        float& value = this->*r.field;
        if (value >= r.low && value <= r.high) continue;
        const float clamped = value < r.low ? r.low : r.high; // infinities too
        engine::log("profile: %s %g is outside %g..%g; %g is used", r.key, static_cast<double>(value),
                    static_cast<double>(r.low), static_cast<double>(r.high), static_cast<double>(clamped));
        value = clamped;
    }
    if (useBubbleNumNow < 0 || useBubbleNumNow > useBubbleNum) {
        engine::log("profile: useBubbleNumNow %d is outside 0..%d; 0 is used", useBubbleNumNow, useBubbleNum);
        useBubbleNumNow = 0;
    }
    if (getHighestScore() < 0) {
        engine::log("profile: highestScore %d is below 0; 0 is used", getHighestScore());
        setHighestScore(0);
    }
    for (std::string* date : {&dateSaved, &dateToday, &dateClaimed}) {
        if (date->empty() || DailyBonusRules::dayNumber(*date)) continue;
        engine::log("profile: the date \"%s\" is no date; it is cleared", date->c_str());
        date->clear();
    }

    if (isPlayingGame && !isBoardY(popStarPosY)) {
        engine::log("profile: the saved endless game's board position %g is impossible; the game is dropped",
                    static_cast<double>(popStarPosY));
        isPlayingGame = false;
    }
    if (isPlayingStage != -1) {
        const char* problem = nullptr;
        if (isPlayingStage < 1 || isPlayingStage > kLevels) problem = "its level";
        else if (levelStageHandleRow < 0 || levelStageHandleRow >= board::kStockRows) problem = "its waiting rows";
        else if (!isBoardY(popStarPosYStage)) problem = "its board position";
        if (problem) {
            engine::log("profile: the saved stage game (level %d, row %d) is impossible (%s); the game is dropped",
                        isPlayingStage, levelStageHandleRow, problem);
            isPlayingStage = -1;
        }
    }
    if (levelStageHandleRow < 0 || levelStageHandleRow >= board::kStockRows) levelStageHandleRow = 0;
}
