#pragma once
// The persistent player profile: coins and prop stock, stage progress and level results, the
// best endless score, settings, one-time flags, daily-bonus and wheel bookkeeping, the endless
// generation probabilities and the snapshots of games in progress. Kept in three encrypted
// dictionary files in the writable directory and saved whenever a caller asks.
#include <functional>
#include <string>
#include <vector>

#include "Common/Property.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Values.h"

class VariableBank : public engine::Ref {
public:
    // isPlayingStage when no stage game is saved.
    static constexpr int kNoSavedStage = -1;

    // The process-wide profile, created with the defaults on the first call, never destroyed.
    static VariableBank* sharedBank();

    // A separate profile with the creation defaults and empty level results (the game only
    // uses sharedBank(); a second instance reads and writes the same files).
    VariableBank();

    // Loads the three files from the writable directory. Without the main file every field
    // keeps its value and the level results become empty; keys absent from the file keep their
    // values. A file that cannot be read is kept aside and its backup read instead
    // (SaveFileFallback); values out of their ranges are clamped (checkLoadedRanges).
    void resetInfoFromFile();
    // Every field and the level results back to the creation defaults (a fresh profile in
    // memory; the files are not touched).
    void resetToDefaults();
    // Writes the profile and both level-result files as one commit (engine::writeFilesAsOneCommit)
    // with a backup of each: a failed save leaves all of them as they were and logs a line. True
    // when the commit ran through.
    bool saveInfoToFile();
    // The same with a game's board snapshot in the commit: `recordGame` first sets the profile's
    // fields of that game. When the commit fails the files keep the previous game, and so does
    // the profile: the fields recordGame changed get their previous values back.
    bool saveInfoWithSnapshot(const engine::FileReplacement& snapshot, const std::function<void()>& recordGame);

    // Stored best score / stars of a level, 0 when none.
    int getBestScoreInLevel(int level) const;
    int getBestStarsInLevel(int level) const;
    // Replace the stored value (callers compare first); files change on the next save.
    void setBestScoreInLevel(int score, int level);
    void setBestStarsInLevel(int stars, int level);

protected:
    engine::RefPtr<engine::Dictionary> levelScores; // "level_score_%d" -> "%d"
    engine::RefPtr<engine::Dictionary> levelStars;  // "level_star_%d" -> "%d"

