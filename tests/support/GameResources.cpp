#include "GameResources.h"

#include "BuildSettings.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GameStart.h"
#include "WPSplash.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"

namespace gametest {

void startGameResources() {
    engine::registerMediaCodecs();
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    VariableCell::sharedBank()->resetToDefaults();
    VariableBank::sharedBank()->resetToDefaults();
    GameStart::launch(0); // generator seeded with 0; a fresh writable directory has no profile
    WPSplash::prepareEngine();
}

} // namespace gametest
