#pragma once
// A running scene for the effect tests: the headless engine with a device that keeps every
// draw, the picture decoders, the animation pictures on the search path and the game's
// generator seeded with 0.
#include <cstdlib>

#include <gtest/gtest.h>

#include "CapturingDevice.h"
#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MediaCodecs.h"
#include "engine/Scene.h"

class EffectScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerMediaCodecs();
        engine::FileUtils::getInstance().setSearchPaths({"animation"});
        device = testing_nodes::installCapturingDevice();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
        srand48(0);
    }
    void step(int frames = 1, float dt = 1.f / 60) { engine.step(dt, frames); }

    bubble_test::HeadlessEngine engine;
    testing_nodes::CapturingDevice* device = nullptr;
    engine::Scene* scene = nullptr; // owned by the director
};
