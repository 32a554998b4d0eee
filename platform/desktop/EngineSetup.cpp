#include "EngineSetup.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "BuildSettings.h"
#include "DesktopWindow.h"
#include "ResourceRoots.h"
#include "SoundLog.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/RecordingAudioDevice.h"
#include "engine/MediaCodecs.h"
#include "engine/SdlMixerAudioDevice.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SoftwareRenderDevice.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureArchive.h"
#include "engine/TextureCache.h"

namespace desktop {
namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 960;
engine::SdlDeviceOptions deviceOptions;
bool softwareDevice = false; // the software render device draws the frames, not OpenGL
bool glOnlyOnGpu = false;    // OpenGL was chosen for the GPU: a software rasteriser gives way

// Which device draws: --renderer, else BUBBLE_RENDERER, else the software device for a window
// on a machine without a GPU (software OpenGL costs far more per pixel and memory) and OpenGL
// otherwise, unless OpenGL turns out to be a software rasteriser; headless runs keep OpenGL
// unless asked. False, with `error`, for a bad name.
bool chooseSoftware(const Options& options, bool& software, std::string& error) {
    std::string name = options.renderer;
    if (name.empty()) {
        const char* variable = std::getenv("BUBBLE_RENDERER");
        name = variable ? variable : "";
        if (!name.empty() && name != "software" && name != "gl") {
            error = "BUBBLE_RENDERER=" + name + ": expected software or gl";
            return false;
        }
    }
    if (name.empty()) software = !options.headless && !engine::hasGpuRenderNode();
    else software = name == "software";
    glOnlyOnGpu = name.empty() && !options.headless && !software;
    return true;
}

// Whether a window would be seen. Without a display SDL falls back to a driver that draws
// nowhere (offscreen, dummy), and a window run would play unseen for ever; such a driver counts
// only when SDL_VIDEODRIVER asks for it by name (the tests' hidden windows).
// `displays`: their usable areas, asked while SDL's video is up anyway.
bool hasDisplay(std::string& driver, std::vector<ScreenRect>& displays) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        driver = SDL_GetError();
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    driver = current ? current : "";
    displays = usableDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy") {
        // The window is made by a later start of SDL's video: it must use this driver too, and
        // fail rather than fall back to one that draws nowhere when the display refuses it then.
        if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 0);
        return !driver.empty();
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && std::strstr(asked, driver.c_str()) != nullptr;
}

std::unique_ptr<engine::RenderDevice> createDevice() {
    if (!softwareDevice) {
        auto gl = engine::SdlRenderDevice::create(deviceOptions);
        if (!gl || !glOnlyOnGpu || !engine::isSoftwareGlRenderer(gl->glRenderer())) return gl;
        // A render node, but OpenGL draws on the CPU (a virtual machine's GPU): the software
        // device draws for far less.
        engine::log("desktop: OpenGL is %s: the software render device draws instead", gl->glRenderer().c_str());
        gl.reset();
        softwareDevice = true;
    }
    engine::SoftwareDeviceOptions software;
    software.frameWidth = deviceOptions.frameWidth;
    software.frameHeight = deviceOptions.frameHeight;
    software.title = deviceOptions.title;
    software.window = !deviceOptions.hidden; // headless: nothing to show, no SDL video needed
    software.resizable = deviceOptions.resizable;
    return engine::SoftwareRenderDevice::create(software);
}

} // namespace

bool setUpEngine(const Options& options, std::string& error) {
    if (options.headless) {
        // Offscreen drawing and silent audio, even when a display and speakers exist.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        // Mesa's software OpenGL starts a drawing thread per core; a window redraws only what
        // changed, which two threads keep up with at 60 frames a second for less CPU. Only
        // that library reads the variable (a GPU's driver ignores it); a value the user set wins.
        setenv("LP_NUM_THREADS", "2", 0);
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

    if (!chooseSoftware(options, softwareDevice, error)) return false;
    std::string driver;
    std::vector<ScreenRect> displays;
    if (!options.headless && !hasDisplay(driver, displays)) {
        error = "no display to open a window on (video driver: " + (driver.empty() ? "none" : driver) +
                "); set DISPLAY or use --headless";
        return false;
    }
    // A window without --size opens where it was last, or as large as fits the display.
    WindowPlace place;
    place.width = options.frameWidth;
    place.height = options.frameHeight;
    if (!options.headless && !options.sizeGiven) place = startingPlace(displays, kDesignWidth, kDesignHeight);
    engine::SdlDeviceOptions device;
    device.frameWidth = place.width;
    device.frameHeight = place.height;
    device.hidden = options.headless;
    device.vsync = !options.headless;
    device.resizable = !options.headless;
    device.title = "Bubble Star"; // until the string table of the session's language names it
    deviceOptions = device;
    // A headless bot run that asks for no picture needs no drawing at all: without a render device
    // the director skips the scene's drawing, and the game plays many times faster than real time.
    const bool drawNothing = options.headless && options.autoplay && options.screenshot.empty() &&
                             options.inputFile.empty() && options.dumpTree.empty();
    // Nor does it decode a picture: sprites need only their pictures' sizes.
    engine::TextureCache::getInstance().setMeasuresOnly(drawNothing);
    std::unique_ptr<engine::RenderDevice> sdl;
    if (!drawNothing) sdl = createDevice();
    if (!sdl && !drawNothing) {
        error = "cannot open a window or an offscreen frame of " + std::to_string(place.width) + "x" +
                std::to_string(place.height) + " (without a display, try --headless)";
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(
        engine::GLView::create(engine::Size(static_cast<float>(place.width), static_cast<float>(place.height))));
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setAnimationInterval(1.0 / 60);
    director->setRenderDevice(std::move(sdl));
    if (!options.headless) placeWindow(programWindow(), place);
    // Every sound goes through the log the state dump reads; without a mixer nothing plays. A bot
    // run that draws nothing has no one to hear it either: it opens no mixer (no sounds decoded,
    // no audio thread to wait for at exit).
    std::unique_ptr<engine::AudioDevice> audio;
    if (!drawNothing) audio = engine::SdlMixerAudioDevice::create();
    if (!audio) audio = std::make_unique<engine::RecordingAudioDevice>();
    engine::Audio::install(std::make_unique<SoundLog>(std::move(audio)));
    return true;
}

bool recreateRenderDevice() {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderDevice(nullptr); // the old window and context go first
    auto sdl = createDevice();
    if (!sdl) return false;
    director->setRenderDevice(std::move(sdl));
    engine::recreateGLResources();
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
