#pragma once
// An internal node that fills its content rectangle with one colour (panel backgrounds).
#include "engine/Node.h"

namespace engine::ui {

class ColorRect : public Node {
public:
    static ColorRect* create();
    void setFill(const Color4B& color) { fill_ = color; }
    const Color4B& getFill() const { return fill_; }
    void draw(RenderContext& context) override;

private:
    ColorRect() = default;
    Color4B fill_{0, 0, 0, 0};
};

} // namespace engine::ui
