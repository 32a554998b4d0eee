// The profile's three save files: which field goes under which key in which form, and the
// load and save steps.
#include <cstring>

#include "Common/EncryptedDictionaryFile.h"
#include "Common/SaveFileFallback.h"
#include "Common/VariableBank.h"
#include "engine/FileUtils.h"

// One entry of the profile file. Masked counters are stored as their masked word, so they are
// plain integer fields here.
struct VariableBank::FileField {
    // Real and WholeReal are written alike and differ only on loading, where WholeReal drops the
    // fraction: 812.75 is written as "812.750000" and comes back as 812.
    enum Form { Integer, Real, WholeReal, Flag, Text };
    const char* key;
    Form form;
    // Each constructor sets just the one pointer that fits its form and leaves the other three
    // null, so form must be checked before a pointer is used.
    int VariableBank::*integer = nullptr;
    float VariableBank::*real = nullptr;
    bool VariableBank::*flag = nullptr;
    std::string VariableBank::*text = nullptr;

    // The member's type selects the constructor and with it the form, so a table row needs only a
    // key and a member. The key's characters are not copied; string literals live long enough.
    FileField(const char* k, int VariableBank::*field) : key(k), form(Integer), integer(field) {}
    FileField(const char* k, float VariableBank::*field, bool whole = false)
        : key(k), form(whole ? WholeReal : Real), real(field) {}
    FileField(const char* k, bool VariableBank::*field) : key(k), form(Flag), flag(field) {}
    FileField(const char* k, std::string VariableBank::*field) : key(k), form(Text), text(field) {}
};

// In the order the entries are written.
const std::vector<VariableBank::FileField>& VariableBank::fileFields() {
    using B = VariableBank;
    static const std::vector<FileField> fields = {
        {"maxLevel", &B::maxLevel},
        {"coins", &B::coins},
        {"effectVolume", &B::effectVolume},
        {"musicVolume", &B::musicVolume},
        {"launchTimes", &B::launchTimes},
        {"isRated", &B::isRated},
        {"isFirstTimeGame", &B::isFirstTimeGame},
        {"isUseShootButtonByDefault", &B::isUseShootButtonByDefault},
        {"isChangedBubble", &B::isChangedBubble},
        {"isUsedBomb", &B::isUsedBomb},
        {"isUsedLine", &B::isUsedLine},
        {"isUsedBaida", &B::isUsedBaida},
        {"isUsedInvincible", &B::isUsedInvincible},
        {"dateSaved", &B::dateSaved},
        {"dateToday", &B::dateToday},
        {"dateSavedNum", &B::dateSavedNum},
        {"highestScore", &B::highestScore},
        {"baidaNum", &B::baidaNum},
        {"lineNum", &B::lineNum},
        {"bombNum", &B::bombNum},
        {"invincibleNum", &B::invincibleNum},
        {"endlessScore", &B::endlessScore},
        {"popStarPosY", &B::popStarPosY, true},
        {"isPlayingGame", &B::isPlayingGame},
        {"difficult", &B::difficult},
        {"shootedNum", &B::shootedNum},
        {"bubbleTypeColor", &B::bubbleTypeColor},
        {"probabilitySame", &B::probabilitySame},
        {"probabilityNoBubble", &B::probabilityNoBubble},
        {"probabilityBubble", &B::probabilityBubble},
        {"probabilityEle", &B::probabilityEle},
        {"probabilityAir", &B::probabilityAir},
        {"probabilityCoin", &B::probabilityCoin},
        {"probabilityWood", &B::probabilityWood},
        {"useBubbleNum", &B::useBubbleNum},
        {"useBubbleNumNow", &B::useBubbleNumNow},
        {"isFstMovedown", &B::isFstMovedown},
        {"useBossNum", &B::useBossNum},
        {"stageScore", &B::stageScore},
        {"isPlayingStage", &B::isPlayingStage},
        {"popStarPosYStage", &B::popStarPosYStage},
        {"useBubbleNumNowStage", &B::useBubbleNumNowStage},
        {"shootedNumStage", &B::shootedNumStage},
        {"levelStageHandleRow", &B::levelStageHandleRow},
        {"spinTimes", &B::spinTimes},
        {"isWechatClicked", &B::isWechatClicked},
        {"dateClaimed", &B::dateClaimed},
    };
    return fields;
}

// Turns each row's field into text by its form: a probability of 40 becomes "40.000000", a set
// flag "true". The result is a new dictionary, so later changes to the profile do not reach it.
engine::RefPtr<engine::Dictionary> VariableBank::buildProfileEntries() const {
    engine::RefPtr<engine::Dictionary> plain(engine::Dictionary::create());
    for (const FileField& field : fileFields()) {
        engine::String* value = nullptr;
        switch (field.form) {
        case FileField::Integer: value = engine::String::createWithFormat("%d", this->*field.integer); break;
        case FileField::Real:
        case FileField::WholeReal:
            value = engine::String::createWithFormat("%f", static_cast<double>(this->*field.real));
            break;
        case FileField::Flag: value = engine::String::createWithFormat("%s", this->*field.flag ? "true" : "false"); break;
        case FileField::Text: value = engine::String::create(this->*field.text); break;
        }
        plain->setObject(value, field.key);
    }
    return plain;
}

