/*
 * Builds the hub screen and leads from it to the game modes and dialogs. init() loads the layout,
 * centres its panel, binds the buttons, then sets the title drifting and schedules the rising
 * particles. The button handlers act on a finished touch: they either replace the scene or lay a
 * dialog over the running one, looking up its tag first so that it isn't opened twice. The Back
 * key closes such a dialog through backRoutes(), or asks about quitting when none is open. The
 * title code depends on the final button positions, so it runs after the panel is placed.
 */
#include "Layers/MainMenu.h"

#include <algorithm>

#include "BriagePlatform.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/ContinueLayer.h"
#include "Layers/QuitLayer.h"
#include "Layers/HelpLayer.h"
#include "Layers/LinkNoticeLayer.h"
#include "Layers/RateLayer.h"
#include "Layers/SceneSelectLayer.h"
#include "Layers/SettingLayer.h"
#include "Layers/SpinLayer.h"
#include "Recommend/RecommendIcon.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionPath.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/PointArray.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using engine::Point;
using engine::ui::TouchEventType;

namespace {

// u = 2r - 1, r uniform in [0, 1).
float unitNoise() { return 2 * layers::looksRandom(0, 1) - 1; }

// How far the title's bubbles stay above the menu's highest button, and how far a Chinese title
// character's bubble drifts (it carries its character, so the three stay apart and in order).
constexpr float kClearOfButtons = 10;
constexpr float kCharacterBubbleDrift = 24;
constexpr int kBehindButtons = -1; // the backdrop's z in the menu's panel: drawn after it, before the buttons

// Starts `node` on a closed cardinal-spline drift through `count` random points around where it
// is, none below `lowest`, then the first again, repeated for ever. With tension 1 the path
// never leaves the box of its points. The node is drawn at whole pixels: a frame redraws it only
// once it has drifted by one.
void startClosedDrift(engine::Node* node, float ax, float ay, int count, float duration, float lowest = -1e9f) {
    // Callers may pass the result of a failed sprite creation straight in; nothing is started
    // then.
    if (!node) return;
    const Point at = node->getPosition();
    engine::PointArray* points = engine::PointArray::create();
    Point first;
    for (int i = 0; i < count; ++i) {
        // One draw after the other: a constructor's arguments have no order of their own, and
        // compilers differ (GCC's right-to-left order, y first, is kept).
        const float dy = unitNoise() * ay;
        const float dx = unitNoise() * ax;
        // The floor applies to each point and not to the path. With at.y 700, ay 50 and lowest
        // 690, a noise of -0.8 gives 660, which is raised to 690.
        const Point p(at.x + dx, std::max(lowest, at.y + dy));
        if (i == 0) first = p;
        points->addControlPoint(p);
    }
    // Ending on the first point closes the loop; without it the node would jump at each repeat.
    points->addControlPoint(first);
    node->setDrawnAtWholePixels(true);
    node->runAction(engine::RepeatForever::create(engine::CardinalSplineTo::create(duration, points, 1)));
}

} // namespace

engine::Scene* MainMenu::scene() {
    engine::Scene* scene = engine::Scene::create();
    MainMenu* menu = MainMenu::create();
    if (!scene || !menu) return nullptr;
    scene->addChild(menu, SceneTags::kZScreenLayer, SceneTags::kTagMainMenu);
    return scene;
}

MainMenu* MainMenu::create() {
    auto* layer = new MainMenu();
    return engine::finishCreate(layer, layer->init());
}

