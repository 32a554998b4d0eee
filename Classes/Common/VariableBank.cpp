/*
 * Holds the profile in memory: its defaults, the per-level results and the masked counters. Level
 * results are kept as text in two dictionaries under numbered keys, while the six counters are
 * stored masked and pass through apply on the way in and out. Code here should therefore use the
 * counter accessors, not the fields. The constructor fills a new profile through applyDefaults,
 * and resetToDefaults copies such a profile over the current one.
 */
#include "Common/VariableBank.h"

#include <algorithm>
#include <climits>

#include "Common/CounterMask.h"
#include "engine/Values.h"

using counter_mask::apply;
using counter_mask::wrappingAdd;

namespace {

// Level 12 is stored under "level_score_12". These keys are also the ones in the dictionaries, so
// a changed format would no longer find results stored under the old one.
std::string levelScoreKey(int level) { return engine::formatText("level_score_%d", level); }
std::string levelStarKey(int level) { return engine::formatText("level_star_%d", level); }

int storedNumber(const engine::Dictionary& results, const std::string& key) {
    const engine::String* text = results.valueForKey(key);
    // A level without an entry reads the same as one with a stored 0.
    return text ? text->intValue() : 0;
}

void storeNumber(engine::Dictionary& results, const std::string& key, int value) {
    results.setObject(engine::String::createWithFormat("%d", value), key);
}

} // namespace

VariableBank* VariableBank::sharedBank() {
    static VariableBank* instance = new VariableBank();
    return instance;
}

// The zeros given to the counters are raw, unmasked values; applyDefaults replaces all six through
// their setters, so a getter called afterwards unmasks a properly masked number.
VariableBank::VariableBank()
    : levelScores(engine::Dictionary::create()), levelStars(engine::Dictionary::create()),
      coins(0), baidaNum(0), bombNum(0), lineNum(0), invincibleNum(0), highestScore(0) {
    applyDefaults();
}

void VariableBank::resetToDefaults() {
    auto* fresh = new VariableBank();
    // The defaults travel through the same entries that a save file holds. focusLayerTag is not
    // saved and the level results live in their own dictionaries, so these are reset separately
    // below; a new unsaved field would need the same.
    readProfileEntries(*fresh->buildProfileEntries());
    focusLayerTag = fresh->focusLayerTag;
    levelScores = engine::Dictionary::create();
    levelStars = engine::Dictionary::create();
    fresh->release();
}

// Sets only defaults that need stating; fields not named here, such as endlessScore, rely on the
// zero or false they start with. Running it on a used profile would leave those unchanged, so
// resetToDefaults starts from a fresh object.
void VariableBank::applyDefaults() {
    launchTimes = 0;
    isRated = false;
    isFirstTimeGame = true;
    maxLevel = 1;
    setHighestScore(0);
    setCoins(1000);
    effectVolume = 50;
    musicVolume = 10;
    dateSaved = "";
    dateToday = "";
    dateClaimed = "";
    dateSavedNum = 0;
    setBaidaNum(3);
    setBombNum(3);
    setLineNum(3);
    setInvincibleNum(3);
    bubbleTypeColor = 5;
    probabilitySame = 40;
    probabilityNoBubble = 35;
    probabilityBubble = 90;
    probabilityEle = 1;
    probabilityAir = 6;
    probabilityCoin = 3;
    probabilityWood = 0;
    useBubbleNum = 8;
    isFstMovedown = true;
    isPlayingStage = kNoSavedStage;
}

int VariableBank::getBestScoreInLevel(int level) const {
    return storedNumber(*levelScores, levelScoreKey(level));
}

int VariableBank::getBestStarsInLevel(int level) const {
    return storedNumber(*levelStars, levelStarKey(level));
}

void VariableBank::setBestScoreInLevel(int score, int level) {
    storeNumber(*levelScores, levelScoreKey(level), score);
}

void VariableBank::setBestStarsInLevel(int stars, int level) {
    storeNumber(*levelStars, levelStarKey(level), stars);
}

int VariableBank::getCoins() const { return apply(coins); }
void VariableBank::setCoins(int value) { coins = apply(value); }
void VariableBank::addCoins(int delta) {
    // Summed in 64 bits so that the clamp sees the true total: 2147483600 + 100 is held at
    // 2147483647.
    const long long sum = static_cast<long long>(getCoins()) + delta;
    setCoins(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

int VariableBank::getBaidaNum() const { return apply(baidaNum); }
void VariableBank::setBaidaNum(int value) { baidaNum = apply(value); }
// No floor at zero: a stock of 3 with a delta of -5 becomes -2.
void VariableBank::addBaidaNum(int delta) { setBaidaNum(wrappingAdd(getBaidaNum(), delta)); }

int VariableBank::getBombNum() const { return apply(bombNum); }
void VariableBank::setBombNum(int value) { bombNum = apply(value); }
void VariableBank::addBombNum(int delta) { setBombNum(wrappingAdd(getBombNum(), delta)); }

int VariableBank::getLineNum() const { return apply(lineNum); }
void VariableBank::setLineNum(int value) { lineNum = apply(value); }
void VariableBank::addLineNum(int delta) { setLineNum(wrappingAdd(getLineNum(), delta)); }

int VariableBank::getInvincibleNum() const { return apply(invincibleNum); }
void VariableBank::setInvincibleNum(int value) { invincibleNum = apply(value); }
void VariableBank::addInvincibleNum(int delta) {
    setInvincibleNum(wrappingAdd(getInvincibleNum(), delta));
}

int VariableBank::getHighestScore() const { return apply(highestScore); }
void VariableBank::setHighestScore(int value) { highestScore = apply(value); }
