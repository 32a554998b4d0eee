#pragma once
// The help pages (aiming and matching; special bubbles and props) in English, Chinese or
// Japanese, on the night sky; it only closes again.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class HelpLayer : public engine::LayerColor {
public:
    static HelpLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;

    // Touch handler (ended only); both Back-key routers call it with no sender.
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    // The help sheet of an engine language code: 1 Chinese, 9 Japanese, any other English.
    static const char* helpSheetFor(int language);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    HelpLayer() = default;

private:
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
