#pragma once
// The help pages (aiming and matching; special bubbles and props) in English, Chinese or
// Japanese, on the night sky, in a scroll window with a sign at its foot while more lies
// below; it only closes again.
#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

class HelpLayer : public engine::LayerColor {
public:
    static HelpLayer* create(); // autoreleased; null when the set-up fails
    bool init() override;
    // Shows the sign while the window's content goes on below its foot.
    void update(float dt) override;

    // Touch handler (ended only); both Back-key routers call it with no sender.
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    // The help sheet of an engine language code: 1 Chinese, 9 Japanese, any other English.
    static const char* helpSheetFor(int language);

    const layers::ScreenLayout& layout() const { return layout_; }
    // The sign that more help lies below (null when its picture is missing).
    const engine::Sprite* moreBelowSign() const { return moreBelow_; }

protected:
    HelpLayer() = default;

private:
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
    engine::ui::ScrollView* pages_ = nullptr; // owned by the layout
    engine::Sprite* moreBelow_ = nullptr;     // a child of the layout's root
};
