#pragma once
// A small dialog for an address the device could not open (no browser, no mail program): it
// says so and shows the address, so the player can type it, or paste it when the platform has
// copied it to the clipboard. Closed by its button or the Back key.
#include <string>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"

class LinkNoticeLayer : public engine::LayerColor {
public:
    // The widest the address is shown before it is scaled down to fit the dialog.
    static constexpr float kAddressWidth = 460;

    static LinkNoticeLayer* create(const std::string& address, bool copied); // autoreleased; null on failure
    // Opens the dialog over the running scene (one at a time: a newer address replaces the
    // shown one); false without a running scene.
    static bool show(const std::string& address, bool copied);

    // Touch handler (ended only); the Back key calls CloseCallback(nullptr, Ended).
    void CloseCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    LinkNoticeLayer() = default;

private:
    bool initWithAddress(const std::string& address, bool copied);

    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
