#include "Common/VariableCell.h"

#include "Common/CounterMask.h"

VariableCell* VariableCell::sharedBank() {
    static VariableCell* instance = new VariableCell();
    return instance;
}

VariableCell::VariableCell() : scoreLevel(counter_mask::apply(0)) {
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

int VariableCell::getScoreLevel() const { return counter_mask::apply(scoreLevel); }

void VariableCell::setScoreLevel(int score) { scoreLevel = counter_mask::apply(score); }

void VariableCell::addScoreLevel(int delta) { setScoreLevel(counter_mask::wrappingAdd(getScoreLevel(), delta)); }

float VariableCell::addPopStarPosY(float delta) {
    popStarPosY += delta;
    return popStarPosY;
}

float VariableCell::addLevelMinY(float delta) {
    levelMinY += delta;
    return levelMinY;
}
