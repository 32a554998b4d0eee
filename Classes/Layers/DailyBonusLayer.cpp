/*
 * Shows the week of login rewards and pays the current day's. Set-up passes the profile's dates
 * and streak through DailyBonusRules::visit, writes a new day back at once and then draws the
 * boxes from the stored values, so that step must come before the boxes. A tap goes through the
 * box's handler to claim, which pays, records the day and starts the closing animation; the close
 * button starts the same animation without paying. The animation ends by popping the scene, so the
 * scene has to be pushed over another one.
 */
#include "Layers/DailyBonusLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BriagePlatform.h"
#include "Common/LocalizedString.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Layers/CoinPurse.h"
#include "Layers/DailyBonusRules.h"
#include "Layers/DialogLinks.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"
#include "engine/UserDefault.h"

namespace {
// Side of one tile of the closing animation; a visible area of 640 x 960 gives 13 x 20 tiles, the
// counts being rounded up.
constexpr float kTileSide = 50;
constexpr float kCaptionMargin = 8;  // room a caption keeps from each end and edge of its tab
constexpr float kTabRise = 6;        // the tab's centre below the box's top edge
constexpr float kRewardRise = 12;    // the reward picture's centre above the box's centre
constexpr float kTickOffsetX = 30;   // the tick badge on a taken box, from the box's centre
constexpr float kTickOffsetY = 2;
constexpr unsigned char kTakenOpacity = 130;
const engine::Color3B kMissedTint(150, 150, 160); // the corner tag of a day whose reward was missed

// Which days 1 … 6 of the current streak had their reward taken, one bit a day, kept with the
// user defaults: a day closed without claiming shows as missed rather than taken. Saves from
// before this was kept have no entry; their past days count as taken.
const char* const kTakenDaysKey = DailyBonusLayer::kTakenDaysKey;
// Stands for "no entry". As a bit mask -1 would have every day set, so callers compare with it
// before testing or adding bits; real masks are 0 or more.
constexpr int kTakenUnknown = -1;

int takenDays() { return engine::UserDefault::getInstance().getIntegerForKey(kTakenDaysKey, kTakenUnknown); }

// Flushed at once, because the mask lives apart from the profile and is not covered by
// saveInfoToFile.
void storeTakenDays(int days) {
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    defaults.setIntegerForKey(kTakenDaysKey, days);
    defaults.flush();
}

// Every day before `day` (1 … 7), as taken.
int daysBefore(int day) { return (1 << (std::clamp(day, 1, DailyBonusRules::kDays) - 1)) - 1; }
}

engine::Scene* DailyBonusLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (DailyBonusLayer* layer = create()) scene->addChild(layer, SceneTags::kZScreenLayer, SceneTags::kTagDailyBonusLayer);
    return scene;
}

DailyBonusLayer* DailyBonusLayer::create() {
    auto* layer = new DailyBonusLayer();
    return engine::finishCreate(layer, layer->init());
}

DailyBonusLayer::~DailyBonusLayer() { VariableBank::sharedBank()->saveInfoToFile(); }

