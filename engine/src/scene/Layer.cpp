/*
 * Connects a scene node to the director's touch and key dispatchers, and adds a variant that fills
 * a rectangle with one colour. The enabled flags, priority and swallow setting can change before
 * the layer runs; onEnter then turns them into registrations and onExit withdraws these. While the
 * layer runs, the setters update the dispatchers at once. Events end up in the empty touch and key
 * handlers, which a subclass such as Menu replaces.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderContext.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return finishCreate(layer, layer->init());
}

// The registered lambdas hold a bare this, so they must leave the dispatchers before the object is
// gone.
Layer::~Layer() {
    unregisterTouches();
    unregisterKeys();
}

bool Layer::init() {
    // Position now means the lower-left corner, while scale and rotation still work about the
    // centre. At 480x320 and position (0, 0) the anchor is (240, 160); Node adds it to the
    // position and subtracts it again, so an unscaled layer starts at (0, 0).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerTouches();
        return;
    }
    // A touch this layer holds ends for it here, so it does not wait for an end that never comes
    // (a menu would keep its item pressed and refuse every later touch).
    RefPtr<Touch> held(Director::getInstance()->getTouchDispatcher().touchClaimedBy(this));
    // Removal comes before the cancel callback, so onTouchCancelled may enable touches again
    // without this call undoing it.
    unregisterTouches();
    if (held) {
        RefPtr<Layer> keep(this);
        onTouchCancelled(held.get());
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // Moving the handler keeps a touch it claimed.
    if (touchEnabled_ && isRunning()) Director::getInstance()->getTouchDispatcher().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    // addTargetedHandler takes the swallow flag as an argument, so a running layer registers again
    // to hand over the new value.
    if (touchEnabled_ && isRunning()) registerTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerKeys();
    else
        unregisterKeys();
}

bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}

void Layer::registerTouches() {
    // Each call keeps the layer alive, so a handler may remove its own layer.
    TouchHandler handler;
    handler.began = [this](Touch* touch) {
        RefPtr<Layer> keep(this);
        return onTouchBegan(touch);
    };
    handler.moved = [this](Touch* touch) {
        RefPtr<Layer> keep(this);
        onTouchMoved(touch);
    };
    handler.ended = [this](Touch* touch) {
        RefPtr<Layer> keep(this);
        onTouchEnded(touch);
    };
    handler.cancelled = [this](Touch* touch) {
        RefPtr<Layer> keep(this);
        onTouchCancelled(touch);
    };
    Director::getInstance()->getTouchDispatcher().addTargetedHandler(this, touchPriority_, swallowsTouches_,
                                                                     std::move(handler));
}

void Layer::unregisterTouches() { Director::getInstance()->getTouchDispatcher().removeHandler(this); }

void Layer::registerKeys() {
    Director::getInstance()->getKeyDispatcher().addHandler(this, [this](Key key) {
        RefPtr<Layer> keep(this);
        // Every key but Back ends in keyMenuClicked.
        if (key == Key::Back)
            keyBackClicked();
        else
            keyMenuClicked();
    });
}

void Layer::unregisterKeys() { Director::getInstance()->getKeyDispatcher().removeHandler(this); }

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerTouches();
    if (keypadEnabled_) registerKeys();
}

void Layer::onExit() {
    // The enabled flags stay as they are, so the next onEnter registers again.
    unregisterTouches();
    unregisterKeys();
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Runs first because it sets the visible size, which the given width and height then replace.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderContext& context) {
    const Size size = getContentSize();
    const Color4B color = context.tinted(getColor(), getOpacity());
    const Vertex quad[4] = {{Point(0, 0), 0, 0, color},
                            {Point(size.width, 0), 0, 0, color},
                            {Point(size.width, size.height), 0, 0, color},
                            {Point(0, size.height), 0, 0, color}};
    context.drawQuad(0, quad, blend_);
}

} // namespace engine
