// The profile's three save files: which field goes under which key in which form, and the
// load and save steps.
#include "Common/EncryptedDictionaryFile.h"
#include "Common/VariableBank.h"
#include "engine/FileUtils.h"

// One entry of the profile file. Masked counters are stored as their masked word, so they are
// plain integer fields here.
struct VariableBank::FileField {
    enum Form { Integer, Real, WholeReal, Flag, Text };
    const char* key;
    Form form;
    int VariableBank::*integer = nullptr;
    float VariableBank::*real = nullptr;
    bool VariableBank::*flag = nullptr;
    std::string VariableBank::*text = nullptr;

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
    };
    return fields;
}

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

void VariableBank::readProfileEntries(const engine::Dictionary& plain) {
    for (const FileField& field : fileFields()) {
        const engine::String* value = plain.valueForKey(field.key);
        if (!value) continue;
        switch (field.form) {
        case FileField::Integer: this->*field.integer = value->intValue(); break;
        case FileField::Real: this->*field.real = value->floatValue(); break;
        case FileField::WholeReal: this->*field.real = static_cast<float>(value->intValue()); break;
        case FileField::Flag: this->*field.flag = value->boolValue(); break;
        case FileField::Text: this->*field.text = value->text(); break;
        }
    }
}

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
    readProfileEntries(*EncryptedDictionaryFile::load(profilePath));
    checkLoadedRanges();
    levelScores = EncryptedDictionaryFile::load(directory + kLevelScoreFileName);
    levelStars = EncryptedDictionaryFile::load(directory + kLevelStarsFileName);
}

bool VariableBank::saveInfoToFile() {
    const std::string directory = engine::FileUtils::getInstance().getWritablePath();
    // The three files change together or not at all, so coins never belong to another round
    // than the stars.
    std::vector<engine::FileReplacement> files = {
        {directory + kProfileFileName, EncryptedDictionaryFile::encode(buildProfileEntries().get())},
        {directory + kLevelScoreFileName, EncryptedDictionaryFile::encode(levelScores.get())},
        {directory + kLevelStarsFileName, EncryptedDictionaryFile::encode(levelStars.get())},
    };
    for (const engine::FileReplacement& file : files)
        if (file.bytes.empty()) return false;
    return engine::writeFilesAsOneCommit(directory + kCommitRecordName, files);
}
