#pragma once
// A running scene with a touch group on the headless device, pictures made in code, the log
// captured, and touches injected through the director's real touch dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/TouchGroup.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A picture of one colour under a texture-cache key (for {"file": key}) and, when
    // `frameName` is given, as a sprite frame (for {"frame": frameName}).
    static void makePicture(const std::string& key, int width, int height, engine::Color4B colour,
                            const std::string& frameName = "");

    void step(int frames = 1);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);

    engine::Scene* scene = nullptr;
    engine::ui::TouchGroup* group = nullptr;
    std::vector<std::string> logLines;
};
