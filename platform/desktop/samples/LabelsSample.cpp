// Character-map and bitmap-font labels: a map of coloured cells drawn in code (one colour per
// digit, so the glyph mapping shows), a counter that changes every frame, and multi-line text
// aligned left, centred and right in the generated fonts when they exist.
#include <memory>
#include <string>

#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "samples/Sample.h"

namespace {

using engine::Color4B;
using engine::Point;

// Twelve cells of 40 x 44 in one row for ". / 0 1 ... 9", digit d in colour kDigitColours[d].
const Color4B kDigitColours[10] = {{230, 60, 60, 255},  {240, 150, 40, 255}, {240, 220, 50, 255},
                                   {90, 210, 70, 255},  {40, 200, 200, 255}, {60, 110, 240, 255},
                                   {150, 80, 230, 255}, {230, 80, 190, 255}, {250, 250, 250, 255},
                                   {140, 140, 140, 255}};

engine::Texture2D* digitCells() {
    engine::Image image;
    image.width = 40 * 12;
    image.height = 44;
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    for (int cell = 2; cell < 12; ++cell) {
        const Color4B c = kDigitColours[cell - 2];
        for (int y = 3; y < 41; ++y) {
            for (int x = cell * 40 + 3; x < cell * 40 + 37; ++x) {
                uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
    }
    return engine::Texture2D::create(std::move(image));
}

void addGeneratedFontLabels(engine::Node* parent) {
    const std::string font = "fonts/en_number2.fnt";
    if (!engine::FileUtils::getInstance().isFileExist(font)) return;
    const engine::TextAlignment alignments[3] = {engine::TextAlignment::Left, engine::TextAlignment::Center,
                                                 engine::TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        engine::LabelBMFont* label = engine::LabelBMFont::create("x1000\n25\n7", font, 0, alignments[i]);
        if (!label) return;
        label->setAnchorPoint(Point(0.5f, 0.5f));
        label->setPosition(120 + 200.f * i, 420);
        parent->addChild(label);
    }
    engine::LabelBMFont* counter = engine::LabelBMFont::create("x0", font);
    if (!counter) return;
    counter->setAnchorPoint(Point(0.5f, 0.5f));
    counter->setPosition(320, 250);
    counter->setScale(1.5f);
    counter->setColor(engine::Color3B(255, 220, 90));
    auto frames = std::make_shared<int>(0); // the scheduler may copy the callback
    counter->schedule("count", [counter, frames](float) { counter->setString("x" + std::to_string(++*frames)); });
    parent->addChild(counter);
}

engine::Scene* createLabelsScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(Color4B(24, 20, 44, 255));
    engine::Texture2D* cells = digitCells();
    if (!scene || !background || !cells) return nullptr;
    scene->addChild(background);

    // "0123456789" at (40, 700), 52 x 57.2 per glyph: digit d is centred at (66 + 52 d, 728.6)
    engine::LabelAtlas* digits = engine::LabelAtlas::create("0123456789", cells, 40, 44, '.');
    if (!digits) return nullptr;
    digits->setPosition(40, 700);
    digits->setScale(1.3f);
    scene->addChild(digits);

    // a half-transparent, tinted map label with the two glyphs before the digits
    engine::LabelAtlas* faded = engine::LabelAtlas::create("./98", cells, 40, 44, '.');
    if (!faded) return nullptr;
    faded->setAnchorPoint(Point(0.5f, 0.5f));
    faded->setPosition(320, 580);
    faded->setOpacity(160);
    scene->addChild(faded);

    addGeneratedFontLabels(scene);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("labels", "character-map and bitmap-font labels: glyph mapping, alignment, text changing every frame",
              createLabelsScene)
