// A 1280 x 720 frame shows the game's 640 x 960 screens 480 x 720 in its middle; the side areas
// left and right show the running screen's own backdrop, darkened: never a pure black pixel,
// and nothing else of the scene (the same pixels as the backdrop drawn alone). Drawn by the
// software device, as a window on a machine without a GPU is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "DesktopHarness.h"
#include "GameLaunch.h"
#include "MenuScreens.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SideAreas.h"

namespace {

// Hides every node of the tree except `keep`, its subtree and the nodes on the way to it.
bool hideAllBut(engine::Node* node, engine::Node* keep) {
    if (node == keep) return true;
    bool onTheWay = false;
    for (engine::Node* child : node->getChildren()) onTheWay = hideAllBut(child, keep) || onTheWay;
    if (!onTheWay) node->setVisible(false);
    return onTheWay;
}

struct ScreenCase {
    const char* name;
    std::function<engine::Scene*(const desktop::LaunchSettings&)> create;
};

class SideAreas : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SideAreas, ShowTheScreensBackdropDarkenedAndNothingElse) {
    char folder[] = "/tmp/side-areas-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    desktop_test::HeadlessRun run(1280, 720, "software");
    ASSERT_TRUE(run.ready()) << run.error();
    engine::FileUtils::getInstance().setWritablePath(folder);
    engine::Scene* scene = GetParam().create(desktop::LaunchSettings{});
    ASSERT_NE(scene, nullptr);
    // Something of the scene that reaches past the visible area on both sides, as a particle or
    // a sliding picture can: it must stay inside.
    engine::LayerColor* wide = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 1240, 80);
    wide->setPosition(engine::Point(-300, 400));
    scene->addChild(wide, 100);
    ASSERT_TRUE(run.run(scene, 150)); // the menu's bubbles rise, the game's banners come in
    engine::Director* director = engine::Director::getInstance();
    const engine::PixelRect shown = director->visibleFrameRect();
    EXPECT_EQ(shown.x, 400);
    EXPECT_EQ(shown.w, 480);
    const engine::Image withScene = run.frame();
    auto outside = [&shown](int x, int y) { return x < shown.x || x >= shown.right() || y < shown.y || y >= shown.bottom(); };
    int black = 0;
    for (int y = 0; y < withScene.height; ++y)
        for (int x = 0; x < withScene.width; ++x) {
            const uint8_t* p = &withScene.rgba[(std::size_t(y) * withScene.width + x) * 4];
            if (outside(x, y) && p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
        }
    EXPECT_EQ(black, 0);

    engine::Node* backdrop = engine::topmostBackdrop(scene);
    ASSERT_NE(backdrop, nullptr);
    hideAllBut(scene, backdrop);
    director->pause(); // the backdrop stays where it was
    director->invalidateFrame();
    ASSERT_TRUE(run.run(nullptr, 1));
    const engine::Image alone = run.frame();
    int differing = 0;
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x) {
            const std::size_t at = (std::size_t(y) * alone.width + x) * 4;
            if (outside(x, y) && std::memcmp(&alone.rgba[at], &withScene.rgba[at], 3) != 0) ++differing;
        }
    EXPECT_EQ(differing, 0) << "pixels of the side areas drawn by something besides the backdrop";
    director->resume();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SideAreas,
    ::testing::Values(ScreenCase{"MainMenu", [](const desktop::LaunchSettings& launch) {
                                     return desktop::createMenuScreen("menu", launch);
                                 }},
                      ScreenCase{"Game", [](const desktop::LaunchSettings& launch) {
                                     desktop::Options options;
                                     options.level = 1;
                                     return desktop::createGameScene(options, launch);
                                 }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
