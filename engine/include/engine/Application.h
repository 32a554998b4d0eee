#pragma once
// The application base: the one object a platform's entry creates, which the engine calls when
// the program is ready to show its first scene, when it goes to the background and when it
// comes back. The game derives from it; exactly one instance lives at a time.
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// The drawing surface the director renders to, known by its size in pixels. The director has
// none until a platform attaches one (a window, an offscreen frame, an Android surface).
class GLView : public Ref {
public:
    static GLView* create(Size framePixels); // autoreleased
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size framePixels) { frameSize_ = framePixels; }

private:
    explicit GLView(Size framePixels) : frameSize_(framePixels) {}
    Size frameSize_;
};

class Application {
public:
    // Registers this object as the instance; a second live instance is a programming error.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live instance, or null.
    static Application* getInstance();

    // Called once by run(): set up and run the first scene; false when the launch failed.
    virtual bool applicationDidFinishLaunching() = 0;
    // The program leaves the screen (minimised, hidden, closing, an Android pause).
    virtual void applicationDidEnterBackground() = 0;
    // The program is back on the screen.
    virtual void applicationWillEnterForeground() = 0;

    // Launches once: 0 when applicationDidFinishLaunching() succeeded, 1 otherwise; a later
    // call does nothing and returns the first result. The platform then drives the frames.
    int run();
    bool hasLaunched() const { return launched_; }

    // The platform's way in: each calls its handler only on a real change of state, so a
    // window minimised and then closed saves once.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

    // The device language as the engine's code (0 English, 1 Chinese, 9 Japanese, …), set by
    // the platform before the launch.
    static void setCurrentLanguage(int code);
    static int getCurrentLanguage();

private:
    bool launched_ = false;
    int launchResult_ = 1;
    bool inBackground_ = false;
};

} // namespace engine
