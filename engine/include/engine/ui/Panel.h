#pragma once
// A container widget with an optional background (a colour, a picture stretched to its size, or
// both: the picture over the colour) and optional clipping of its children to its rectangle.
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ColorRect;

class Panel : public Widget {
public:
    static Panel* create();
    bool init() override;

    // Fills the panel's rectangle with a colour (alpha 0 = no colour).
    void setBackgroundColor(const Color4B& color);
    const Color4B& getBackgroundColor() const;
    // A picture stretched to the panel's size; an empty name removes it.
    void setBackgroundImage(const std::string& name, TextureSource source = TextureSource::File);
    bool hasBackgroundImage() const;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool isClippingChildren() const override { return clipping_; }

    void visit(RenderContext& context) override;

protected:
    Panel() = default;
    void onSizeChanged() override;

private:
    ColorRect* background_ = nullptr;   // internal children
    Sprite* backgroundImage_ = nullptr;
    bool clipping_ = false;
};

} // namespace engine::ui
