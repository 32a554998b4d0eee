/*
 * Builds the world screen and guards the way into each world. init() only loads the sheets and
 * starts a one-shot timer; InitScreen() then loads the layout, counts the won levels into
 * totalFinished and flies the five cards in. That running total tints the locked cards during the
 * loop, and enterWorld() compares against it afterwards. A world that opens is stored in
 * VariableCell before the level screen replaces this one, while a locked one brings up a short
 * note.
 */
#include "Layers/SceneSelectLayer.h"

#include <algorithm>
#include <string>

#include "Board/BoardGeometry.h"
#include "BriagePlatform.h"
#include "Common/LocalizedString.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Layers/LevelSelectLayer.h"
#include "Layers/MainMenu.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"

using engine::Point;
using engine::ui::TouchEventType;

namespace {

// Indexed by world - 1; used for the titles and for the name inside the locked message.
const char* const kWorldNameKeys[5] = {"BlueWhirlpool", "PurpleStorm", "GreenRock", "GoldenSands", "MagicSky"};

// Builds widget names from a stem and a world, for example "btnLevel" and 3 give "btnLevel3".
std::string numbered(const char* name, int world) { return name + std::to_string(world); }

constexpr float kCaptionGap = 10;                  // between "Cleared" and its percentage
const engine::Color3B kLockedTint(110, 112, 130);  // a world that cannot be played yet
constexpr int kTagLockedMessage = 30;              // the note that says why a world is shut
constexpr float kMessageSeconds = 2.0f;

// Greys a locked world's card and everything written on it.
void showLocked(engine::Node* card, bool locked) {
    if (!locked) return;
    card->setColor(kLockedTint);
    for (engine::Node* child : card->getChildren()) child->setColor(kLockedTint);
}

} // namespace

engine::Scene* SceneSelectLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    SceneSelectLayer* layer = SceneSelectLayer::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, SceneTags::kZScreenLayer, SceneTags::kTagSceneSelectLayer);
    return scene;
}

SceneSelectLayer* SceneSelectLayer::create() {
    auto* layer = new SceneSelectLayer();
    return engine::finishCreate(layer, layer->init());
}

bool SceneSelectLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), 0, 0)) return false;
    // The layer was created with zero size, so it is given the visible area here.
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    sheets_.load({{"bglarge", true},
                  {"levelselect", true},
                  {layers::languageSheet("levelselect"), true},
                  {"menulayerbgother", false}});
    sheets_.purgeOnRelease(true);
    // Until this fires there are no widgets and totalFinished is 0; code that uses the layout has
    // to wait for it.
    scheduleOnce("InitScreen", [this](float dt) { InitScreen(dt); }, 0.1f);
    return true;
}