bool MainMenu::init() {
    if (!Layer::init()) return false;
    sheets_.load({{"menulayer", true}, {layers::languageSheet("menulayer"), true}, {"menulayerbgother", false}});
    sheets_.purgeOnRelease(true);
    // A failed load doesn't end the set-up, so the widgets used directly below are tested for null
    // first.
    layout_.load(this, "menulayer.ExportJson", false);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::Widget* content = layout_.find<engine::ui::Panel>("plContent");
    if (content) {
        // With its anchor in the middle, the panel sits centred in a window of any size. The
        // corner computed for the spin button relies on this.
        content->setAnchorPoint(Point(0.5f, 0.5f));
        content->setPosition(Point(visible.width / 2, visible.height / 2));
    }
    layers::coverVisibleArea(layout_.find<engine::ui::ImageView>("imgBg"));
    layout_.bind(this, {{"btnSpin", &MainMenu::menuSpinCallback},
                        {"btnStage", &MainMenu::menuLevelCallback},
                        {"btnEndless", &MainMenu::menuEndlessCallback},
                        {"btnScore", &MainMenu::menuGameCenterCallback},
                        {"btnSetting", &MainMenu::menuSettingCallback},
                        {"btnRate", &MainMenu::menuRateCallback}});
    if (auto* spin = layout_.find<engine::ui::Button>("btnSpin")) {
        const engine::Size panel = content ? content->getContentSize() : engine::Size();
        // This is the upper right corner of the centred panel: a 640 x 1136 window with a 640 x
        // 960 panel gives (640, 1048).
        spin->setPosition(Point(visible.width / 2 + panel.width / 2, visible.height / 2 + panel.height / 2));
        // 1080 degrees in 20 seconds are three full turns, so each repeat starts at the angle
        // where the last one ended.
        spin->runAction(engine::RepeatForever::create(engine::RotateBy::create(20, 1080)));
    }
    for (const char* hidden : {"btnWeixin", "btnStore", "btnScore"})
        if (auto* button = layout_.find<engine::ui::Button>(hidden)) button->setVisible(false);
    // The score button is hidden but still gives the row's height. The other two stand at 170 and
    // 470, each 150 from x = 320, which closes the gap it leaves.
    if (auto* score = layout_.find<engine::ui::Button>("btnScore")) {
        const float y = score->getPositionY();
        if (auto* setting = layout_.find<engine::ui::Button>("btnSetting")) setting->setPosition(Point(170, y));
        if (auto* rate = layout_.find<engine::ui::Button>("btnRate")) rate->setPosition(Point(470, y));
    }

    // Must follow the centring of the panel, because it reads the stage button's place in the
    // world to find how low the bubbles may drift.
    decorateTitle();
    RecommendIcon::shared()->setDisplay(true, this); // the promoted app's icon, top left
    schedule("playPaopao", [this](float dt) { playPaopao(dt); }, 2.0f);
    BriagePlatform::sendScreenGoogleAnalytics("MainMenuView");
    return true;
}

// Places the title for the window's height and starts its drift. A Chinese session gets separate
// characters in bubbles and a cloud in place of the logo; other sessions keep the logo and get
// three free bubbles over it.
void MainMenu::decorateTitle() {
    engine::ui::Widget* logo = layout_.find<engine::ui::ImageView>("logo");
    if (!logo) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    // Taller than 960: the title moves up 100. On windows taller than 1136 the buttons, which
    // stay centred, move up further than that, so the title keeps its distance above them.
    const float t = (visible.height > 960 ? 100.f : 0.f) + std::max(0.f, (visible.height - 1136) / 2);
    // Both are read before the logo is moved, and the logo serves as the reference point even when
    // it is hidden. The shift t is 0 at a height of 960, 100 at 1136 and 100 + 132 = 232 at 1400.
    const float lx = logo->getPositionX(), ly = logo->getPositionY();
    // The bubbles drift over the title, never down onto the buttons under it.
    lowestBubbleY_ = -1e9f;
    if (auto* stage = layout_.find<engine::ui::Button>("btnStage")) {
        const engine::Rect button = stage->getWorldRect();
        const engine::SpriteFrame* bubble = engine::SpriteFrameCache::getInstance().spriteFrameByName("titlePaopao.png");
        const float half = bubble ? bubble->getOriginalSize().height / 2 : 0;
        // The drift moves a bubble's centre, so half its height is added to keep its lower edge
        // clear. A button from 500 to 600 and a bubble 80 high give 600 + 10 + 40 = 650.
        lowestBubbleY_ = button.origin.y + button.size.height + kClearOfButtons + half;
    }
    auto add = [this](const char* frame, Point at) {
        // A missing frame gives null, which the drift functions accept, so the title just lacks
        // that piece.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (sprite) {
            sprite->setPosition(at);
            addChild(sprite);
        }
        return sprite;
    };
    if (layers::isChineseSession()) {
        logo->setVisible(false);
        const Point first(w / 2 - 170, ly + 80 + t), second(w / 2, ly + 120 + t), last(w / 2 + 150, ly + 80 + t);
        // Each character rides in its bubble: a child at the bubble's centre.
        auto pair = [this, &add](const char* frame, Point at) {
            engine::Sprite* bubble = add("titlePaopao.png", at);
            engine::Sprite* character = engine::Sprite::createWithSpriteFrameName(frame);
            if (bubble && character) {
                // A child's position counts from its parent's lower left corner, so half the
                // content size is the centre.
                const engine::Size room = bubble->getContentSize();
                character->setPosition(Point(room.width / 2, room.height / 2));
                bubble->addChild(character, -1);
            }
            shakeMe(character, bubble);
        };
        pair("logo.png", first);
        pair("logo.png", second);
        // The cloud starts 100 below the middle character and stays within 2 across and 5 up or
        // down. One round takes between 1 and 5 seconds.
        if (engine::Sprite* cloud = add("titleCloud.png", Point(second.x, ly + 20 + t)))
            startClosedDrift(cloud, 2, 5, 4, 3 + 2 * unitNoise());
        pair("title2.png", last);
    } else {
        logo->setPositionY(ly + t);
        // The outer bubbles drift 60 sideways and the middle one 100, so their centres keep to lx
        // - 260 … lx - 140, lx - 100 … lx + 100 and lx + 140 … lx + 260 and never change order.
        shakePaopao(add("titlePaopao.png", Point(lx - 200, ly + t)), 60, 50);
        shakePaopao(add("titlePaopao.png", Point(lx, ly + t)), 100, 60);
        shakePaopao(add("titlePaopao.png", Point(lx + 200, ly + t)), 60, 50);
    }
}

