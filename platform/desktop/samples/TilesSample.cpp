// The fade-out-up tile effect on a striped layer: over 4 s its rows shrink towards their top
// edges from the bottom up, then StopGrid brings it back and the run repeats.
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TileGrid.h"
#include "samples/Sample.h"

namespace {

engine::Scene* createTilesScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(40, 120, 220, 255));
    if (!scene || !background || !panel) return nullptr;
    scene->addChild(background);

    // bright stripes every 160 units so the squashed rows show
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (float y = 60; y < visible.height; y += 160) {
        engine::LayerColor* stripe = engine::LayerColor::create(engine::Color4B(250, 210, 70, 255), visible.width, 40);
        if (!stripe) return nullptr;
        stripe->setPosition(0, y);
        panel->addChild(stripe);
    }
    // After 2 s (120 frames) the lower half is gone and the top quarter is still whole.
    panel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeOutUpTiles::create(4.0f, engine::Size(16, 24)), engine::DelayTime::create(0.5f),
         engine::StopGrid::create(), engine::DelayTime::create(1.0f)})));
    scene->addChild(panel);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("tiles", "fade-out-up tiles: rows shrink towards their top edges from the bottom up", createTilesScene)
