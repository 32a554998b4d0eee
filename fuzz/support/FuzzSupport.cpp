/*
 * Prepares the process in which fuzz targets run and cleans up between inputs. The path of one
 * scratch directory is the state the functions share: bootEngine() makes it, and
 * writeScratchFile() builds its paths from it, so a boot has to come first. bootGame() builds on
 * bootEngine() and then points the resource roots at the game's files. Failed set-up steps end in
 * broken(), as failed expectations do.
 */
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BuildSettings.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "FuzzTarget.h"
#include "Game/GameStart.h"
#include "RecordingBridge.h"
#include "WPSplash.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/EngineState.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRenderDevice.h"
#include "engine/MediaCodecs.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureArchive.h"
#include "engine/TextureCache.h"
#include "engine_testing/TestHooks.h"

namespace fuzz {
namespace {

std::string& scratch() {
    // Empty until the first bootEngine() has made the directory.
    static std::string dir;
    return dir;
}

std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

void removeScratch() {
    if (scratch().empty()) return;
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing during exit.
    std::filesystem::remove_all(scratch(), error);
}

} // namespace

void runInput(const Target& target, const uint8_t* data, std::size_t size) {
    target.run(data, size);
    recording::clearBridgeCalls();
}

void broken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "fuzz: broken promise %s at %s:%d\n", condition, file, line);
    // abort() skips the atexit handlers, so the scratch directory stays on disk after a broken
    // promise.
    std::abort();
}

void bootEngine() {
    engine::resetState();
    engine::hooks::setLogEcho(false);
    // Later boots in the same process reuse the directory, with whatever files it still holds.
    if (scratch().empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bubble-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable buffer.
        if (!mkdtemp(pattern.data())) broken("a scratch directory can be made", __FILE__, __LINE__);
        scratch() = pattern + "/";
        // Registered after the static string was constructed, so it runs before that string is
        // destroyed.
        std::atexit(removeScratch);
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoots({scratch()});
    files.setWritablePath(scratch());
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960);
    director->setRenderDevice(std::make_unique<engine::HeadlessRenderDevice>());
    engine::registerMediaCodecs();
}

void bootGame() {
    bootEngine();
    engine::FileUtils::getInstance().setResourceRoots(
        {fromEnvironment("BUBBLE_GENERATED_RESOURCES", BUBBLE_GENERATED_RESOURCES),
         fromEnvironment("BUBBLE_SOURCE_RESOURCES", BUBBLE_SOURCE_RESOURCES)});
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    VariableCell::sharedBank()->resetToDefaults();
    VariableBank::sharedBank()->resetToDefaults();
    GameStart::launch(0);
    WPSplash::prepareEngine();
}

const std::string& scratchDirectory() { return scratch(); }

std::string writeScratchFile(const std::string& name, const std::string& bytes) {
    const std::string path = scratch() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close(), so a failed final flush is caught as well as a failed open or write.
    if (!out) broken("the scratch file can be written", __FILE__, __LINE__);
    engine::FileUtils::getInstance().purgeCachedEntries();
    return path;
}

void endInput() {
    engine::AutoreleasePool::current().drain();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::clearBMFontCache();
    // Drained again for anything autoreleased while the caches were emptied.
    engine::AutoreleasePool::current().drain();
}

} // namespace fuzz