bool DailyBonusLayer::init() {
    if (!DialogLinks::initShade(this)) return false;
    // The sheets have to be loaded before the first sprite below is created, since the sprites are
    // looked up by frame name.
    sheets_.load({{"dailybonus"}, {layers::languageSheet("other")}, {"menulayerbgother", false}});
    sheets_.purgeOnRelease(true);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("bg.png")) {
        bg->setAnchorPoint(engine::Point(0, 1));
        bg->setPosition(engine::Point(0, H));
        addChild(bg);
        layers::coverVisibleArea(bg);
    }
    // The window is required, unlike the background and title: the boxes and the close button are
    // placed from its centre and size.
    engine::Sprite* window = engine::Sprite::createWithSpriteFrameName("bg_window.png");
    if (!window) return false;
    window->setPosition(engine::Point(W / 2, H / 2 + 40));
    addChild(window);
    const engine::Point wp = window->getPosition();
    const engine::Size ws = window->getContentSize();
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("bg_title.png")) {
        title->setPosition(engine::Point(W / 2, H / 2 + ws.height / 2 - 10));
        addChild(title);
    }

    // Move the streak on from the day the bonus was last given; the new day is stored at once.
    VariableBank* bank = VariableBank::sharedBank();
    // A streak of 3 saved yesterday becomes 4 here; after a gap of two days it becomes 1. This has
    // to run before setDateSaved below, which overwrites the saved date that the rule compares
    // with today.
    const DailyBonusRules::Visit visit =
        DailyBonusRules::visit(bank->getDateToday(), bank->getDateSaved(), bank->getDateSavedNum(), bank->getDateClaimed());
    // Set before the boxes are built, because addBox asks isTodaysBox for the face and the state.
    // It is true only on a visit that also advances, so opening the screen again on the same day
    // pays nothing, even if the reward was left unclaimed.
    claimable_ = visit.claimable;
    // Storing today's date makes a second visit on the same day a plain viewing. The mask follows
    // the streak: streak 1 clears the bits of the previous run, while a save without an entry at
    // streak 4 gets daysBefore(4) = 7, the bits of days 1 to 3.
    if (visit.advanced) {
        bank->setDateSavedNum(visit.streak);
        bank->setDateSaved(bank->getDateToday());
        bank->saveInfoToFile();
        // A new streak starts with nothing taken; an old save's past days count as taken.
        if (visit.streak == 1) storeTakenDays(0);
        else if (takenDays() == kTakenUnknown) storeTakenDays(daysBefore(visit.streak));
    }

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    // Created just to measure a box; it is never added to the layer. The fixed size keeps the
    // layout usable when the frame is not found.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("btn_other.png");
    const engine::Size bs = probe ? probe->getContentSize() : engine::Size(124, 140);
    // Puts the top edge of the first row 110 below the window's top edge. The first box starts 18
    // in from the window's left edge; with boxes 124 wide the centres are 132 apart.
    const float rowOneY = wp.y + ws.height / 2 - bs.height / 2 - 110;
    float x = W / 2 - ws.width / 2 + bs.width / 2 + 18;
    for (int day = 1; day <= 4; ++day, x += bs.width + 8) addBox(day, menu_, engine::Point(x, rowOneY));
    const float rowTwoY = rowOneY - bs.height - 20;
    addBox(5, menu_, engine::Point(W / 2 - bs.width - 8, rowTwoY));
    addBox(6, menu_, engine::Point(W / 2, rowTwoY));
    addBox(7, menu_, engine::Point(W / 2 + bs.width + 8, rowTwoY));

    engine::Sprite* closeNormal = engine::Sprite::createWithSpriteFrameName("btnClose.png");
    engine::Sprite* closePressed = engine::Sprite::createWithSpriteFrameName("btnCloseOn.png");
    if (closeNormal) {
        engine::MenuItemSprite* close =
            engine::MenuItemSprite::create(closeNormal, closePressed, [this](engine::Ref* sender) { menuCloseCallback(sender); });
        close->setPosition(engine::Point(W / 2 + ws.width / 2 - 10, wp.y + ws.height / 2 - 10));
        menu_->addChild(close);
        closeItem_ = close;
    }
    // With the menu at the origin, its items share the layer's coordinates. addBox depends on
    // this: it puts the box in the menu but the pictures and labels on the layer, at z 1 above the
    // menu's 0.
    menu_->setPosition(engine::Point(0, 0));
    addChild(menu_, 0);
    return true;
}

int DailyBonusLayer::bonusStateOfDay(int day) const {
    return DailyBonusRules::stateOfDay(day, VariableBank::sharedBank()->getDateSavedNum());
}

// Box 7 answers for the whole rest of the streak, so at streak 9 it is today's box, while boxes 1
// to 6 need an exact match. Both addBox and claim ask here, so the highlighted box is the one that
// pays.
bool DailyBonusLayer::isTodaysBox(int day) const {
    if (!claimable_) return false;
    const int streak = VariableBank::sharedBank()->getDateSavedNum();
    return day == DailyBonusRules::kDays ? streak >= DailyBonusRules::kDays : streak == day;
}

