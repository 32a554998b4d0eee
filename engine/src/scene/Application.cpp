/*
 * Keeps the single application object reachable through a static pointer and passes launch,
 * background and foreground events to its callbacks, filtering out repeats.
 */
#include "engine/Application.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

Application* instance = nullptr;
// Lives outside the object, so it can be set before an Application exists.
int languageCode = 0;

} // namespace

GLView* GLView::create(Size framePixels) { return finishCreate(new GLView(framePixels), true); }

Application::Application() {
    if (instance) {
        log("Application: a second application object was created");
        std::abort();
    }
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

int Application::run() {
    if (launched_) return launchResult_;
    // Set before the callback, so a nested run() returns the stored result instead of launching
    // again.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching() ? 0 : 1;
    return launchResult_;
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

void Application::setCurrentLanguage(int code) { languageCode = code; }
int Application::getCurrentLanguage() { return languageCode; }

} // namespace engine
