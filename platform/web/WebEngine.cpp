/*
 * Sets the engine up in dependency order and then runs the application: file roots and codecs
 * first, then the view and render device on the director, then sound and language. A failure to
 * create the device or a non-zero result from run() makes the launch return false. Later size
 * changes go straight to the director.
 */
#include "WebEngine.h"

#include "BuildSettings.h"
#include "GameApplication.h"
#include "ResourceRoots.h"
#include "SaveStorage.h"
#include "SoundLog.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/SoftwareRenderDevice.h"
#include "engine/TextureArchive.h"
#include "engine/WebAudioDevice.h"

namespace web {
namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 960;

// One frame pixel per CSS pixel of the page, the same scale the input code relies on.
std::unique_ptr<engine::RenderDevice> canvasDevice(int width, int height) {
    engine::SoftwareDeviceOptions options;
    options.frameWidth = width;
    options.frameHeight = height;
    options.window = true; // the page's canvas
    return engine::SoftwareRenderDevice::create(options);
}

} // namespace

bool launchGame(const PageSettings& settings) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    desktop::Options roots;
    roots.colourBlind = settings.colourBlind;
    files.setResourceRoots(desktop::resourceRoots(roots, desktop::builtInRoots()));
    files.setWritablePath(kSaveDirectory);
    engine::registerMediaCodecs();
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);

    std::unique_ptr<engine::RenderDevice> device = canvasDevice(settings.width, settings.height);
    // Checked before the director is given a view, so a failed device leaves it without one.
    if (!device) return false;
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create(
        engine::Size(static_cast<float>(settings.width), static_cast<float>(settings.height))));
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setAnimationInterval(1.0 / 60);
    director->setRenderDevice(std::move(device));
    // Every sound goes through the log the state dump reads.
    engine::Audio::install(std::make_unique<desktop::SoundLog>(std::make_unique<engine::WebAudioDevice>()));

    // Set before run(), so whatever the application starts there already finds the chosen
    // language.
    engine::Application::setCurrentLanguage(settings.language);
    // Never deleted, because main returns while the page's frame loop goes on using the game.
    auto* application = new GameApplication(settings.serverUrl); // lives as long as the page
    if (application->run() != 0) {
        engine::log("web: the game could not start");
        return false;
    }
    return true;
}

void resizeFrame(int width, int height) { engine::Director::getInstance()->resizeFrame(width, height); }

} // namespace web
