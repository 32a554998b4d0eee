#pragma once
// The state of the current session that the screens share and that is never saved: device
// language, chosen mode, world and level, the game in progress and a few switches of the game
// screen.
#include "Common/Property.h"
#include "engine/Ref.h"

enum GameMode {
    GameModeStage = 0,   // levels read from level files
    GameModeEndless = 1, // generated board, rising difficulty
};

enum GameState {
    GameStateIntro = 0,   // a new game is set up; the board scrolls into place
    GameStateReady = 1,   // the Ready/Go banner is shown
    GameStatePlaying = 2, // the player may aim and fire
    GameStateLost = 3,    // the bubbles drop before the lost dialog
};

class VariableCell : public engine::Ref {
public:
    // The process-wide session state, created with the defaults below on the first call and
    // never destroyed.
    static VariableCell* sharedBank();

    // A separate session state with the creation defaults (the game only uses sharedBank()).
    VariableCell();
    // Every field back to the creation defaults.
    void resetToDefaults();

    GAME_PROPERTY(GameState, gameState, GameState)
    GAME_PROPERTY(int, currentLanguage, CurrentLanguage) // the engine's language code
    GAME_PROPERTY(GameMode, currentGameMode, CurrentGameMode)
    GAME_PROPERTY(float, popStarPosY, PopStarPosY) // y of board row 0, screen points
    GAME_PROPERTY(int, combo, Combo)
    GAME_PROPERTY(int, level, Level) // 1-400 across the five worlds
    GAME_PROPERTY(int, levelPopNum, LevelPopNum)
    GAME_PROPERTY(int, levelPercent, LevelPercent)
    GAME_PROPERTY(int, totalBubbleScore, TotalBubbleScore)
    GAME_PROPERTY(bool, levelUp, LevelUp)
    GAME_PROPERTY(float, levelMinY, LevelMinY)
    GAME_PROPERTY(bool, isEnableAimLine, IsEnableAimLine)
    GAME_PROPERTY(bool, isUseShootButton, IsUseShootButton)
    GAME_PROPERTY(int, aimLineShootedNum, AimLineShootedNum)
    GAME_PROPERTY(bool, isPlayParticle, IsPlayParticle)
    GAME_PROPERTY(bool, isContinue, IsContinue)
    GAME_PROPERTY(float, levelStartY, LevelStartY)
    GAME_PROPERTY(int, currentScene, CurrentScene) // the chosen world, 1-5
    GAME_PROPERTY(int, levelStageHandleRow, LevelStageHandleRow)

public:
    // Score of the game in progress; held masked (Common/CounterMask.h).
    int getScoreLevel() const;
    void setScoreLevel(int score);
    void addScoreLevel(int delta); // sets getScoreLevel() + delta
    // The held (masked) word of the score, as it sits in memory.
    int getMaskedScoreLevel() const { return scoreLevel; }

    // Stage mode at `stageLevel` (1-400), with the world that holds it as the chosen one.
    void chooseStageLevel(int stageLevel);

    // Change a field by delta and return its new value.
    float addPopStarPosY(float delta);
    float addLevelMinY(float delta);

private:
    int scoreLevel;
};
