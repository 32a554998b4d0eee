#pragma once
// A push button: normal, pressed and disabled pictures and an optional title. The pressed
// picture shows while a touch holds the button, the disabled one while it is not bright. Its
// size is the normal picture's unless set; pictures are stretched to the size.
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Label;

class Button : public Widget {
public:
    static Button* create();
    bool init() override;

    // Any empty name leaves that picture unchanged. Can be called at any time.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureSource source = TextureSource::File);
    void loadTextureNormal(const std::string& name, TextureSource source = TextureSource::File);
    void loadTexturePressed(const std::string& name, TextureSource source = TextureSource::File);
    void loadTextureDisabled(const std::string& name, TextureSource source = TextureSource::File);
    // The picture shown now (null when none is loaded for the current state).
    SpriteFrame* getShownFrame() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& fntFile);
    void setTitleColor(const Color3B& color);
    Label* getTitleLabel() const { return title_; }

    void setColor(const Color3B& color) override;

protected:
    Button() = default;
    void onPressStateChanged() override { refresh(); }
    void onBrightChanged() override { refresh(); }
    void onSizeChanged() override { refresh(); }

private:
    void refresh();
    RefPtr<SpriteFrame> normal_, pressed_, disabled_;
    Sprite* picture_ = nullptr; // internal children
    Label* title_ = nullptr;
};

} // namespace engine::ui
