/*
 * Holds a stack of scenes, steps them frame by frame, and maps design units to frame pixels. Calls
 * that change the stack only edit it and note the scene to show in `next_`; the switch itself
 * waits for `applyPendingSceneChange`, which `stepFrame` calls before the update and again before
 * drawing. The size and policy setters recompute one view transform and hand it to the device.
 * Drawing goes straight to a device that does not keep its frame; for one that does, the scene is
 * recorded and compared with the list last shown, so that only changed areas are redrawn.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/Check.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/SideAreas.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach their scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director() = default;
Director::~Director() = default;

// With scenes already on the stack this is a replace. On an empty stack it also clears an earlier
// `end()`, so a director that has ended can run again.
void Director::runWithScene(Scene* scene) {
    if (!ENGINE_CHECK(scene, "runWithScene of a null scene")) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    endRequested_ = false;
    stack_.push_back(RefPtr<Scene>(scene));
    next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!ENGINE_CHECK(scene, "replaceScene with a null scene")) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // `dropped_` holds a reference, so the old scene outlives this call even when its own code
    // made it. Two replaces in one frame (A running, then B, then C) drop A and B; B never enters
    // and is only cleaned up.
    dropped_.push_back(stack_.back());
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!ENGINE_CHECK(scene, "pushScene of a null scene")) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The covered scene stays on the stack, which is what spares it the cleanup when it exits.
    stack_.push_back(RefPtr<Scene>(scene));
    next_ = scene;
}

// Popping the last scene ends the director instead; the stack stays as it is until the request is
// carried out.
void Director::popScene() {
    if (stack_.size() <= 1) {
        end();
        return;
    }
    dropped_.push_back(stack_.back());
    stack_.pop_back();
    next_ = stack_.back();
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    dropped_.insert(dropped_.end(), stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    next_ = stack_.front();
}

void Director::cleanUpDroppedScenes() {
    // Scenes taken off the stack without running (covered by a push, or replaced before they
    // entered) stop their actions and timers like the scene that leaves; the running one is
    // cleaned up as it leaves.
    std::vector<RefPtr<Scene>> dropped;
    // Taken out first: an `onExit` or `cleanup` below may drop further scenes, and adding to the
    // vector being walked would invalidate the loop. Those wait for the next call.
    dropped.swap(dropped_);
    for (const RefPtr<Scene>& scene : dropped) {
        if (scene == running_ || std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
}

// Only a request, so that a scene can call it from its own update without being torn down under
// it.
void Director::end() { endRequested_ = true; }

void Director::purgeScenes() {
    cleanUpDroppedScenes();
    touchDispatcher_.cancelCurrentTouch();
    // This reference keeps the scene alive through its exit, while `running_` is already null for
    // whatever the exit calls.
    RefPtr<Scene> leaving = running_;
    running_ = nullptr;
    if (leaving) {
        if (leaving->isRunning()) leaving->onExit();
        leaving->cleanup();
    }
    for (const RefPtr<Scene>& scene : stack_)
        if (scene != leaving) scene->cleanup();
    stack_.clear();
    next_ = nullptr;
}

// An end request wins over a pending scene.
void Director::applyPendingSceneChange() {
    if (endRequested_) {
        endRequested_ = false;
        purgeScenes();
        ended_ = true;
        return;
    }
    if (!next_) {
        cleanUpDroppedScenes();
        return;
    }
    RefPtr<Scene> entering = next_;
    // Cleared before any scene hook runs, so that a change requested from `onExit` or `onEnter` is
    // kept for the next call instead of being wiped.
    next_ = nullptr;
    // Happens when a push is popped within the same frame: the running scene neither exits nor
    // enters again, and only the pushed one is cleaned up.
    if (entering == running_) {
        cleanUpDroppedScenes();
        return;
    }
    touchDispatcher_.cancelCurrentTouch();
    if (running_) {
        RefPtr<Scene> leaving = running_;
        leaving->onExit();
        // A scene still on the stack (covered by a push) keeps its actions and schedules.
        if (std::find(stack_.begin(), stack_.end(), leaving) == stack_.end()) leaving->cleanup();
    }
    // Must come before `running_` changes: a replaced scene is in `dropped_` too, and is skipped
    // there only while it still counts as the running one. Otherwise it would be cleaned up twice.
    cleanUpDroppedScenes();
    running_ = entering;
    entering->onEnter();
    entering->onEnterTransitionDidFinish();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::setFrameSize(float widthPixels, float heightPixels) {
    // Written as `!(x > 0)` so that NaN is refused as well.
    if (!(widthPixels > 0) || !(heightPixels > 0) || !std::isfinite(widthPixels) || !std::isfinite(heightPixels))
        return;
    frameSize_ = Size(widthPixels, heightPixels);
    keepsVisible_ = false;
    if (!policyChosen_) policy_ = policyForFrame();
    updateViewTransform();
}

// Keeps the visible design area as it was and fits it, centred, into the new frame. If the device
// refuses the size, nothing changes here either.
void Director::resizeFrame(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) return;
    if (device_ && !device_->resizeFrame(widthPixels, heightPixels)) return;
    // Read before the flag and the frame size change, and only on the first of several resizes, so
    // that repeated resizing does not shift the area.
    if (!keepsVisible_) keptVisible_ = getVisibleSize();
    keepsVisible_ = true;
    frameSize_ = Size(float(widthPixels), float(heightPixels));
    updateViewTransform();
    redrawAll_ = true;
}

PixelRect Director::visibleFrameRect() const {
    const Rect shown = designToFrameTransform().applyToRect(Rect(getVisibleOrigin(), getVisibleSize()));
    // Edges rounded to the nearest pixel edge: a pixel belongs to the side it is mostly on.
    const int left = int(std::lround(shown.getMinX())), right = int(std::lround(shown.getMaxX()));
    const int top = int(std::lround(shown.getMinY())), bottom = int(std::lround(shown.getMaxY()));
    return PixelRect{left, top, right - left, bottom - top}.intersection(
        PixelRect{0, 0, int(std::lround(frameSize_.width)), int(std::lround(frameSize_.height))});
}

// A 640x960 frame (ratio 1.5) gets FixedWidth; 1024x768 (about 1.33) gets ShowAll.
FitPolicy Director::policyForFrame() const {
    return frameSize_.height / frameSize_.width >= 1.5f ? FitPolicy::FixedWidth : FitPolicy::ShowAll;
}

// Leaves the policy to the frame's shape, so a later `setFrameSize` picks it again; the overload
// below pins it.
void Director::setDesignResolutionSize(float width, float height) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return;
    designSize_ = Size(width, height);
    policyChosen_ = false;
    keepsVisible_ = false;
    policy_ = policyForFrame();
    updateViewTransform();
}

void Director::setDesignResolutionSize(float width, float height, FitPolicy policy) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return;
    designSize_ = Size(width, height);
    policyChosen_ = true;
    keepsVisible_ = false;
    policy_ = policy;
    updateViewTransform();
}

Size Director::getVisibleSize() const {
    if (keepsVisible_) return keptVisible_;
    if (policy_ == FitPolicy::FixedWidth) {
        // Design 640x960 on a 1080x1920 frame: scale 1.6875, so about 1138 units of height are
        // visible.
        const float scale = frameSize_.width / designSize_.width;
        return Size(designSize_.width, frameSize_.height / scale);
    }
    return designSize_;
}

Point Director::getVisibleOrigin() const { return Point(); }

void Director::setContentScaleFactor(float scale) {
    if (scale > 0 && std::isfinite(scale)) contentScale_ = scale;
}

// ShowAll with design 640x960 on a 1024x768 frame: scale min(1.6, 0.8) = 0.8 and offsetX (1024 -
// 512) / 2 = 256, so design (0, 0) lands on pixel (256, 768) and (640, 960) on (768, 0).
AffineTransform Director::designToFrameTransform() const {
    float scale = frameSize_.width / designSize_.width;
    float offsetX = 0, offsetY = 0;
    if (keepsVisible_) {
        scale = std::min(frameSize_.width / keptVisible_.width, frameSize_.height / keptVisible_.height);
        offsetX = (frameSize_.width - keptVisible_.width * scale) / 2;
        offsetY = (frameSize_.height - keptVisible_.height * scale) / 2;
    } else if (policy_ == FitPolicy::ShowAll) {
        scale = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
        offsetX = (frameSize_.width - designSize_.width * scale) / 2;
        offsetY = (frameSize_.height - designSize_.height * scale) / 2;
    }
    // Pixels have their origin at the top-left with y down; design units at the bottom-left.
    AffineTransform t;
    t.a = scale;
    t.d = -scale;
    t.tx = offsetX;
    t.ty = frameSize_.height - offsetY;
    return t;
}

// A pixel in a side area gives a point outside the visible area: with 0.8 and 256 as above, pixel
// x 0 becomes -320.
Point Director::convertFrameToDesign(const Point& framePixel) const {
    return designToFrameTransform().inverted().apply(framePixel);
}

void Director::updateViewTransform() {
    if (device_) device_->setViewTransform(designToFrameTransform(), frameSize_);
}

void Director::setRenderDevice(std::unique_ptr<RenderDevice> device) {
    device_ = std::move(device);
    // What was shown went to the previous device, so the new one's first frame must be drawn
    // whole.
    hasShown_ = false;
    ++deviceGeneration_;
    updateViewTransform();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    if (view) setFrameSize(view->getFrameSize().width, view->getFrameSize().height);
}

void Director::setGLDefaultValues() {
    clearColor_ = Color4B(0, 0, 0, 255);
    updateViewTransform();
}

void Director::runOnMainThread(std::function<void()> task) {
    // Calling an empty function would fail later, in the drain.
    if (!task) return;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

// The tasks run with the mutex released; a task that queues another would otherwise lock it a
// second time.
void Director::drainMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task(); // tasks queued now wait for the next frame
}

// Without a running scene the frame is still drawn, in the clear colour alone.
void Director::drawScene() {
    if (!device_) return;
    if (!device_->keepsFrame()) {
        device_->beginFrame(clearColor_);
        if (running_) {
            RenderContext context(*device_);
            visitRunningScene(context);
        }
        device_->endFrame();
        return;
    }
    recording_.begin(*device_, designToFrameTransform(), frameSize_);
    if (running_) {
        RenderContext context(recording_);
        visitRunningScene(context);
    }
    drawChanges(recording_);
}

// Needs a running scene; `drawScene` checks for one.
void Director::visitRunningScene(RenderContext& context) {
    const PixelRect frame{0, 0, int(std::lround(frameSize_.width)), int(std::lround(frameSize_.height))};
    const std::vector<PixelRect> sides = sideAreas(frame, visibleFrameRect());
    if (sides.empty()) {
        running_->visit(context);
        return;
    }
    // The side areas show the screen's backdrop; the scene itself stays inside the visible area.
    // A pixel rectangle in design units, a hundredth of a pixel inside it: the devices clip to
    // the pixels a rectangle touches, and rounding must not add the next pixel's column.
    const AffineTransform toDesign = designToFrameTransform().inverted();
    auto design = [&toDesign](const PixelRect& r) {
        // A rectangle at x 10, 20 wide, becomes 10.01 to 29.99 and so touches pixels 10 to 29
        // only.
        return toDesign.applyToRect(Rect(float(r.x) + 0.01f, float(r.y) + 0.01f, float(r.w) - 0.02f, float(r.h) - 0.02f));
    };
    std::vector<Rect> sidesInDesign;
    for (const PixelRect& side : sides) sidesInDesign.push_back(design(side));
    const Rect visible = design(visibleFrameRect());
    drawSideAreas(context, running_.get(), sidesInDesign, visible, design(frame));
    context.pushClip(visible);
    running_->visit(context);
    context.popClip();
}

void Director::drawChanges(DisplayList& frame) {
    constexpr std::size_t kMaxAreas = 32;
    const AffineTransform view = designToFrameTransform();
    // Recorded vertices are in design units, so equal draws under another view would still land on
    // other pixels.
    const bool sameView = view.a == shownView_.a && view.b == shownView_.b && view.c == shownView_.c &&
                          view.d == shownView_.d && view.tx == shownView_.tx && view.ty == shownView_.ty;
    bool whole = !hasShown_ || redrawAll_ || !(clearColor_ == shownClear_) || !sameView;
    std::vector<PixelRect> damage;
    if (!whole) {
        damage = frameDamage(shown_, frame, kMaxAreas);
        if (damage.empty()) return; // nothing changed: nothing drawn, nothing shown
        uint64_t damaged = 0;
        // The damage rectangles do not overlap, so the sum counts no pixel twice. On a 640x960
        // frame the limit is 368640 pixels.
        for (const PixelRect& area : damage) damaged += area.area();
        // Redrawing most of the frame in pieces costs more than drawing it whole.
        whole = double(damaged) > 0.6 * double(frameSize_.width) * double(frameSize_.height);
    }
    if (whole) {
        device_->beginFrame(clearColor_);
        frame.replay(*device_, nullptr);
    } else {
        device_->beginPartialFrame(clearColor_, damage);
        for (const PixelRect& area : damage) {
            device_->setDrawArea(area);
            frame.replay(*device_, &area);
        }
    }
    device_->endFrame();
    // `shown_` now matches the screen, and the old list becomes the next recording, where `begin`
    // clears it.
    std::swap(shown_, frame);
    hasShown_ = true;
    redrawAll_ = false;
    shownClear_ = clearColor_;
    shownView_ = view;
}

// While paused, timers and actions stand still, but scene changes, queued tasks and drawing go on.
void Director::stepFrame(float dt) {
    if (!animating_) return;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    applyPendingSceneChange();
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    drainMainThreadTasks();
    // A change requested by a timer, an action or a task is thus visible in this same frame.
    applyPendingSceneChange();
    drawScene();
    // Drained last, so that objects autoreleased during the step live until it has been drawn.
    AutoreleasePool::current().drain();
    ++totalFrames_;
}

void Director::reset() {
    endRequested_ = false;
    purgeScenes();
    ended_ = false;
    paused_ = false;
    animating_ = true;
    displayStats_ = false;
    view_ = nullptr;
    // After the purge, so that timers or handlers added while scenes exit are removed too.
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    touchDispatcher_.removeAllHandlers();
    keyDispatcher_.removeAllHandlers();
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks_.clear();
    }
    // Drained while the device still exists, for destructors that use it.
    AutoreleasePool::current().drain();
    device_.reset();
    hasShown_ = false;
    shown_ = DisplayList();
    recording_ = DisplayList();
    ++deviceGeneration_;
    frameSize_ = Size(640, 960);
    designSize_ = Size(640, 960);
    policy_ = FitPolicy::FixedWidth;
    policyChosen_ = false;
    keepsVisible_ = false;
    contentScale_ = 1;
    animationInterval_ = 1.0 / 60;
    clearColor_ = Color4B(0, 0, 0, 255);
    totalFrames_ = 0;
}

} // namespace engine
