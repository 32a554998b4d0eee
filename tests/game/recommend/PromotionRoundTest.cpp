// A full round against a real server: the list is downloaded and cached, the icon downloaded
// once and shown in the screen's top-left corner, a tap inside opens the app's link and still
// reaches the screen, a tap outside does nothing; the next run serves from the cache and the
// stored picture without downloading again.
#include <fstream>

#include "Common/SceneTags.h"
#include "Layers/MainMenu.h"
#include "RecommendFixture.h"
#include "WPSplash.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace recommend_test {
namespace {

// A screen that counts the touches it receives (it claims them, as a menu does).
class CountingScreen : public engine::Layer {
public:
    static CountingScreen* create() { return engine::finishCreate(new CountingScreen(), true); }
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;

private:
    CountingScreen() {
        init();
        setTouchEnabled(true);
        setTouchPriority(10);
    }
};

const char* const kAid = "market://details?id=com.vantor.other";

// The links the game asked the platform to open.
std::vector<std::string> opened() {
    std::vector<std::string> links;
    for (const recording::BridgeCall& call : recording::bridgeCalls())
        if (call.name == "openUrlAndroid") links.push_back(call.args.at(0));
    return links;
}

class PromotionRound : public RecommendFixture {
protected:
    void SetUp() override {
        RecommendFixture::SetUp();
        server.reply("/rmd/recommend_android.txt",
                     {200, std::string(R"({"apps":[{"aid":")") + kAid + R"(","fr":"0","i":")" + server.baseUrl() +
                               R"(/pics/other.png","p":""}]})",
                      "application/json"});
        server.reply("/pics/other.png", {200, pngBytes(60, 40), "image/png"});
    }

    // A new scene with a counting screen, running, with the icon asked onto it.
    CountingScreen* showScreen() {
        engine::Scene* scene = engine::Scene::create();
        CountingScreen* screen = CountingScreen::create();
        scene->addChild(screen);
        engine::Director::getInstance()->replaceScene(scene);
        engine_->step();
        RecommendIcon* icon = RecommendIcon::shared();
        manager->setDelegate(icon);
        icon->setDisplay(true, screen);
        EXPECT_TRUE(stepUntil([&] { return icon->getParent() == screen && icon->isVisible(); }));
        return screen;
    }
};

TEST_F(PromotionRound, ListCachedIconDownloadedOnceShownTopLeftAndTapped) {
    manager->requestRecommendInfo();
    ASSERT_TRUE(stepUntil([&] { return !cache().empty(); }));
    EXPECT_EQ(delegate.listsCached, 1);
    ASSERT_EQ(server.targets().size(), 1u);
    EXPECT_EQ(server.targets()[0], "/rmd/recommend_android.txt?m=1766491200");

    CountingScreen* screen = showScreen();
    RecommendIcon* icon = RecommendIcon::shared();
    EXPECT_EQ(server.requests("/pics/other.png"), 1);
    EXPECT_EQ(icon->getTag(), RecommendIcon::kTagIcon);
    ASSERT_NE(icon->getIconSprite(), nullptr);
    const float top = engine::Director::getInstance()->getWinSize().height;
    EXPECT_EQ(icon->getIconSprite()->getPosition(), engine::Point(30, top - 20));
    {
        std::ifstream stored(writable() + "other.png", std::ios::binary);
        EXPECT_TRUE(stored.good()) << "the picture is kept in the writable directory";
    }

    engine_->tap(engine::Point(10, top - 5));
    EXPECT_EQ(opened(), (std::vector<std::string>{kAid}));
    EXPECT_EQ(screen->touches, 1) << "the tap still reaches the screen";
    engine_->tap(engine::Point(61, top - 5));
    engine_->tap(engine::Point(300, 300));
    EXPECT_EQ(opened().size(), 1u) << "outside the picture nothing opens";
    EXPECT_EQ(screen->touches, 3);

    // The next run: the list and the picture come from disk.
    icon->removeDisplay(screen);
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    server.reply("/rmd/recommend_android.txt", {500, "down"});
    CountingScreen* again = showScreen();
    EXPECT_EQ(icon->getParent(), again);
    EXPECT_EQ(server.requests("/pics/other.png"), 1) << "no second download";
    EXPECT_EQ(server.requests("/rmd/recommend_android.txt"), 1);
}

TEST_F(PromotionRound, TheMainMenuShowsTheIconInItsTopLeftCorner) {
    manager->requestRecommendInfo();
    ASSERT_TRUE(stepUntil([&] { return !cache().empty(); }));
    WPSplash::prepareEngine(); // the search paths and sheets the menu's screens need
    manager->setDelegate(RecommendIcon::shared());
    engine::Scene* scene = MainMenu::scene();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    engine::Node* menu = scene->getChildByTag(SceneTags::kTagMainMenu);
    ASSERT_NE(menu, nullptr);
    RecommendIcon* icon = RecommendIcon::shared();
    ASSERT_TRUE(stepUntil([&] { return icon->getParent() == menu && icon->isVisible(); }));
    EXPECT_EQ(menu->getChildByTag(RecommendIcon::kTagIcon), icon);
    const float top = engine::Director::getInstance()->getWinSize().height;
    EXPECT_EQ(icon->getIconSprite()->getPosition(), engine::Point(30, top - 20));
    engine_->tap(engine::Point(30, top - 20));
    EXPECT_EQ(opened(), (std::vector<std::string>{kAid}));
    EXPECT_EQ(server.requests("/pics/other.png"), 1);
}

TEST_F(PromotionRound, HostileAppIdentifierReachesOnlyTheOpenLinkCall) {
    // The identifier goes to the platform's open-link call as it is, and nowhere else; the
    // desktop bridge refuses anything but store and web links (its own tests).
    const std::string hostile = "$(touch /tmp/pwned); rm -rf ~";
    server.reply("/rmd/recommend_android.txt",
                 {200, R"({"apps":[{"aid":"$(touch /tmp/pwned); rm -rf ~","i":")" + server.baseUrl() + R"(/pics/other.png"}]})"});
    manager->requestRecommendInfo();
    ASSERT_TRUE(stepUntil([&] { return !cache().empty(); }));
    showScreen();
    const float top = engine::Director::getInstance()->getWinSize().height;
    engine_->tap(engine::Point(30, top - 20));
    EXPECT_EQ(opened(), (std::vector<std::string>{hostile}));
}

} // namespace
} // namespace recommend_test
