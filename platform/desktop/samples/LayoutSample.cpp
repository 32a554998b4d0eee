// A UI layout with every widget kind, read from Resources/samples/layout.ExportJson: panels,
// buttons (one disabled until the other is tapped), an image, the three kinds of label, a
// slider that reports its percentage in the title, and a bouncing scroll view. Its pictures
// are drawn here in code and put in the texture cache under the names the layout uses.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchGroup.h"
#include "samples/Sample.h"

namespace {

using engine::Color4B;

// A rounded rectangle filled with `fill` and edged with `edge`, `radius` pixels round.
engine::Image roundedBox(int width, int height, float radius, Color4B fill, Color4B edge) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, radius, width - radius), cy = std::clamp(py, radius, height - radius);
            const float d = std::hypot(px - cx, py - cy) - radius; // negative inside
            const Color4B c = d > -4 ? edge : fill;
            uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(0.5f - d, 0.f, 1.f) * c.a));
        }
    }
    return image;
}

// Ten cells of 20 x 28 for the digits 0-9, each drawn as a seven-segment digit in dark blue,
// so the character map reads as numbers on the orange bar.
engine::Image digitCells() {
    struct Segment { int x0, y0, x1, y1; }; // pixels of the cell, top-left origin, ends excluded
    const Segment segments[7] = {{4, 2, 16, 5},   {14, 3, 17, 14}, {14, 14, 17, 25}, {4, 23, 16, 26},
                                 {3, 14, 6, 25},  {3, 3, 6, 14},   {4, 12, 16, 15}}; // a b c d e f g
    const char* const lit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    engine::Image image;
    image.width = 200;
    image.height = 28;
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    for (int digit = 0; digit < 10; ++digit) {
        for (const char* segment = lit[digit]; *segment; ++segment) {
            const Segment& s = segments[*segment - 'a'];
            for (int y = s.y0; y < s.y1; ++y)
                for (int x = digit * 20 + s.x0; x < digit * 20 + s.x1; ++x) {
                    uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                    p[0] = 30, p[1] = 50, p[2] = 110, p[3] = 255;
                }
        }
    }
    return image;
}

void addPicture(const std::string& key, engine::Image image) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    if (cache.textureForKey(key)) return;
    if (engine::Texture2D* texture = engine::Texture2D::create(std::move(image))) cache.addTexture(key, texture);
}

void addSamplePictures() {
    addPicture("sample_button.png", roundedBox(200, 80, 20, {250, 200, 60, 255}, {150, 90, 20, 255}));
    addPicture("sample_button_pressed.png", roundedBox(200, 80, 20, {255, 240, 140, 255}, {150, 90, 20, 255}));
    addPicture("sample_button_disabled.png", roundedBox(200, 80, 20, {130, 130, 130, 255}, {80, 80, 80, 255}));
    addPicture("sample_badge.png", roundedBox(96, 96, 48, {60, 200, 110, 255}, {20, 110, 50, 255}));
    addPicture("sample_slider_bar.png", roundedBox(400, 24, 12, {70, 70, 90, 255}, {40, 40, 50, 255}));
    addPicture("sample_slider_progress.png", roundedBox(400, 24, 12, {240, 120, 40, 255}, {160, 70, 20, 255}));
    addPicture("sample_slider_ball.png", roundedBox(44, 44, 22, {250, 250, 250, 255}, {120, 120, 140, 255}));
    addPicture("sample_digits.png", digitCells());
}

// The first generated font that exists, or "".
std::string generatedFont() {
    for (const char* font : {"fonts/en_text.fnt", "en_text.fnt"})
        if (engine::FileUtils::getInstance().isFileExist(font)) return font;
    return "";
}

engine::Scene* createLayoutScene() {
    addSamplePictures();
    const std::string font = generatedFont();
    engine::ui::Label::setDefaultFontFile(font);

    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(Color4B(10, 10, 16, 255));
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    engine::ui::Widget* root = engine::ui::loadLayout("samples/layout.ExportJson");
    if (!scene || !background || !group || !root) return nullptr;
    scene->addChild(background);
    scene->addChild(group);
    group->addWidget(root);

    // Bitmap-font captions get their font at run time, as the game's screens do.
    if (auto* score = dynamic_cast<engine::ui::LabelBMFont*>(root->getChildByName("blScore"))) {
        if (!font.empty()) score->setFntFile(font);
    }
    auto* title = dynamic_cast<engine::ui::Label*>(root->getChildByName("blTitle"));
    auto* off = dynamic_cast<engine::ui::Button*>(root->getChildByName("btnOff"));
    if (auto* play = dynamic_cast<engine::ui::Button*>(root->getChildByName("btnPlay"))) {
        play->addTouchEventListener([off](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended || !off) return;
            off->setBright(!off->isBright());
            off->setEnabled(off->isBright());
        });
    }
    if (auto* slider = dynamic_cast<engine::ui::Slider*>(root->getChildByName("sldMusic"))) {
        slider->addEventListenerSlider([slider, title](engine::Ref*, engine::ui::SliderEventType) {
            if (title) title->setText("Music " + std::to_string(slider->getPercent()));
        });
    }
    return scene;
}

} // namespace

BUBBLE_SAMPLE("layout", "a UI layout with every widget kind: panels, buttons, labels, slider, scroll view",
              createLayoutScene);