// Works for both a loaded file and the entries of a new profile in resetToDefaults.
void VariableBank::readProfileEntries(const engine::Dictionary& plain) {
    for (const FileField& field : fileFields()) {
        const engine::String* value = plain.valueForKey(field.key);
        // A file without "spinTimes", for example, leaves the current spinTimes alone instead of
        // setting it to zero.
        if (!value) continue;
        switch (field.form) {
        // Assigned straight to the field because the entry already holds the masked word; going
        // through setCoins would apply the mask a second time.
        case FileField::Integer: this->*field.integer = value->intValue(); break;
        case FileField::Real: this->*field.real = value->floatValue(); break;
        case FileField::WholeReal: this->*field.real = static_cast<float>(value->intValue()); break;
        case FileField::Flag: this->*field.flag = value->boolValue(); break;
        case FileField::Text: this->*field.text = value->text(); break;
        }
    }
}

namespace {

// A level-result file is usable when it is empty or holds at least one key of its own form.
SaveFileFallback::Decode levelResults(const char* prefix) {
    return SaveFileFallback::decrypted([prefix](const engine::Dictionary& plain) {
        if (plain.count() == 0) return true;
        for (const std::string& key : plain.allKeys())
            if (key.compare(0, std::strlen(prefix), prefix) == 0) return true;
        return false;
    });
}

} // namespace

void VariableBank::resetInfoFromFile() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string directory = files.getWritablePath();
    const std::string profilePath = directory + kProfileFileName;
    // A save cut short after its commit record is finished first; leftovers of saves cut
    // short before it (and of any other interrupted write) are removed.
    engine::recoverFileCommit(directory + kCommitRecordName);
    if (!files.isFileExist(profilePath)) {
        levelScores = engine::Dictionary::create();
        levelStars = engine::Dictionary::create();
        return;
    }
    // A profile every known key is missing from was written with another key or is damaged
    // beyond reading: it is kept aside and the backup read (SaveFileFallback::load).
    const SaveFileFallback::Decode profile = SaveFileFallback::decrypted([](const engine::Dictionary& plain) {
        for (const FileField& field : fileFields())
            if (plain.valueForKey(field.key)) return true;
        return false;
    });
    if (engine::RefPtr<engine::Dictionary> plain = SaveFileFallback::load(profilePath, profile)) {
        readProfileEntries(*plain);
        checkLoadedRanges();
    }
    levelScores = SaveFileFallback::load(directory + kLevelScoreFileName, levelResults("level_score_"));
    levelStars = SaveFileFallback::load(directory + kLevelStarsFileName, levelResults("level_star_"));
    if (!levelScores) levelScores = engine::Dictionary::create();
    if (!levelStars) levelStars = engine::Dictionary::create();
}

bool VariableBank::saveInfoToFile() { return commitFiles({}); }

bool VariableBank::saveInfoWithSnapshot(const engine::FileReplacement& snapshot, const std::function<void()>& recordGame) {
    engine::RefPtr<engine::Dictionary> before = buildProfileEntries();
    recordGame();
    if (commitFiles({snapshot})) return true;
    // The files keep the previous game; so does the profile, or a later save would pair the new
    // game's numbers with the old board.
    engine::RefPtr<engine::Dictionary> after = buildProfileEntries();
    engine::RefPtr<engine::Dictionary> changed(engine::Dictionary::create());
    for (const std::string& key : before->allKeys())
        if (before->valueForKey(key)->text() != after->valueForKey(key)->text())
            changed->setObject(engine::String::create(before->valueForKey(key)->text()), key);
    readProfileEntries(*changed);
    return false;
}

bool VariableBank::commitFiles(std::vector<engine::FileReplacement> alongside) {
    const std::string directory = engine::FileUtils::getInstance().getWritablePath();
    // The three files (and a board snapshot with them) change together or not at all, so coins
    // never belong to another round than the stars, nor a score to another board.
    std::vector<engine::FileReplacement> files = {
        {directory + kProfileFileName, EncryptedDictionaryFile::encode(buildProfileEntries().get())},
        {directory + kLevelScoreFileName, EncryptedDictionaryFile::encode(levelScores.get())},
        {directory + kLevelStarsFileName, EncryptedDictionaryFile::encode(levelStars.get())},
    };
    files.insert(files.end(), alongside.begin(), alongside.end());
    for (const engine::FileReplacement& file : files)
        if (file.bytes.empty()) return false;
    SaveFileFallback::addBackups(files);
    return engine::writeFilesAsOneCommit(directory + kCommitRecordName, files);
}
