#include "Layers/LevelSelectLayer.h"

#include <algorithm>
#include <string>

#include "Board/BoardGeometry.h"
#include "BriagePlatform.h"
#include "Common/Effect/CoinSprite.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/CoinPurse.h"
#include "Layers/SceneSelectLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionPath.h"
#include "engine/Director.h"
#include "engine/Log.h"

using engine::Point;
using engine::ui::TouchEventType;

namespace {

constexpr int kButtonTagBase = 1000; // a cell's button: global index + 1000
constexpr int kFlyingCoins = 10;
const engine::Color3B kLockedTint(120, 124, 150);    // a locked tile's number badge
constexpr float kCornerLockScale = 0.5f;              // the lock badge in a locked tile's corner
const engine::Point kCornerLockAt(32, 50);

} // namespace

engine::Scene* LevelSelectLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    LevelSelectLayer* layer = LevelSelectLayer::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, SceneTags::kZScreenLayer, SceneTags::kTagLevelSelectLayer);
    return scene;
}

LevelSelectLayer* LevelSelectLayer::create() {
    auto* layer = new LevelSelectLayer();
    return engine::finishCreate(layer, layer->init());
}

int LevelSelectLayer::currentWorld() {
    const int world = VariableCell::sharedBank()->getCurrentScene();
    // World numbers outside 2 to 5 fall back to 1, which keeps the level ranges computed from it
    // within levels 1 to 400.
    return world >= 2 && world <= 5 ? world : 1;
}

bool LevelSelectLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), 0, 0)) return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    // A sheet that fails to load does not stop the screen. "menulayerbgother" is not dropped by
    // key on release, so its texture goes only if the purge finds it unused.
    sheets_.load({{"bglarge", true},
                  {"levelselect", true},
                  {layers::languageSheet("levelselect"), true},
                  {"menulayerbgother", false}});
    sheets_.purgeOnRelease(true);
    // Until this fires, the list and the counter are null, so the methods that use them test for
    // that.
    scheduleOnce("InitScreen", [this](float dt) { InitScreen(dt); }, 0.1f);
    return true;
}

void LevelSelectLayer::InitScreen(float) {
    layout_.load(this, "levellayer.ExportJson", false);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float s = 0;
    if (auto* top = layout_.find<engine::ui::Panel>("pTop")) {
        s = visible.height - 100 - top->getPositionY();
        top->setAnchorPoint(Point(0.5f, 0));
        top->setPosition(Point(visible.width / 2, top->getPositionY() + s));
    }
    layers::coverVisibleArea(layout_.find<engine::ui::ImageView>("imgBg"));
    layout_.bind(this, {{"btnBack", &LevelSelectLayer::MenuCallback}});
    coinCounter = layout_.find<engine::ui::LabelAtlas>("albCoins");
    showBalance();
    levelScrollView = layout_.find<engine::ui::ScrollView>("svLevels");
    if (levelScrollView) {
        levelScrollView->setAnchorPoint(Point(0.5f, 0));
        levelScrollView->setPosition(Point(visible.width / 2, levelScrollView->getPositionY() + s));
        levelScrollView->setBounceEnabled(true);
        // The list hangs from the top bar; on a window of another height than the layout's it
        // keeps its top edge there and stretches (or shrinks) so its bottom meets the layout's
        // bottom line: no strip of bare background under it, no row cut off below the window.
        const engine::Size size = levelScrollView->getSize();
        const float height = std::max(size.height + s, 150.f);
        levelScrollView->setSize(engine::Size(size.width, height));
        levelScrollView->setPositionY(levelScrollView->getPositionY() + size.height - height);
    }

    const int w = currentWorld();
    handleScrollView(board::kLevelsPerWorld * (w - 1), board::kLevelsPerWorld * w);

    if (levelScrollView) {
        int r = VariableBank::sharedBank()->getMaxLevel() - board::kLevelsPerWorld * (w - 1) - 1;
        r = r / 4 * 4; // whole rows of four, rounded toward zero
        const float percent = std::clamp(r * 100.f / board::kLevelsPerWorld, 0.f, 90.f);
        levelScrollView->jumpToPercentVertical(percent);
    }
}