void MainMenu::shakePaopao(engine::Node* sprite, float ax, float ay) {
    // Nine random points and a round of 8 to 12 seconds, drawn anew for each bubble, keep the
    // bubbles from moving in step.
    startClosedDrift(sprite, ax, ay, 9, 10 + 2 * unitNoise(), lowestBubbleY_);
}

void MainMenu::shakeMe(engine::Node* title, engine::Node* bubble) {
    // The title piece is a child of the bubble, so its drift of 6 adds to the bubble's 24, at most
    // 30 on each axis. It gets no floor, since lowestBubbleY_ is measured in the layer and not in
    // the bubble.
    startClosedDrift(title, 6, 6, 7, 6 + 2 * unitNoise());
    shakePaopao(bubble, kCharacterBubbleDrift, kCharacterBubbleDrift);
}

void MainMenu::playPaopao(float) {
    engine::ParticleSystem* bubbles = engine::ParticleSystem::create("paopao.plist");
    if (!bubbles) return;
    bubbles->setPositionType(engine::ParticlePositionType::Free);
    // Starts 50 below the layer's lower edge, so the bubbles come into view from underneath.
    bubbles->setPosition(Point(layers::looksRandom(200, 400), -50));
    // A new system is made on every call; without this the finished ones would pile up for as long
    // as the menu is open.
    bubbles->setAutoRemoveOnFinish(true);
    // They rise over the backdrop and behind the buttons, which share its panel.
    if (engine::ui::Widget* content = layout_.find<engine::ui::Panel>("plContent")) {
        // The position was chosen in the layer's space and must be turned into the panel's. An
        // unscaled panel 960 high, centred in a window of 1136, starts at y = 88, so -50 becomes
        // -138.
        bubbles->setPosition(content->convertToNodeSpace(convertToWorldSpace(bubbles->getPosition())));
        content->addChild(bubbles, kBehindButtons);
        return;
    }
    // Without the panel the layer itself takes the particles, at the position already set.
    addChild(bubbles, 1);
}

void MainMenu::onEnter() {
    Layer::onEnter();
    setKeypadEnabled(true);
}

void MainMenu::menuSpinCallback(engine::Ref*, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    // Tested before the sound, so a further tap with the wheel open is silent; the settings and
    // rate buttons click first.
    if (layers::runningSceneChild(SceneTags::kTagSpinLayer)) return; // the wheel is open already
    BriagePlatform::playSoundEffect("button_click", false, false);
    layers::addToRunningScene(SpinLayer::create(), SceneTags::kZDialog, SceneTags::kTagSpinLayer);
}

void MainMenu::menuLevelCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    VariableCell::sharedBank()->setCurrentGameMode(GameModeStage);
    // Undoes the setDisplay() of init() before this menu is replaced.
    RecommendIcon::shared()->removeDisplay(this);
    if (engine::Scene* next = SceneSelectLayer::scene()) engine::Director::getInstance()->replaceScene(next);
}