    // Tag of the layer that has the input focus; not saved.
    GAME_PROPERTY(int, focusLayerTag, FocusLayerTag)
    GAME_PROPERTY(int, launchTimes, LaunchTimes)
    GAME_PROPERTY(bool, isRated, IsRated)
    GAME_PROPERTY(bool, isFirstTimeGame, IsFirstTimeGame)
    GAME_PROPERTY(bool, isChangedBubble, IsChangedBubble)
    GAME_PROPERTY(bool, isUsedBomb, IsUsedBomb)
    GAME_PROPERTY(bool, isUsedLine, IsUsedLine)
    GAME_PROPERTY(bool, isUsedBaida, IsUsedBaida)
    GAME_PROPERTY(bool, isUsedInvincible, IsUsedInvincible)
    GAME_PROPERTY(int, maxLevel, MaxLevel)
    GAME_PROPERTY(bool, isUseShootButtonByDefault, IsUseShootButtonByDefault)
    GAME_PROPERTY(float, popStarPosY, PopStarPosY) // endless snapshot; loads as a whole number
    GAME_PROPERTY(int, endlessScore, EndlessScore)
    GAME_PROPERTY(bool, isPlayingGame, IsPlayingGame)
    GAME_PROPERTY(int, difficult, Difficult)
    GAME_PROPERTY(int, bubbleTypeColor, BubbleTypeColor)
    GAME_PROPERTY(float, probabilitySame, ProbabilitySame) // probabilities in percent
    GAME_PROPERTY(float, probabilityNoBubble, ProbabilityNoBubble)
    GAME_PROPERTY(float, probabilityBubble, ProbabilityBubble)
    GAME_PROPERTY(float, probabilityEle, ProbabilityEle)
    GAME_PROPERTY(float, probabilityAir, ProbabilityAir)
    GAME_PROPERTY(float, probabilityCoin, ProbabilityCoin)
    GAME_PROPERTY(float, probabilityWood, ProbabilityWood)
    GAME_PROPERTY(int, shootedNum, ShootedNum)
    GAME_PROPERTY(int, useBubbleNum, UseBubbleNum)
    GAME_PROPERTY(int, useBubbleNumNow, UseBubbleNumNow)
    GAME_PROPERTY(bool, isFstMovedown, IsFstMovedown)
    GAME_PROPERTY(bool, isWechatClicked, IsWechatClicked)
    GAME_PROPERTY(int, useBossNum, UseBossNum)
    GAME_PROPERTY(int, stageScore, StageScore)
    GAME_PROPERTY(int, isPlayingStage, IsPlayingStage) // level of the stage snapshot, -1 none
    GAME_PROPERTY(float, popStarPosYStage, PopStarPosYStage)
    GAME_PROPERTY(int, useBubbleNumNowStage, UseBubbleNumNowStage)
    GAME_PROPERTY(int, shootedNumStage, ShootedNumStage)
    GAME_PROPERTY(int, levelStageHandleRow, LevelStageHandleRow)
    GAME_PROPERTY(int, spinTimes, SpinTimes)
    GAME_PROPERTY(float, effectVolume, EffectVolume) // slider position 0-100
    GAME_PROPERTY(float, musicVolume, MusicVolume)   // slider position 0-100
    GAME_PROPERTY(std::string, dateSaved, DateSaved) // "%d-%02d-%02d"
    GAME_PROPERTY(int, dateSavedNum, DateSavedNum)
    GAME_PROPERTY(std::string, dateToday, DateToday) // "%d-%02d-%02d"
    GAME_PROPERTY(std::string, dateClaimed, DateClaimed) // the day whose bonus was last paid

public:
    // Masked counters: held and stored XOR-ed with the mask (Common/CounterMask.h); these
    // accessors take and give plain numbers. add is set(get() + delta), unbounded, except for
    // coins: the balance stops at the int's limits instead of wrapping round (a payment the
    // balance cannot cover goes through CoinPurse::spend, which refuses it).
    int getCoins() const;
    void setCoins(int value);
    void addCoins(int delta);
    int getBaidaNum() const;
    void setBaidaNum(int value);
    void addBaidaNum(int delta);
    int getBombNum() const;
    void setBombNum(int value);
    void addBombNum(int delta);
    int getLineNum() const;
    void setLineNum(int value);
    void addLineNum(int delta);
    int getInvincibleNum() const;
    void setInvincibleNum(int value);
    void addInvincibleNum(int delta);
    int getHighestScore() const;
    void setHighestScore(int value);

    // Names of the three files in the writable directory.
    static constexpr const char* kProfileFileName = "variable_info_file.plist";
    static constexpr const char* kLevelScoreFileName = "levelscore_info_file.plist";
    static constexpr const char* kLevelStarsFileName = "levelstars_info_file.plist";
    // Written while the files of a save are replaced as one commit (engine::writeFilesAsOneCommit).
    static constexpr const char* kCommitRecordName = "variable_info_file.commit";

private:
    struct FileField;
    static const std::vector<FileField>& fileFields();
    void applyDefaults();
    void readProfileEntries(const engine::Dictionary& plain);
    // The three files, `alongside` and the backups of all of them as one commit.
    bool commitFiles(std::vector<engine::FileReplacement> alongside);
    // Clamps what a loaded file holds into the ranges the game keeps (VariableBankRanges.cpp).
    void checkLoadedRanges();
    engine::RefPtr<engine::Dictionary> buildProfileEntries() const;

    int coins;
    int baidaNum;
    int bombNum;
    int lineNum;
    int invincibleNum;
    int highestScore;
};
