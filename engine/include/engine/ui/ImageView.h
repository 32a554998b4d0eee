#pragma once
// A widget showing one picture. Its size is the picture's unless set; the picture is
// stretched to a set size.
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    bool init() override;

    // Shows another picture (at any time); a picture that cannot be found hides the image.
    void loadTexture(const std::string& name, TextureSource source = TextureSource::File);
    SpriteFrame* getShownFrame() const { return frame_.get(); }
    void setColor(const Color3B& color) override;

protected:
    ImageView() = default;
    void onSizeChanged() override { refresh(); }

private:
    void refresh();
    RefPtr<SpriteFrame> frame_;
    Sprite* picture_ = nullptr; // internal child
};

} // namespace engine::ui
