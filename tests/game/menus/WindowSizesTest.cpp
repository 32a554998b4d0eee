// The splash, the full-screen menus and the game screen on windows of other shapes than the 640 x 960 layouts: the backdrop
// covers the whole visible area (no bare strip above or beside it) and the main menu's title
// stays clear of its buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuHarness.h"
#include "Game/GamePlayLayer.h"
#include "Layers/DailyBonusLayer.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/MainMenu.h"
#include "Layers/SceneSelectLayer.h"
#include "WPSplash.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace menutest {
namespace {

// The node's content box in world space.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

// The first sprite below `root` with a screen-sized picture (at least 640 x 960): the
// backdrop of a screen built in code.
engine::Node* screenSizedSprite(engine::Node* root) {
    if (!root) return nullptr;
    std::function<engine::Node*(engine::Node*)> seek = [&](engine::Node* node) -> engine::Node* {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            const engine::Size size = sprite->getContentSize();
            if (size.width >= 640 && size.height >= 960) return sprite;
        }
        for (engine::Node* child : node->getChildren())
            if (engine::Node* found = seek(child)) return found;
        return nullptr;
    };
    return seek(root);
}

class WindowSizes : public MenuTest {
protected:
    // Fails unless `box` holds the whole visible area (to a fraction of a design unit).
    static void expectCoversVisibleArea(const engine::Rect& box, const std::string& what) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Point origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        const float slack = 0.5f;
        EXPECT_LE(box.origin.x, origin.x + slack) << what;
        EXPECT_LE(box.origin.y, origin.y + slack) << what;
        EXPECT_GE(box.origin.x + box.size.width, origin.x + visible.width - slack) << what;
        EXPECT_GE(box.origin.y + box.size.height, origin.y + visible.height - slack) << what;
    }
};

TEST_F(WindowSizes, BackdropsCoverTheVisibleAreaAndTheTitleStaysAboveTheButtons) {
    struct Window {
        float width, height;
    };
    // Tall phones (up to 20:9), the layouts' own shape, a tablet and a wide window.
    const Window windows[] = {{540, 1200}, {720, 1600}, {540, 960}, {640, 960}, {768, 1024}, {1200, 540}};
    struct Screen {
        const char* name;
        std::function<engine::Scene*()> make;
    };
    const Screen screens[] = {
        {"main menu", [] { return MainMenu::scene(); }},
        {"world selection", [] { return SceneSelectLayer::scene(); }},
        {"level selection", [] { return LevelSelectLayer::scene(); }},
        {"daily bonus", [] { return DailyBonusLayer::scene(); }},
        {"splash", [] { return WPSplash::scene(); }},
        {"game screen", [] { return GamePlayLayer::scene(); }},
    };
    for (const Window& window : windows) {
        for (const Screen& screen : screens) {
            const std::string what = std::string(screen.name) + " on " + std::to_string(int(window.width)) + "x" +
                                     std::to_string(int(window.height));
            SCOPED_TRACE(what);
            bootWindow(window.width, window.height);
            show(screen.make());
            advance(0.2f); // the selection screens build their layout 0.1 s in
            engine::Node* backdrop = widget("imgBg");
            if (!backdrop) backdrop = screenSizedSprite(running());
            ASSERT_NE(backdrop, nullptr);
            expectCoversVisibleArea(worldBox(backdrop), what);
            if (std::string(screen.name) == "main menu") {
                engine::ui::Widget* logo = widget("logo");
                engine::ui::Widget* stage = widget("btnStage");
                ASSERT_NE(logo, nullptr);
                ASSERT_NE(stage, nullptr);
                const engine::Rect title = logo->getWorldRect(), button = stage->getWorldRect();
                EXPECT_GT(title.origin.y, button.origin.y + button.size.height) << what;
            }
        }
    }
}

} // namespace
} // namespace menutest
