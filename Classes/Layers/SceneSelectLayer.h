#pragma once
// The five worlds with each one's progress and three-star count; a world opens once every
// level of the worlds before it is won.
#include <vector>

#include "Layers/LayerSkeleton.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class SceneSelectLayer : public engine::LayerColor {
public:
    // A new scene holding a new world screen (z 0, tag 20).
    static engine::Scene* scene();
    static SceneSelectLayer* create();
    bool init() override;

    // Builds the widgets, 0.1 s after creation.
    void InitScreen(float delta);

    void MenuCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void GamecenterCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void Scene1Callback(engine::Ref* sender, engine::ui::TouchEventType type);
    void Scene2Callback(engine::Ref* sender, engine::ui::TouchEventType type);
    void Scene3Callback(engine::Ref* sender, engine::ui::TouchEventType type);
    void Scene4Callback(engine::Ref* sender, engine::ui::TouchEventType type);
    void Scene5Callback(engine::Ref* sender, engine::ui::TouchEventType type);

    void keyBackClicked() override;
    void keyMenuClicked() override {}
    void onEnter() override;

    float getTotalFinished() const { return totalFinished; }
    const layers::ScreenLayout& layout() const { return layout_; }

protected:
    SceneSelectLayer() = default;

private:
    // Enters world `world` when every level before it is won, else refuses with "nocoins".
    void enterWorld(int world, engine::Ref* sender);
    // A short note over the screen: the world before `world` must be finished first.
    void showLockedMessage(int world);

    float totalFinished = 0; // levels won, counted world by world up to each world's first unwon level
    layers::SheetLoan sheets_;
    layers::ScreenLayout layout_;
};