// Needs `day` in 1 to 7, as it indexes the handler table and boxes_, and needs the streak,
// claimable_ and the taken mask already settled by init. Missing art leaves out its own part, but
// without the box face or the tag the rest of the box is skipped.
void DailyBonusLayer::addBox(int day, engine::Menu* menu, engine::Point at) {
    const bool today = isTodaysBox(day);
    const char* face = today ? "btn_today.png" : "btn_other.png";
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(face);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(face);
    if (!normal) return;
    using Handler = void (DailyBonusLayer::*)(engine::Ref*);
    static const Handler handlers[] = {&DailyBonusLayer::getDay1CoinsCallback, &DailyBonusLayer::getDay2CoinsCallback,
                                       &DailyBonusLayer::getDay3CoinsCallback, &DailyBonusLayer::getDay4CoinsCallback,
                                       &DailyBonusLayer::getDay5CoinsCallback, &DailyBonusLayer::getDay6CoinsCallback,
                                       &DailyBonusLayer::getDay7CoinsCallback};
    const Handler handler = handlers[day - 1];
    engine::MenuItemSprite* box = engine::MenuItemSprite::create(normal, selected, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    box->setPosition(at);
    menu->addChild(box);
    boxes_[static_cast<std::size_t>(day - 1)] = box;
    const engine::Size bs = normal->getContentSize();

    // The day's reward picture over the upper part of the box: it grows through the week.
    engine::Sprite* prize = engine::Sprite::createWithSpriteFrameName("reward_day" + std::to_string(day) + ".png");
    if (prize) {
        prize->setPosition(engine::Point(at.x, at.y + kRewardRise));
        addChild(prize, 1);
    }

    if (engine::LabelAtlas* reward = engine::LabelAtlas::create(std::to_string(DailyBonusRules::rewardForDay(day)), "number4.png", 30, 36, '.')) {
        reward->setAnchorPoint(engine::Point(0.5f, 0.5f));
        reward->setPosition(engine::Point(at.x, at.y - bs.height / 2 + 40));
        addChild(reward, 1);
    }

    // A day already received, or today's on a visit that pays nothing more, shows as received.
    int state = bonusStateOfDay(day);
    if (state == DailyBonusRules::DayToday && !claimable_) state = DailyBonusRules::DayReceived;
    // Box 7 is kept out: at streak 9 stateOfDay(7, 9) says received, yet the box still stands for
    // the current and later days, so it keeps the day tag and is neither dimmed nor ticked.
    const bool received = state == DailyBonusRules::DayReceived && day != DailyBonusRules::kDays;
    const int taken = takenDays();
    // With streak 3 already claimed and mask 5 (binary 101), days 1 and 3 have their bits and get
    // a tick, while day 2, whose bit is 2, shows as missed. Without an entry no day counts as
    // missed.
    const bool missed = received && taken != kTakenUnknown && !(taken & (1 << (day - 1)));
    engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName(received ? "tag_over.png" : "tag_days.png");
    // The caption below is fitted to the tag's size, so there is nothing to place it on without a
    // tag.
    if (!tag) return;
    const engine::Size ts = tag->getContentSize();
    const engine::Point tagAt(at.x, at.y + bs.height / 2 - kTabRise);
    tag->setPosition(tagAt);
    addChild(tag, 1);
    if (missed) tag->setColor(kMissedTint);
    // A past day's reward is dimmed; a taken one is ticked off.
    if (received) {
        if (prize) prize->setOpacity(kTakenOpacity);
    }
    if (received && !missed) {
        if (engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName("tag_tick.png")) {
            tick->setPosition(engine::Point(at.x + kTickOffsetX, at.y + kTickOffsetY));
            addChild(tick, 1);
        }
    }

    std::string caption;
    if (day == DailyBonusRules::kDays) {
        // Names the day the box stands for: 7 up to streak 7, then the streak itself, so streak 9
        // reads 9.
        const int streak = VariableBank::sharedBank()->getDateSavedNum();
        caption = DialogLinks::formatNumber(LocalizedString("BonusGetDay7", nullptr), std::max(DailyBonusRules::kDays, streak));
    } else if (received) {
        caption = LocalizedString(missed ? "BonusMissed" : "BonusGetted", nullptr);
    } else {
        caption = LocalizedString(("BonusGetDay" + std::to_string(day)).c_str(), nullptr);
    }
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(caption, LocalizedString("FontNameBonus", nullptr))) {
        // Level on the tab; a long caption ("Claimed", a two-digit day) shrinks to fit it.
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        label->setPosition(tagAt);
        const engine::Size size = label->getContentSize();
        // The tighter of the two directions decides. A tag 100 x 30 with a caption 168 x 20 gives
        // 84 / 168 = 0.5 and 22 / 20 = 1.1, so the scale is 0.5. The lower bound of 1 keeps an
        // empty caption from dividing by zero.
        const float room = std::min((ts.width - 2 * kCaptionMargin) / std::max(size.width, 1.0f),
                                    (ts.height - kCaptionMargin) / std::max(size.height, 1.0f));
        if (room < 1) label->setScale(room);
        addChild(label, 1);
    }
}

