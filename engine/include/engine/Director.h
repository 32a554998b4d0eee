#pragma once
// The director: the scene stack, the frame step, the design resolution and the engine-wide
// services (scheduler, action manager, touch and key dispatchers, render device, main-thread
// queue). Time only advances through stepFrame(dt). Main thread only, except runOnMainThread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/DisplayList.h"
#include "engine/Geometry.h"
#include "engine/KeyDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/RenderDevice.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Scene;
class GLView;
class RenderContext;

enum class FitPolicy {
    FixedWidth, // the design width fills the frame; the visible height follows the frame
    ShowAll,    // the whole design area is shown, letterboxed
};

class Director {
public:
    static Director* getInstance();

    // --- Scenes. Changes take effect at the start of the next stepFrame (onExit of the old
    // scene, then onEnter and onEnterTransitionDidFinish of the new one).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);  // the running scene is kept (it exits, it is not cleaned up)
    void popScene();               // with one scene left, ends the director
    void popToRootScene();
    // Exits and cleans up every scene at the next safe point; the director is then idle.
    void end();
    Scene* getRunningScene() const { return running_.get(); }
    std::size_t sceneCount() const { return stack_.size(); }
    bool hasEnded() const { return ended_; }

    // Pause stops every action and schedule; touches, keys and main-thread tasks still run.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // The frame loop's switch: while stopped (the program is in the background) stepFrame does
    // nothing at all, so no time passes, nothing is drawn and no queued task runs.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // The frame-rate statistics display (not drawn by this engine; kept for the launch order).
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    // The surface drawn to; attaching one takes its frame size. Null until a platform attaches
    // one (the Android entry tells a first start from a recreated GL context by it).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }

    // Frame interval in seconds (stored for the program's loop; stepFrame takes its own dt).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // --- Resolution. The frame is the framebuffer in pixels.
    void setFrameSize(float widthPixels, float heightPixels);
    // The window changed size: the frame (and the device's) becomes the new size, and the visible
    // area the running screens were laid out for is kept, shown as large as fits and centred
    // (screens keep their layout; a game's board depends on it). The frame pixels beyond it are
    // side areas (sideAreas). The next frame is drawn whole. setFrameSize and
    // setDesignResolutionSize choose the visible area from the frame again.
    void resizeFrame(int widthPixels, int heightPixels);
    // The frame pixels that show the visible area; the rest of the frame is side areas.
    PixelRect visibleFrameRect() const;
    Size getFrameSize() const { return frameSize_; }
    // FixedWidth when frame height/width >= 1.5, ShowAll otherwise; kept when the frame changes.
    void setDesignResolutionSize(float width, float height);
    // With a policy of the caller's choice, kept when the frame changes.
    void setDesignResolutionSize(float width, float height, FitPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    FitPolicy getFitPolicy() const { return policy_; }
    Size getVisibleSize() const;   // design units
    Point getVisibleOrigin() const; // design units
    Size getWinSize() const { return getVisibleSize(); }
    // Pixels of a picture per design unit (pictures are made for this scale).
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScale_; }
    // Framebuffer pixel (origin top-left, y down) to design coordinates (origin bottom-left).
    Point convertFrameToDesign(const Point& framePixel) const;
    // Design coordinates to framebuffer pixels (the device's view transform).
    AffineTransform designToFrameTransform() const;

    // --- Frame. Scene changes, scheduler (updates, timers), actions, main-thread tasks, draw
    // (with a render device), then the autorelease pool is drained.
    void stepFrame(float dt);
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Queues a task for the next frame. Safe from any thread.
    void runOnMainThread(std::function<void()> task);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }

    // Installs the device drawn through (null: no drawing). Textures uploaded to an older
    // device are uploaded again on next use.
    void setRenderDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice* getRenderDevice() const { return device_.get(); }
    unsigned getRenderDeviceGeneration() const { return deviceGeneration_; }
    // Forgets every upload to the device (its GL context was lost): textures upload again on
    // next use, and nothing uploaded before is destroyed through the new context.
    void invalidateDeviceUploads() { ++deviceGeneration_; }
    // The drawing defaults again: black clear colour and the view transform of the current
    // frame and fit policy.
    void setGLDefaultValues();
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // On a device that keeps its frame, a frame redraws only the pixels whose drawing changed
    // and a frame that changes nothing is neither drawn nor shown. This makes the next frame
    // draw and show everything (the window lost its pixels, the device was told to forget).
    void invalidateFrame() { redrawAll_ = true; }

    // Ends everything now: scenes, schedules, actions, handlers, queued tasks, the device;
    // then drains the pool. The next runWithScene starts afresh. For shutdown and tests.
    void reset();

private:
    Director();
    ~Director();
    void applyPendingSceneChange();
    void cleanUpDroppedScenes();
    void purgeScenes();
    void drainMainThreadTasks();
    void drawScene();
    void drawChanges(DisplayList& frame);
    // The running scene, clipped to the visible area when the frame has side areas (filled first).
    void visitRunningScene(RenderContext& context);
    void updateViewTransform();
    FitPolicy policyForFrame() const;

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeyDispatcher keyDispatcher_;
    std::unique_ptr<RenderDevice> device_;
    unsigned deviceGeneration_ = 0;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<RefPtr<Scene>> dropped_; // off the stack, to be cleaned up at the next change
    bool endRequested_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    RefPtr<GLView> view_;
    double animationInterval_ = 1.0 / 60;
    Size frameSize_{640, 960};
    Size designSize_{640, 960};
    FitPolicy policy_ = FitPolicy::FixedWidth;
    bool policyChosen_ = false; // by the caller rather than by the frame's aspect
    bool keepsVisible_ = false; // resizeFrame: keptVisible_ is the visible area, whatever the frame
    Size keptVisible_;
    float contentScale_ = 1;
    Color4B clearColor_{0, 0, 0, 255};
    uint64_t totalFrames_ = 0;
    // The frame on the device and the one being recorded (swapped after each drawn frame).
    DisplayList shown_, recording_;
    bool hasShown_ = false; // shown_ is what the device holds
    bool redrawAll_ = false;
    Color4B shownClear_;
    AffineTransform shownView_;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