void MainMenu::menuEndlessCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    VariableCell::sharedBank()->setCurrentGameMode(GameModeEndless);
    // With a game still in progress, the continue dialog opens over the menu. The menu isn't left,
    // so the promoted icon stays.
    if (VariableBank::sharedBank()->getIsPlayingGame()) {
        if (!layers::runningSceneChild(SceneTags::kTagContinueLayer))
            layers::addToRunningScene(ContinueLayer::create(), SceneTags::kZDialog, SceneTags::kTagContinueLayer);
        return;
    }
    RecommendIcon::shared()->removeDisplay(this);
    if (engine::Scene* game = GamePlayLayer::scene()) engine::Director::getInstance()->replaceScene(game);
}

// Does nothing on purpose of the layout: init() binds it to the score button and then hides that
// button.
void MainMenu::menuGameCenterCallback(engine::Ref*, TouchEventType) {}

void MainMenu::menuSettingCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    if (layers::runningSceneChild(SceneTags::kTagSettingLayer)) return;
    layers::addToRunningScene(SettingLayer::create(), SceneTags::kZDialog, SceneTags::kTagSettingLayer);
}

void MainMenu::menuRateCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // A player marked as rated goes straight to the platform's rating call; others get the dialog
    // first.
    if (VariableBank::sharedBank()->getIsRated()) {
        BriagePlatform::rateUs();
        return;
    }
    if (layers::runningSceneChild(SceneTags::kTagRateLayer)) return;
    layers::addToRunningScene(RateLayer::create(RatingEnterTypeMenu), SceneTags::kZDialog, SceneTags::kTagRateLayer);
}

// The first two launches never prompt. After that a Chinese session is asked on odd launches: 3, 5
// and 7, but not 4 or 6.
void MainMenu::handleRatePopup() {
    VariableBank* bank = VariableBank::sharedBank();
    if (bank->getIsRated() || bank->getLaunchTimes() <= 2) return;
    if (layers::isChineseSession()) {
        if (bank->getLaunchTimes() % 2 == 1) scheduleOnce("showRating", [this](float dt) { showRating(dt); }, 0.5f);
    } else {
        // The flag also changes the rate button: from here on menuRateCallback() calls rateUs()
        // without the dialog.
        bank->setIsRated(true); // other languages never prompt on their own; not saved here
    }
}

void MainMenu::showRating(float) {
    // Looked up again because the player may have opened the dialog by its button during the half
    // second of delay.
    if (layers::runningSceneChild(SceneTags::kTagRateLayer)) return;
    layers::addToRunningScene(RateLayer::create(RatingEnterTypeLaunch), SceneTags::kZDialog, SceneTags::kTagRateLayer);
}

std::vector<layers::BackRoute> MainMenu::backRoutes() {
    using engine::ui::TouchEventType;
    // The order decides which dialog closes when several are open; a link notice goes first and
    // the quit question last. The null sender and Ended stand for a finished touch, which the
    // handlers wait for. Each cast relies on its tag being used for that class alone.
    return {
        {SceneTags::kTagLinkNoticeLayer,
         [](engine::Node* d) { static_cast<LinkNoticeLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagRateLayer,
         [](engine::Node* d) { static_cast<RateLayer*>(d)->RateWaitCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagHelpLayer,
         [](engine::Node* d) { static_cast<HelpLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagSettingLayer,
         [](engine::Node* d) { static_cast<SettingLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        {SceneTags::kTagContinueLayer, [](engine::Node* dialog) { dialog->removeFromParent(); }},
        {SceneTags::kTagSpinLayer,
         [](engine::Node* d) { static_cast<SpinLayer*>(d)->CloseCallback(nullptr, TouchEventType::Ended); }},
        // Back a second time while the quit question is open: the player does mean it.
        {SceneTags::kTagQuitLayer,
         [](engine::Node* d) { static_cast<QuitLayer*>(d)->QuitCallback(nullptr, TouchEventType::Ended); }},
    };
}

void MainMenu::keyBackClicked() {
    // Dialogs are added to the scene, beside the menu and not under it, so the search starts at
    // the parent. The quit question opens only when no route was taken.
    if (!layers::routeBack(getParent(), backRoutes()))
        layers::addToRunningScene(QuitLayer::create(), SceneTags::kZDialog, SceneTags::kTagQuitLayer);
}
