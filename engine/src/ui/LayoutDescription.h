#pragma once
// A layout file read into plain values, checked but not yet turned into widgets: the loader
// builds the widget tree from this, so parsing can fail cleanly before any node exists.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine::ui {

enum class WidgetKind { Panel, Button, ImageView, Label, LabelBMFont, LabelAtlas, Slider, ScrollView };

// A picture from the sprite-frame cache ("frame") or from an image file ("file").
struct ImageRef {
    enum class Source { None, Frame, File };
    Source source = Source::None;
    std::string name;
    bool empty() const { return source == Source::None; }
};

struct WidgetDescription {
    WidgetKind kind = WidgetKind::Panel;
    std::string name;
    int tag = -1;
    Point position;
    Point anchor;
    Size size;
    bool hasSize = false;
    float scaleX = 1, scaleY = 1;
    float rotation = 0; // degrees, clockwise
    bool visible = true;
    bool touchEnabled = false;
    int z = 0;
    uint8_t opacity = 255;
    Color3B color;

    // Panel (and the scroll view's background)
    bool hasBackgroundColor = false;
    Color4B backgroundColor;
    ImageRef backgroundImage;
    bool clipping = false;

    // Button
    ImageRef normal, pressed, disabled;
    std::string titleText;
    std::string titleFont; // a .fnt file; empty for the default font
    float titleFontSize = 0;
    Color3B titleColor;
    bool bright = true;
    bool enabled = true;

    // ImageView
    ImageRef image;

    // Label, LabelBMFont, LabelAtlas
    std::string text;
    std::string font; // .fnt file
    float fontSize = 0;
    std::string charMap;
    int itemWidth = 0, itemHeight = 0;
    uint32_t startChar = 0;

    // Slider
    ImageRef bar, progress, ball, ballPressed, ballDisabled;
    int percent = 0;

    // ScrollView
    Size innerSize;
    bool bounce = false;

    std::vector<WidgetDescription> children;
};

struct LayoutDescription {
    Size designSize; // zero when the file gives none
    WidgetDescription root;
};

// Parses layout text. On failure returns false and a reason naming the widget and the key.
bool parseLayout(const std::string& text, LayoutDescription& out, std::string& error);

const char* widgetKindName(WidgetKind kind);

} // namespace engine::ui
