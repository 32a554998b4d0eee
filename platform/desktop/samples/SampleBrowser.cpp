/*
 * Builds a menu scene with one coloured row per registered sample and wraps each sample's scene so
 * that the Back key leaves it. Tapping a row looks the sample up by name, builds a fresh scene and
 * pushes it on the director, so the browser stays underneath and reappears when that scene is
 * popped. Key handling lives in small layers added to each scene, one popping and one ending the
 * program. Text is optional: without the font file the rows are still there and work, just
 * unlabelled.
 */
#include "samples/SampleBrowser.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "samples/Sample.h"
#include "samples/SampleArt.h"

namespace samples {
namespace {

constexpr engine::Color4B kBackground{24, 30, 52, 255};
constexpr float kRowWidth = 520, kRowHeight = 76, kRowGap = 14;
const engine::Color3B kRowColours[] = {{70, 130, 220}, {220, 110, 60}, {80, 180, 110}, {190, 80, 170}, {210, 180, 60}};

// Pops the running scene on the Back key.
class BackKeyLayer : public engine::Layer {
public:
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        return engine::finishCreate(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init()) return false;
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override { engine::Director::getInstance()->popScene(); }
};

// Ends the program on the Back key (the browser is the bottom scene).
class QuitKeyLayer : public BackKeyLayer {
public:
    // The inherited create() would construct a BackKeyLayer, so this class needs its own; init()
    // is shared and enables the keypad for both.
    static QuitKeyLayer* create() {
        auto* layer = new QuitKeyLayer();
        return engine::finishCreate(layer, layer->init());
    }
    void keyBackClicked() override { engine::Director::getInstance()->end(); }
};

// Returns null when there is no font or the label cannot be made, and callers then go on without
// the text.
engine::Node* label(const std::string& text, float x, float y) {
    const std::string font = sampleFont();
    engine::LabelBMFont* label = font.empty() ? nullptr : engine::LabelBMFont::create(text, font);
    if (label) {
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        label->setPosition(x, y);
    }
    return label;
}

engine::MenuItem* rowFor(const SampleInfo& sample, std::size_t index) {
    engine::Sprite* normal = engine::Sprite::createWithTexture(barTexture(static_cast<int>(kRowWidth), static_cast<int>(kRowHeight)));
    engine::Sprite* pressed = engine::Sprite::createWithTexture(barTexture(static_cast<int>(kRowWidth), static_cast<int>(kRowHeight)));
    if (!normal || !pressed) return nullptr;
    // Colours repeat after five rows, so row 5 looks like row 0 again.
    const engine::Color3B colour = kRowColours[index % (sizeof kRowColours / sizeof kRowColours[0])];
    normal->setColor(colour);
    // Halving each channel darkens the same white bar texture for the pressed state.
    pressed->setColor(engine::Color3B(colour.r / 2, colour.g / 2, colour.b / 2));
    // The callback outlives this call and the caller's local list of samples, so it keeps its own
    // copy of the name rather than a reference to the sample.
    const std::string name = sample.name;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, [name](engine::Ref*) {
        // The scene is made at tap time, so every visit starts the sample anew; if it cannot be
        // built, the tap does nothing.
        if (engine::Scene* scene = createSampleScene(name)) engine::Director::getInstance()->pushScene(scene);
    });
    if (item) {
        // The position is relative to the item, so half the row's size, (260, 38), puts the text
        // in the middle.
        if (engine::Node* text = label(sample.name, kRowWidth / 2, kRowHeight / 2)) item->addChild(text, 1);
    }
    return item;
}

} // namespace

std::string sampleFont() {
    const char* font = "fonts/en_button.fnt";
    return engine::FileUtils::getInstance().isFileExist(font) ? font : "";
}

engine::Scene* createSampleBrowserScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(kBackground);
    engine::Menu* menu = engine::Menu::create();
    if (!scene || !background || !menu) return nullptr;
    scene->addChild(background);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Node* title = label("samples", visible.width / 2, visible.height - 70)) scene->addChild(title, 1);
    const std::vector<SampleInfo> all = registeredSamples();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (engine::MenuItem* row = rowFor(all[i], i)) {
            // Rows are 76 + 14 = 90 units apart: 0, -90, -180 and so on. The offset comes from the
            // index, so a row that could not be made leaves a gap.
            row->setPosition(0, -static_cast<float>(i) * (kRowHeight + kRowGap));
            menu->addChild(row);
        }
    }
    // The first row sits below the title; the column grows downwards.
    menu->setPosition(visible.width / 2, visible.height - 170);
    scene->addChild(menu, 1);
    scene->addChild(QuitKeyLayer::create());
    return scene;
}

engine::Scene* createSampleScene(const std::string& name) {
    const SampleInfo* sample = findSample(name);
    engine::Scene* scene = sample ? sample->create() : nullptr;
    // Samples need no Back handling of their own, because each scene that was built gets this
    // layer here.
    if (scene) scene->addChild(BackKeyLayer::create());
    return scene;
}

} // namespace samples