void SceneSelectLayer::InitScreen(float) {
    layout_.load(this, "worldlayer.ExportJson", false);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Height beyond the 960 layout becomes the panel's bottom offset, less 50 once it exceeds 50.
    // A height of 1136 gives 176 and then 126, while 1000 gives 40 and keeps it.
    float d = visible.height - 960;
    if (d > 50) d -= 50;
    if (auto* panel = layout_.find<engine::ui::Panel>("pLayer")) {
        panel->setAnchorPoint(Point(0.5f, 0));
        panel->setPosition(Point(visible.width / 2, d));
    }
    layers::coverVisibleArea(layout_.find<engine::ui::ImageView>("imgBg"));
    layout_.bind(this, {{"btnBack", &SceneSelectLayer::MenuCallback}, {"btnGamecenter", &SceneSelectLayer::GamecenterCallback}});
    // Cleared before the count, because the loop below only adds to it.
    totalFinished = 0;

    using Handler = void (SceneSelectLayer::*)(engine::Ref*, TouchEventType);
    const Handler handlers[5] = {&SceneSelectLayer::Scene1Callback, &SceneSelectLayer::Scene2Callback,
                                 &SceneSelectLayer::Scene3Callback, &SceneSelectLayer::Scene4Callback,
                                 &SceneSelectLayer::Scene5Callback};
    const bool tall = visible.height == 1136;
    float progressValueX = 0;
    VariableBank* bank = VariableBank::sharedBank();
    // The worlds must be taken in ascending order: at the top of pass w, totalFinished holds the
    // wins of the worlds before w, which the badge test relies on.
    for (int w = 1; w <= 5; ++w) {
        // An earlier world fully won: this world's badge shows it can be played.
        if (w >= 2 && totalFinished == 80.f * (w - 1))
            if (auto* icon = layout_.find<engine::ui::ImageView>(numbered("icoLevel", w)))
                icon->loadTexture("btnPlayWorld.png", engine::ui::TextureSource::Frame);

        int finished = 0, threeStars = 0;
        // Counting stops at the first level without stars, so wins beyond a gap are ignored:
        // twenty wins, a gap and five more count as 20. The three-star count stops at the same
        // place.
        for (int n = board::firstLevelOfWorld(w); n < board::firstLevelOfWorld(w + 1); ++n) {
            const int stars = bank->getBestStarsInLevel(n);
            if (stars <= 0) break;
            ++finished;
            totalFinished += 1;
            if (stars == 3) ++threeStars;
        }

        const std::string buttonName = numbered("btnLevel", w);
        layout_.bind(this, {{buttonName.c_str(), handlers[w - 1]}});
        if (auto* button = layout_.find<engine::ui::Button>(buttonName)) {
            // The layout position is kept as the target, and the button starts 640 to one side of
            // it: odd worlds from the left, even ones from the right.
            Point end = button->getPosition();
            // At a height of exactly 1136 the cards are spread downwards, world 1 by 20 and world
            // 5 by 60.
            if (tall) end.y -= 10.f + 10.f * w;
            const float side = (w % 2 == 1) ? -640.f : 640.f;
            button->setPosition(Point(end.x + side, end.y));
            engine::ActionInterval* fly = engine::MoveTo::create(1, end);
            // The cast gives both branches of the conditional a common pointer type, as the two
            // easings are different classes.
            button->runAction(w == 1 ? static_cast<engine::ActionInterval*>(engine::EaseInOut::create(fly, 3))
                                     : engine::EaseBackInOut::create(fly));
        }

        // The names are temporaries whose c_str() pointers last only until this statement ends, so
        // they must not be stored. The last two rows have no string key, as their numbers are set
        // just below.
        layout_.fillTexts({{numbered("worldTitle", w).c_str(), "FontName3", kWorldNameKeys[w - 1]},
                           {numbered("progress", w).c_str(), "FontName2", "FinishPercent"},
                           {numbered("progressValue", w).c_str(), "FontName3", nullptr},
                           {numbered("scoreValue", w).c_str(), "FontName3", nullptr}});
        // Integer division rounds down, so 100% appears only when the whole world is won: with 80
        // levels, 79 wins give 7900 / 80 = 98.
        layout_.setText(numbered("progressValue", w), std::to_string(finished * 100 / board::kLevelsPerWorld) + "%");
        layout_.setText(numbered("scoreValue", w), std::to_string(threeStars));
        auto* value = layout_.find<engine::ui::LabelBMFont>(numbered("progressValue", w));
        // World 1's caption sets the column for all five percentages, so they line up. The sum
        // takes the caption's position as its centre: at x 100 and 60 wide, its right edge is 130
        // and the values go to 140.
        if (w == 1) {
            if (auto* caption = layout_.find<engine::ui::LabelBMFont>("progress1"))
                progressValueX = caption->getPositionX() + caption->getContentSize().width * caption->getScaleX() / 2;
        }
        if (value) value->setPositionX(progressValueX + kCaptionGap);
        if (auto* card = layout_.find<engine::ui::Button>(buttonName)) showLocked(card, totalFinished < 80.f * (w - 1));
    }
}

void SceneSelectLayer::onEnter() {
    LayerColor::onEnter();
    // Lets the layer receive the Back key that keyBackClicked() handles.
    setKeypadEnabled(true);
}

