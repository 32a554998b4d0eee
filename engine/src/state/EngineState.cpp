/*
 * Puts the engine's process-wide singletons, caches, devices and test hooks back to their starting
 * values. The order matters: background work ends first, then the director and the caches let go
 * of their objects, and only then are graphics, file and hook settings renewed.
 */
#include "engine/EngineState.h"

#include "engine/AudioDevice.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFont.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ParticleSystem.h"
#include "engine/ShaderCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Label.h"
#include "engine_testing/TestHooks.h"
#include "state/Resets.h"

namespace engine {

void resetState() {
    // Workers first, so nothing they deliver lands in the fresh state.
    HttpClient::destroyInstance();
    // Has to precede the director's reset, or a decode finishing later would post its callback to
    // the director that was just reset.
    TextureCache::getInstance().waitForAsyncLoads();

    Director::getInstance()->reset();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    TextureCache::getInstance().setMeasuresOnly(false);
    clearBMFontCache();
    clearParticleConfigCache();
    // Comes after the director and the caches, so objects that only the pool still holds go now.
    AutoreleasePool::current().drain();

    ShaderCache::getInstance().reloadDefaultShaders();
    clearCurrentGLProgram();
    internal::resetGLErrorState();
    internal::resetDrawState();
    internal::resetParticleSeeds();
    ui::Label::setDefaultFontFile("");

    Audio::install(nullptr);
    Clock::setSource(nullptr);
    FileUtils& files = FileUtils::getInstance();
    files.setWritablePath("");
    files.setResourceRoots({});
    files.setSearchPaths({});
    files.purgeCachedEntries();
    UserDefault::getInstance().reload();

    hooks::fileWriteFaults() = hooks::FileWriteFaults();
    hooks::setChecksAbort(hooks::checksAbortByDefault());
    hooks::setLogEcho(true);
}

} // namespace engine
