/*
 * Turns a tree of widget descriptions into live widgets. makeWidget chooses the class by kind and
 * applies the settings special to it; buildWidgetTree then sets the properties that all kinds
 * share and recurses into the children. A null at any depth is passed up, so callers get a
 * complete tree or nothing.
 */
#include "ui/LayoutBuilder.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

TextureSource sourceOf(const ImageRef& ref) {
    return ref.source == ImageRef::Source::Frame ? TextureSource::Frame : TextureSource::File;
}

// Serves both panels and scroll views. Size, colour and image are applied only if the description
// has them, while clipping is set in either case.
void applyPanel(Panel* panel, const WidgetDescription& d) {
    if (d.hasSize) panel->setSize(d.size);
    if (d.hasBackgroundColor) panel->setBackgroundColor(d.backgroundColor);
    if (!d.backgroundImage.empty()) panel->setBackgroundImage(d.backgroundImage.name, sourceOf(d.backgroundImage));
    panel->setClippingEnabled(d.clipping);
}

Widget* makeButton(const WidgetDescription& d) {
    Button* button = Button::create();
    if (!button) return nullptr;
    if (!d.normal.empty()) button->loadTextureNormal(d.normal.name, sourceOf(d.normal));
    if (!d.pressed.empty()) button->loadTexturePressed(d.pressed.name, sourceOf(d.pressed));
    if (!d.disabled.empty()) button->loadTextureDisabled(d.disabled.name, sourceOf(d.disabled));
    // Set after the pictures, because loading the normal one offers its own size to the button and
    // the described size should have the last word.
    if (d.hasSize) button->setSize(d.size);
    if (!d.titleFont.empty()) button->setTitleFontName(d.titleFont);
    if (d.titleFontSize > 0) button->setTitleFontSize(d.titleFontSize);
    button->setTitleColor(d.titleColor);
    // Font and size are set before the text, so the title is built with its final font when the
    // text arrives.
    button->setTitleText(d.titleText);
    button->setBright(d.bright);
    button->setEnabled(d.enabled);
    return button;
}

Widget* makeSlider(const WidgetDescription& d) {
    Slider* slider = Slider::create();
    if (!slider) return nullptr;
    if (!d.bar.empty()) slider->loadBarTexture(d.bar.name, sourceOf(d.bar));
    if (!d.progress.empty()) slider->loadProgressBarTexture(d.progress.name, sourceOf(d.progress));
    // Each knob picture may come from its own source, so they are loaded one at a time.
    if (!d.ball.empty()) slider->loadSlidBallTextures(d.ball.name, "", "", sourceOf(d.ball));
    if (!d.ballPressed.empty()) slider->loadSlidBallTextures("", d.ballPressed.name, "", sourceOf(d.ballPressed));
    if (!d.ballDisabled.empty()) slider->loadSlidBallTextures("", "", d.ballDisabled.name, sourceOf(d.ballDisabled));
    // As with the button, an explicit size follows the picture loading.
    if (d.hasSize) slider->setSize(d.size);
    slider->setPercent(d.percent);
    return slider;
}

Widget* makeWidget(const WidgetDescription& d) {
    switch (d.kind) {
    case WidgetKind::Panel: {
        Panel* panel = Panel::create();
        if (panel) applyPanel(panel, d);
        return panel;
    }
    case WidgetKind::ScrollView: {
        ScrollView* view = ScrollView::create();
        if (!view) return nullptr;
        applyPanel(view, d);
        view->setInnerContainerSize(d.innerSize);
        // The jump follows both the view size and the inner size, since the top position depends
        // on them.
        view->jumpToTop();
        view->setBounceEnabled(d.bounce);
        return view;
    }
    case WidgetKind::Button:
        return makeButton(d);
    case WidgetKind::ImageView: {
        ImageView* image = ImageView::create();
        if (!image) return nullptr;
        if (!d.image.empty()) image->loadTexture(d.image.name, sourceOf(d.image));
        // Loading the picture offers its size first, so the described size comes after it.
        if (d.hasSize) image->setSize(d.size);
        return image;
    }
    case WidgetKind::Label: {
        Label* label = Label::create();
        if (!label) return nullptr;
        if (!d.font.empty()) label->setFontName(d.font);
        if (d.fontSize > 0) label->setFontSize(d.fontSize);
        label->setText(d.text);
        return label;
    }
    case WidgetKind::LabelBMFont: {
        LabelBMFont* label = LabelBMFont::create();
        if (!label) return nullptr;
        // The text is stored before the font, so the inner label is created with it and laid out
        // for it straight away.
        label->setText(d.text);
        if (!d.font.empty()) label->setFntFile(d.font);
        return label;
    }
    case WidgetKind::LabelAtlas: {
        LabelAtlas* label = LabelAtlas::create();
        if (!label) return nullptr;
        // The code becomes a one-character string, which the widget turns back into a number
        // through an unsigned char: 48 becomes "0" and then 48 again.
        label->setProperty(d.text, d.charMap, d.itemWidth, d.itemHeight,
                           std::string(1, static_cast<char>(d.startChar)));
        return label;
    }
    case WidgetKind::Slider:
        return makeSlider(d);
    }
    // Reached for a kind that matches no case; the null makes the whole build fail.
    return nullptr;
}

} // namespace

// Builds depth first: each child's subtree is complete before it is attached, and children are
// added in the order described. Recursion goes as deep as the description is nested.
Widget* buildWidgetTree(const WidgetDescription& d) {
    Widget* widget = makeWidget(d);
    if (!widget) return nullptr;
    widget->setName(d.name);
    widget->setTag(d.tag);
    // Replaces the centred anchor that several widgets set in their own init.
    widget->setAnchorPoint(d.anchor);
    widget->setPosition(d.position);
    widget->setScaleX(d.scaleX);
    widget->setScaleY(d.scaleY);
    widget->setRotation(d.rotation);
    widget->setVisible(d.visible);
    // Also overrides the touch setting that Button turns on in init, so the description decides.
    widget->setTouchEnabled(d.touchEnabled);
    widget->setZOrder(d.z);
    widget->setOpacity(d.opacity);
    // Runs after makeWidget, so widgets that forward colour can pass it to renderers that already
    // exist. A button's title keeps the colour given in makeButton.
    widget->setColor(d.color);
    for (const WidgetDescription& child : d.children) {
        Widget* built = buildWidgetTree(child);
        if (!built) return nullptr; // the autorelease pool disposes of the partial tree
        widget->addChild(built);
    }
    return widget;
}

} // namespace engine::ui