void SceneSelectLayer::MenuCallback(engine::Ref* sender, TouchEventType type) {
    if (!layers::isTouchEnded(type)) return;
    layers::playClick(sender);
    // If the menu scene cannot be built, this screen simply stays.
    if (engine::Scene* menu = MainMenu::scene()) engine::Director::getInstance()->replaceScene(menu);
}

void SceneSelectLayer::GamecenterCallback(engine::Ref*, TouchEventType) {}

void SceneSelectLayer::enterWorld(int world, engine::Ref* sender) {
    // The bar is 80 wins for each world before this one: world 1 needs 0 and is always open, world
    // 3 needs 160.
    if (totalFinished < 80.f * (world - 1)) {
        BriagePlatform::playSoundEffect("nocoins", false, false);
        showLockedMessage(world);
        return;
    }
    layers::playClick(sender);
    // Set before the level scene is created, so that the chosen world is already in place while
    // that scene is built.
    VariableCell::sharedBank()->setCurrentScene(world);
    if (engine::Scene* levels = LevelSelectLayer::scene()) engine::Director::getInstance()->replaceScene(levels);
}

void SceneSelectLayer::showLockedMessage(int world) {
    // Takes away a note still on show, so quick taps on locked worlds do not pile up plates.
    removeChildByTag(kTagLockedMessage);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("plate_message.png");
    if (!plate) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    plate->setPosition(Point(visible.width / 2, visible.height / 2));
    addChild(plate, 5, kTagLockedMessage);
    // "… %s …" names the first earlier world that still has a level to win.
    VariableBank* bank = VariableBank::sharedBank();
    // Tests one level per world, number 80 for world 1 and 160 for world 2, and goes no further
    // than world - 1. For world 4 with level 80 won and 160 not, it stops at 2.
    int unfinished = 1;
    while (unfinished < world - 1 && bank->getBestStarsInLevel(80 * unfinished) > 0) ++unfinished;
    std::string text = LocalizedString("WorldLocked", nullptr);
    const std::size_t slot = text.find("%s");
    // The index is safe from running over, as unfinished stays between 1 and world - 1. A
    // translation without "%s" is shown as it is.
    if (slot != std::string::npos) text.replace(slot, 2, LocalizedString(kWorldNameKeys[unfinished - 1], nullptr));
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, LocalizedString("FontName", nullptr))) {
        const engine::Size room = plate->getContentSize();
        const engine::Size size = label->getContentSize();
        // Shrinks the text to leave 20 free at each side and 12 above and below, but never
        // enlarges it. On a plate 400 wide, a label of 480 gets 360 / 480 = 0.75. The lower bound
        // of 1 prevents a division by zero for an empty label.
        const float scale = std::min({1.0f, (room.width - 40) / std::max(size.width, 1.0f), (room.height - 24) / std::max(size.height, 1.0f)});
        label->setScale(scale);
        label->setAnchorPoint(Point(0.5f, 0.5f));
        label->setPosition(Point(room.width / 2, room.height / 2));
        plate->addChild(label);
    }
    // The plate removes itself after the wait and the fade, taking its label with it, so nobody
    // has to keep a pointer to it.
    plate->runAction(engine::Sequence::create({engine::DelayTime::create(kMessageSeconds), engine::FadeOut::create(0.3f),
                                               engine::RemoveSelf::create()}));
}

// A bound handler receives no world number, so each button has its own handler that supplies it.
void SceneSelectLayer::Scene1Callback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) enterWorld(1, sender);
}
void SceneSelectLayer::Scene2Callback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) enterWorld(2, sender);
}
void SceneSelectLayer::Scene3Callback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) enterWorld(3, sender);
}
void SceneSelectLayer::Scene4Callback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) enterWorld(4, sender);
}
void SceneSelectLayer::Scene5Callback(engine::Ref* sender, TouchEventType type) {
    if (layers::isTouchEnded(type)) enterWorld(5, sender);
}

// Takes the same way out as the back button, with a null sender.
void SceneSelectLayer::keyBackClicked() { MenuCallback(nullptr, TouchEventType::Ended); }