void LevelSelectLayer::handleScrollView(int first, int last) {
    if (!levelScrollView) return;
    VariableBank* bank = VariableBank::sharedBank();
    const int w = currentWorld();
    int previousStars = 0;
    for (int i = first; i < last; ++i) {
        const int n = i + 1, k = i - board::kLevelsPerWorld * (w - 1);
        auto* slot = dynamic_cast<engine::ui::Widget*>(levelScrollView->getChildByTag(k + 1));
        if (!slot) {
            engine::log("%s: no slot tagged %d in svLevels", layout_.file().c_str(), k + 1);
            continue;
        }
        engine::ui::Button* button = engine::ui::Button::create();
        button->loadTextureNormal("btnbkground.png", engine::ui::TextureSource::Frame);
        button->setTag(n - 1 + kButtonTagBase);
        button->setName("btnCell" + std::to_string(k + 1)); // found by name in scripted runs and tests
        button->setPosition(Point(0, 0));
        button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { LevelCallback(sender, type); });
        slot->addChild(button);

        // Every tile shows its number; a locked one greyed, with a small lock in its corner (a
        // coin lock also names its price where a played level shows its best score).
        const bool coinLocked = k != 0 && k % 10 == 0;
        const bool locked = coinLocked || (k != 0 && previousStars < 1);
        engine::ui::ImageView* marker = engine::ui::ImageView::create();
        marker->setPosition(Point(0, 26));
        marker->loadTexture("icoLevel.png", engine::ui::TextureSource::Frame);
        if (locked) marker->setColor(kLockedTint);
        slot->addChild(marker);
        engine::ui::LabelAtlas* number = engine::ui::LabelAtlas::create();
        number->setProperty(std::to_string(k + 1), "number_level.png", 40, 44, ".");
        number->setPosition(Point(0, 26));
        number->setScale(0.6f);
        if (locked) number->setColor(kLockedTint);
        slot->addChild(number);
        if (locked) {
            engine::ui::ImageView* lock = engine::ui::ImageView::create();
            lock->loadTexture(coinLocked ? "icoCoinLock.png" : "icoLock.png", engine::ui::TextureSource::Frame);
            lock->setScale(kCornerLockScale);
            lock->setPosition(kCornerLockAt);
            slot->addChild(lock);
        }

        const int best = bank->getBestScoreInLevel(n);
        if (coinLocked && bank->getBestStarsInLevel(n) <= 0) {
            engine::ui::ImageView* coin = engine::ui::ImageView::create();
            coin->loadTexture("icoPrice.png", engine::ui::TextureSource::Frame);
            coin->setPosition(Point(-24, -56));
            slot->addChild(coin);
            engine::ui::LabelBMFont* price = engine::ui::LabelBMFont::create();
            price->setFntFile("score.fnt");
            price->setText(std::to_string(kCoinGateCharge)); // what a start costs
            price->setPosition(Point(10, -56));
            price->setScale(0.6f);
            slot->addChild(price);
        } else if (best > 0) {
            engine::ui::LabelBMFont* score = engine::ui::LabelBMFont::create();
            score->setFntFile("score.fnt");
            score->setText(std::to_string(best));
            score->setPosition(Point(0, -56));
            score->setScale(0.6f);
            slot->addChild(score);
        }

        const int stars = std::clamp(bank->getBestStarsInLevel(n), 0, 3);
        const Point starAt[3] = {{-38, -17}, {0, -17}, {38, -17}};
        for (const Point& at : starAt) {
            engine::ui::ImageView* none = engine::ui::ImageView::create();
            none->loadTexture("starNone.png", engine::ui::TextureSource::Frame);
            none->setPosition(at);
            slot->addChild(none);
        }
        for (int b = 0; b < stars; ++b) {
            engine::ui::ImageView* on = engine::ui::ImageView::create();
            on->loadTexture("starOn.png", engine::ui::TextureSource::Frame);
            on->setPosition(starAt[b]);
            slot->addChild(on);
        }
        previousStars = bank->getBestStarsInLevel(n);
    }
}

void LevelSelectLayer::showBalance() { showBalance(VariableBank::sharedBank()->getCoins()); }

void LevelSelectLayer::showBalance(int coins) {
    if (coinCounter) coinCounter->setStringValue("/" + std::to_string(coins));
}

