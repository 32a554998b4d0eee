#pragma once
// Layers: full-screen nodes that can take touches (targeted, with priority and swallowing) and
// the Back/Menu keys, and the untextured colour layer.
#include "engine/Node.h"
#include "engine/RenderDevice.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // While enabled and running, the layer receives single touches through onTouch*. Switched off
    // while it holds a touch, it gets onTouchCancelled for that touch at once.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower values are asked first; a registered layer moves at once.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // A claimed touch (onTouchBegan returned true) is then hidden from later handlers.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // While enabled and running, the layer receives the Back and Menu keys.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Touch handlers, in design coordinates (Touch::getLocation). Return true from began to
    // claim the touch: moved/ended/cancelled then come to this layer.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;
    ~Layer() override;

private:
    void registerTouches();
    void unregisterTouches();
    void registerKeys();
    void unregisterKeys();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
};

// A layer filled with one colour (its opacity is the colour's alpha). The alpha belongs to the
// fill alone: children on a translucent layer are drawn as opaque as they are.
class LayerColor : public Layer {
public:
    // The whole visible size when width/height are not given.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }
    void draw(RenderContext& context) override;

protected:
    LayerColor() = default;
    uint8_t cascadedOpacity() const override { return 255; }

private:
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
