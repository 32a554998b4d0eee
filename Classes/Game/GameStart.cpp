#include "Game/GameStart.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Common/CommonFunction.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "engine/AudioDevice.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

void GameStart::launch(int language) {
    srand48(0);
    VariableCell::sharedBank()->setCurrentLanguage(language);
    VariableBank::sharedBank()->resetInfoFromFile();
}

void GameStart::prepareEngine() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.purgeCachedEntries();
    std::vector<std::string> paths = {"animation", "stage", "particle", "fonts", "sound", "packer", "screen"};
    for (const std::string& old : files.getSearchPaths()) paths.push_back(old);
    files.setSearchPaths(paths);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bubbles.plist");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist");
    VariableBank* profile = VariableBank::sharedBank();
    engine::Audio::device().setEffectsVolume(CommonFunction::getSoundPercent(static_cast<int>(profile->getEffectVolume())));
    engine::Audio::device().setBackgroundMusicVolume(
        CommonFunction::getSoundPercent(static_cast<int>(profile->getMusicVolume())));
}