void LevelSelectLayer::LevelCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || paying_) return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int n = button->getTag() - (kButtonTagBase - 1);
    VariableCell::sharedBank()->setLevel(n);
    VariableBank* bank = VariableBank::sharedBank();
    if (n != 1 && bank->getBestStarsInLevel(n - 1) <= 0) {
        BriagePlatform::playSoundEffect("nocoins", false, false);
        return;
    }
    const int inWorld = n - board::kLevelsPerWorld * (currentWorld() - 1);
    if (inWorld > 1 && (n - 1) % 10 == 0 && bank->getIsPlayingStage() != n) {
        if (bank->getCoins() < kCoinGateBalance) {
            BriagePlatform::playSoundEffect("nocoins", false, false);
            return;
        }
        flyCoins(button);
        return;
    }
    layers::playClick(sender);
    StartGame();
}

void LevelSelectLayer::flyCoins(engine::ui::Widget* button) {
    // The coins only show the price: the start is charged (and saved) when the last one lands
    // and the game opens, so whatever happens during the flight (the app sent to the background
    // and its profile read again, or stopped there) a start is paid exactly once, and a start
    // that does not happen is not paid. The counter follows the coins: ten leave it, the last
    // one's coins come back. The screen takes no touch and no Back key meanwhile.
    shownBalance_ = VariableBank::sharedBank()->getCoins();
    paying_ = true;
    if (layout_.group()) layout_.group()->setTouchEnabled(false);
    const Point a = coinCounter ? coinCounter->getWorldPosition() : Point(getContentSize().width - 100, getContentSize().height - 50);
    const Point b = button->getWorldPosition() + Point(0, 15);
    const Point middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    for (int i = 0; i < kFlyingCoins; ++i) {
        CoinSprite* coin = CoinSprite::create();
        coin->setPosition(a);
        coin->setVisible(false);
        addChild(coin, 2);
        const int rise = static_cast<int>(layers::looksRandom(30, 100)) / 5;
        engine::BezierConfig path{b, a, Point(middle.x, middle.y + rise)};
        auto* created = engine::CallFuncN::create([this](engine::Node* node) { coinCreated(node); });
        if (i < kFlyingCoins - 1) {
            coin->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f * i), created, engine::BezierTo::create(0.4f, path)}));
        } else {
            coin->runAction(engine::Sequence::create({engine::DelayTime::create(1.8f), created, engine::BezierTo::create(0.4f, path),
                                                      engine::DelayTime::create(0.2f),
                                                      engine::CallFuncN::create([this](engine::Node* node) { coinReached(node); })}));
        }
    }
}

void LevelSelectLayer::coinCreated(engine::Node* node) {
    node->setVisible(true);
    if (auto* coin = dynamic_cast<CoinSprite*>(node)) coin->setCoins(kCoinGateBalance / kFlyingCoins);
    shownBalance_ -= kCoinGateBalance / kFlyingCoins;
    showBalance(shownBalance_);
    BriagePlatform::playSoundEffect("coins", false, false);
}

void LevelSelectLayer::coinReached(engine::Node* node) {
    // The last coin lands and gives its coins back: the start is charged and the game opens.
    // The game screen shows the balance it is built with, so the charge comes first; a balance
    // the flight can no longer cover (read again from the files meanwhile) or a game screen
    // that cannot be built gives the screen back as it was, nothing paid.
    node->removeFromParent();
    VariableBank* bank = VariableBank::sharedBank();
    bool started = false;
    if (CoinPurse::spend(*bank, kCoinGateCharge)) {
        started = StartGame();
        if (started)
            bank->saveInfoToFile();
        else
            CoinPurse::earn(*bank, kCoinGateCharge);
    }
    showBalance();
    if (started) return;
    BriagePlatform::playSoundEffect("nocoins", false, false);
    paying_ = false;
    if (layout_.group()) layout_.group()->setTouchEnabled(true);
}

bool LevelSelectLayer::StartGame() {
    engine::Scene* game = GamePlayLayer::scene();
    if (game) engine::Director::getInstance()->replaceScene(game);
    return game != nullptr;
}

void LevelSelectLayer::onEnter() {
    LayerColor::onEnter();
    setKeypadEnabled(true);
}

void LevelSelectLayer::MenuCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type) || paying_) return;
    // The Back key passes a null sender, so leaving that way makes no click.
    layers::playClick(sender);
    if (engine::Scene* worlds = SceneSelectLayer::scene()) engine::Director::getInstance()->replaceScene(worlds);
}

void LevelSelectLayer::keyBackClicked() { MenuCallback(nullptr, TouchEventType::Ended); }
