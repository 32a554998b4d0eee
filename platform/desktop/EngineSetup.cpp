#include "EngineSetup.h"

#include <cstdlib>

#include "BuildSettings.h"
#include "ResourceRoots.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MediaCodecs.h"
#include "engine/SdlMixerAudioDevice.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureArchive.h"
#include "engine/TextureCache.h"

namespace desktop {
namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 960;

} // namespace

bool setUpEngine(const Options& options, std::string& error) {
    if (options.headless) {
        // Offscreen drawing and silent audio, even when a display and speakers exist.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!options.resources.empty()) {
        if (!isDirectory(options.resources)) {
            error = "--resources " + options.resources + ": not a directory";
            return false;
        }
    }
    files.setResourceRoots(resourceRoots(options, builtInRoots()));
    if (!options.writable.empty()) {
        if (!engine::createDirectories(options.writable)) {
            error = "--writable " + options.writable + ": cannot create the directory";
            return false;
        }
        files.setWritablePath(options.writable);
    }
    engine::registerMediaCodecs();
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);

    engine::SdlDeviceOptions device;
    device.frameWidth = options.frameWidth;
    device.frameHeight = options.frameHeight;
    device.hidden = options.headless;
    device.vsync = !options.headless;
    auto sdl = engine::SdlRenderDevice::create(device);
    if (!sdl) {
        error = "cannot open a window or an offscreen frame of " + std::to_string(options.frameWidth) + "x" +
                std::to_string(options.frameHeight) + " (without a display, try --headless)";
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setAnimationInterval(1.0 / 60);
    director->setRenderDevice(std::move(sdl));
    if (auto audio = engine::SdlMixerAudioDevice::create()) engine::Audio::install(std::move(audio));
    return true;
}

void tearDownEngine() {
    engine::HttpClient::destroyInstance(); // joins the HTTP worker; no completion runs after this
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Director::getInstance()->reset();
    engine::Audio::install(nullptr);
}

} // namespace desktop
