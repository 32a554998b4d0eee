// Progress timers: radial wedges from 12 o'clock clockwise and in reverse, a bar filling from
// the left, and a radial timer cycling with ProgressFromTo.
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "samples/Sample.h"
#include "samples/SampleArt.h"

namespace {

using engine::Point;

engine::Texture2D* solid(int w, int h, engine::Color4B c) {
    engine::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return engine::Texture2D::create(std::move(image));
}

engine::ProgressTimer* timer(engine::Texture2D* texture, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    engine::ProgressTimer* t = sprite ? engine::ProgressTimer::create(sprite) : nullptr;
    if (t) t->setPosition(x, y);
    return t;
}

engine::Scene* createProgressScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(16, 16, 32, 255));
    engine::Texture2D* square = solid(160, 160, engine::Color4B(255, 160, 0, 255));
    engine::Texture2D* bar = solid(400, 80, engine::Color4B(60, 220, 90, 255));
    if (!scene || !background || !square || !bar) return nullptr;
    scene->addChild(background);

    // 25 % clockwise over (170, 760): the top-right quarter of the square shows
    engine::ProgressTimer* clockwise = timer(square, 170, 760);
    // 25 % in reverse over (470, 760): the top-left quarter
    engine::ProgressTimer* reverse = timer(square, 470, 760);
    // a bar over (320, 500) filled from 0 to 50 % in the first second: the left half
    engine::ProgressTimer* filling = timer(bar, 320, 500);
    // a ball that sweeps round and round
    engine::ProgressTimer* cycling = timer(samples::ballTexture(160), 320, 260);
    if (!clockwise || !reverse || !filling || !cycling) return nullptr;

    clockwise->setPercentage(25);
    reverse->setPercentage(25);
    reverse->setReverseDirection(true);
    filling->setType(engine::ProgressTimerType::Bar);
    filling->setMidpoint(Point(0, 0.5f));
    filling->setBarChangeRate(Point(1, 0));
    filling->runAction(engine::ProgressFromTo::create(1.0f, 0, 50));
    cycling->runAction(engine::RepeatForever::create(engine::ProgressFromTo::create(1.5f, 0, 100)));
    for (engine::Node* n : {static_cast<engine::Node*>(clockwise), static_cast<engine::Node*>(reverse),
                            static_cast<engine::Node*>(filling), static_cast<engine::Node*>(cycling)})
        scene->addChild(n);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("progress", "progress timers: radial clockwise and reverse, a bar, ProgressFromTo", createProgressScene)