// Also null for a day whose box could not be created, since boxes_ starts out empty.
engine::MenuItemSprite* DailyBonusLayer::dayBox(int day) const {
    if (day < 1 || day > DailyBonusRules::kDays) return nullptr;
    return boxes_[static_cast<std::size_t>(day - 1)];
}

// All seven handlers end here. The flag is cleared before anything is paid, so a second tap during
// the closing animation finds no box to pay.
void DailyBonusLayer::claim(int day) {
    if (closing_ || !isTodaysBox(day)) return;
    claimable_ = false;
    BriagePlatform::playSoundEffect("money_receive", false, false);
    VariableBank* bank = VariableBank::sharedBank();
    // Box 7 passes the real streak, and rewardForDay caps it: streak 9 pays 500. The coins and the
    // claimed date then go out in the same save, so the paid day is recorded along with its coins.
    CoinPurse::earn(*bank, DailyBonusRules::rewardForDay(day == DailyBonusRules::kDays ? bank->getDateSavedNum() : day));
    bank->setDateClaimed(bank->getDateToday());
    bank->saveInfoToFile();
    const int taken = takenDays();
    // Adds the day's bit to those kept: claiming day 3 with mask 1 stores 1 | 4 = 5. With no entry
    // the earlier days are taken as claimed, giving 3 | 4 = 7.
    storeTakenDays((taken == kTakenUnknown ? daysBefore(day) : taken) | (1 << (day - 1)));
    closeAnimation();
}

void DailyBonusLayer::getDay1CoinsCallback(engine::Ref*) { claim(1); }
void DailyBonusLayer::getDay2CoinsCallback(engine::Ref*) { claim(2); }
void DailyBonusLayer::getDay3CoinsCallback(engine::Ref*) { claim(3); }
void DailyBonusLayer::getDay4CoinsCallback(engine::Ref*) { claim(4); }
void DailyBonusLayer::getDay5CoinsCallback(engine::Ref*) { claim(5); }
void DailyBonusLayer::getDay6CoinsCallback(engine::Ref*) { claim(6); }
void DailyBonusLayer::getDay7CoinsCallback(engine::Ref*) { claim(7); }

// Closing without a claim gives the day's reward up: init has already stored today's date, so the
// next visit today is not a new day.
void DailyBonusLayer::menuCloseCallback(engine::Ref* sender) {
    layers::playClick(sender);
    closeAnimation();
}

// Reached from both a claim and the close button; closing_ lets the first one through, so the
// scene is popped once.
void DailyBonusLayer::closeAnimation() {
    if (closing_) return;
    closing_ = true;
    if (menu_) menu_->setEnabled(false);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Rounded up so that a partly filled last column or row still gets tiles.
    const engine::Size tiles(std::ceil(visible.width / kTileSide), std::ceil(visible.height / kTileSide));
    // The two effects run together and the callback waits for the longer one, so the scene is
    // popped after 0.5 s, not 0.3 s.
    runAction(engine::Sequence::create({engine::Spawn::create({engine::FadeOutUpTiles::create(0.3f, tiles),
                                                               engine::MoveBy::create(0.5f, engine::Point(0, visible.height))}),
                                        engine::CallFunc::create([this] { ActionPlayCallback(); })}));
}

void DailyBonusLayer::ActionPlayCallback() {
    // Removing the layer from its parent can drop the last reference to it while this method is
    // still running; `keep` holds it until the scene has been popped.
    engine::RefPtr<DailyBonusLayer> keep(this);
    removeFromParentAndCleanup(true);
    engine::Director::getInstance()->popScene();
}
