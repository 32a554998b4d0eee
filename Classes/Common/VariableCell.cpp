/*
 * Holds the one in-memory session that the screens read and change. Construction and
 * resetToDefaults share a single list of starting values, so a new field needs its default there.
 * The running score is stored masked and goes through its accessors.
 */
#include "Common/VariableCell.h"

#include "Board/BoardGeometry.h"
#include "Common/CounterMask.h"

VariableCell* VariableCell::sharedBank() {
    static VariableCell* instance = new VariableCell();
    return instance;
}

VariableCell::VariableCell() { resetToDefaults(); }

void VariableCell::resetToDefaults() {
    scoreLevel = counter_mask::apply(0);
    gameState = GameStateIntro;
    currentLanguage = 0;
    setCurrentGameMode(GameModeStage);
    levelPopNum = 0;
    levelPercent = 0;
    totalBubbleScore = 0;
    levelMinY = 0;
    aimLineShootedNum = 0;
    levelStartY = 0;
    popStarPosY = 0;
    combo = -1;
    level = 1;
    levelUp = false;
    isEnableAimLine = false;
    isPlayParticle = true;
    isUseShootButton = false;
    currentScene = 1;
    isContinue = false;
    levelStageHandleRow = 0;
}

// The same apply call masks and unmasks, so this undoes what setScoreLevel stored; a plain number
// written straight into scoreLevel would be read back through the mask.
int VariableCell::getScoreLevel() const { return counter_mask::apply(scoreLevel); }

void VariableCell::setScoreLevel(int score) { scoreLevel = counter_mask::apply(score); }

void VariableCell::addScoreLevel(int delta) { setScoreLevel(counter_mask::wrappingAdd(getScoreLevel(), delta)); }

float VariableCell::addPopStarPosY(float delta) {
    popStarPosY += delta;
    return popStarPosY;
}

void VariableCell::chooseStageLevel(int stageLevel) {
    setCurrentGameMode(GameModeStage);
    setLevel(stageLevel);
    setCurrentScene(board::worldOfLevel(stageLevel));
}

float VariableCell::addLevelMinY(float delta) {
    levelMinY += delta;
    return levelMinY;
}
