// Props and special bubbles: the props column, loading a wildcard, bomb or piercing shot into the
// launcher, the aim-line prop, the shaking prop bubble, the bomb's blast, the wildcard's match
// rule and the electric arc across a row.
#include <cmath>
#include <cstdio>
#include <string>

#include "BriagePlatform.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Common/Effect/ElectricEffect.h"
#include "Common/Effect/SpriteHelper.h"
#include "Game/BaseArrowSprite.h"
#include "Game/GamePlayLayer.h"
#include "Board/BoardShot.h"
#include "Game/GamePlayLayerModel.h"
#include "Layers/PropLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionPath.h"
#include "engine/Animation.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/PointArray.h"
#include "engine/ProgressTimer.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"

namespace {

void sound(const char* name) { BriagePlatform::playSoundEffect(name, false, false); }

std::string stockText(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "x%d", n);
    return text;
}

void setLabel(engine::LabelBMFont* label, int n) {
    if (label) label->setString(stockText(n));
}

// If the frame is not in the cache, the sprite keeps its present picture.
void showFrame(engine::Sprite* sprite, const char* frame) {
    if (!sprite) return;
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame)) sprite->setSpriteFrame(f);
}

void addParticle(engine::ParticleBatchNode* batch, const char* file, engine::Point at) {
    if (!batch) return;
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    if (!p) return;
    p->setPosition(at);
    p->setPositionType(engine::ParticlePositionType::Free);
    // The system removes itself once its last particle dies, so nobody has to keep a pointer to
    // it.
    p->setAutoRemoveOnFinish(true);
    batch->addChild(p, 0, engine::Node::kInvalidTag);
}

// The three column props, by the kind they load into the launcher.
struct ColumnProp {
    BubbleKind kind;
    // Height of the prop's open slot, where its flight starts. The same three heights appear in
    // menuPropsCallback and resetHintPos and have to change together.
    float slotY;
    // Seconds the picture takes to reach the launcher.
    float flight;
    // Pointers to the profile's members let one routine serve all three props.
    int (VariableBank::*stock)() const;
    void (VariableBank::*addStock)(int);
    // Whether the prop has ever been used; the first use sets it and takes the hint away.
    bool (VariableBank::*used)() const;
    void (VariableBank::*setUsed)(bool);
};

const ColumnProp& columnProp(BubbleKind kind) {
    // The return below picks entries by index, so their order matters. A kind that is neither
    // wildcard nor bomb gets the last entry.
    static const ColumnProp kProps[] = {
        {BubbleKindBaida, 275, 0.4f, &VariableBank::getBaidaNum, &VariableBank::addBaidaNum,
         &VariableBank::getIsUsedBaida, &VariableBank::setIsUsedBaida},
        {BubbleKindBomb, 355, 0.6f, &VariableBank::getBombNum, &VariableBank::addBombNum, &VariableBank::getIsUsedBomb,
         &VariableBank::setIsUsedBomb},
        {BubbleKindInvincible, 435, 0.4f, &VariableBank::getInvincibleNum, &VariableBank::addInvincibleNum,
         &VariableBank::getIsUsedInvincible, &VariableBank::setIsUsedInvincible},
    };
    return kind == BubbleKindBaida ? kProps[0] : kind == BubbleKindBomb ? kProps[1] : kProps[2];
}

} // namespace

// The stock label of a column prop.
static engine::LabelBMFont* stockLabel(GamePlayLayer& L, BubbleKind kind) {
    return kind == BubbleKindBaida ? L.baidaCountLabel : kind == BubbleKindBomb ? L.bombCountLabel : L.invincibleCountLabel;
}

// The button's tag holds the column's state, and each call flips it. It changes before the buttons
// move, so a press during the slide already counts as the opposite request. A null sender, as from
// useColumnProp, makes the call silent.
void GamePlayLayer::menuPropsCallback(engine::Node* sender) {
    if (sender) sound("button_click");
    if (!propsButton) return;
    const engine::Point home(w / 2 + 270, 175);
    // The invincible button comes first because its move is the longest, 0.3 s against 0.2 and
    // 0.1. The callback tied to index 0 therefore runs when the others have arrived too.
    engine::MenuItemSprite* buttons[] = {invincibleButton, bombButton, baidaButton};
    const float slots[] = {435, 355, 275};
    const float times[] = {0.3f, 0.2f, 0.1f};
    // Counts are hidden while the buttons slide; ShowProps brings them back once the column is
    // open.
    for (engine::LabelBMFont* label : {baidaCountLabel, bombCountLabel, invincibleCountLabel})
        if (label) label->setVisible(false);
    if (propsButton->getTag() != GameLayerTags::kTagPropsOpen) {
        propsButton->setTag(GameLayerTags::kTagPropsOpen);
        showFrame(propsButtonImage, "btn_down.png");
        for (int i = 0; i < 3; ++i) {
            engine::MenuItemSprite* b = buttons[i];
            if (!b) continue;
            // A closing slide still under way would pull the button home again, and its HideProps
            // would hide the open column.
            b->stopAllActions();
            b->setPosition(home);
            b->setVisible(true);
            engine::FiniteTimeAction* move = engine::MoveTo::create(times[i], engine::Point(w / 2 + 270, slots[i]));
            if (i == 0)
                b->runAction(engine::Sequence::create({move, engine::CallFunc::create([this] { ShowProps(); })}));
            else
                b->runAction(move);
        }
        return;
    }
    propsButton->setTag(GameLayerTags::kTagPropsClosed);
    showFrame(propsButtonImage, "btn_up.png");
    for (int i = 0; i < 3; ++i) {
        engine::MenuItemSprite* b = buttons[i];
        if (!b) continue;
        // A button sliding home must not take a press; HideProps enables it again once it is out
        // of sight.
        b->setEnabled(false);
        engine::FiniteTimeAction* move = engine::MoveTo::create(times[i], home);
        if (i == 0)
            b->runAction(engine::Sequence::create({move, engine::CallFunc::create([this] { HideProps(); })}));
        else
            b->runAction(move);
    }
    // On closing the hint goes back to the column's button at once, while on opening it waits for
    // ShowProps.
    resetHintPos();
}

void GamePlayLayer::ShowProps() {
    for (engine::LabelBMFont* label : {baidaCountLabel, bombCountLabel, invincibleCountLabel})
        if (label) label->setVisible(true);
    resetHintPos();
}

void GamePlayLayer::HideProps() {
    for (engine::MenuItemSprite* b : {baidaButton, bombButton, invincibleButton})
        if (b) {
            b->setEnabled(true);
            b->setVisible(false);
        }
    for (engine::LabelBMFont* label : {baidaCountLabel, bombCountLabel, invincibleCountLabel})
        if (label) label->setVisible(false);
}

// The hint marks the first prop that is in stock and has never been used. With no invincible left
// and two unused bombs it stands at height 355 when the column is open, and on the column's button
// when closed. If no prop qualifies, it stays where it is.
void GamePlayLayer::resetHintPos() {
    VariableBank* profile = VariableBank::sharedBank();
    engine::Node* hint = getChildByTag(GameLayerTags::kTagHint);
    if (!hint || !profile->getIsChangedBubble()) return;
    const bool open = propsButton && propsButton->getTag() == GameLayerTags::kTagPropsOpen;
    const engine::Point closed(w / 2 + 270, 175);
    struct Place {
        bool owned;
        engine::Point at;
    };
    // The order of the entries is their priority. The aim line has its own button, so its place
    // does not depend on the column.
    const Place places[] = {
        {profile->getInvincibleNum() >= 1 && !profile->getIsUsedInvincible(), open ? engine::Point(w / 2 + 270, 435) : closed},
        {profile->getBombNum() >= 1 && !profile->getIsUsedBomb(), open ? engine::Point(w / 2 + 270, 355) : closed},
        {profile->getBaidaNum() >= 1 && !profile->getIsUsedBaida(), open ? engine::Point(w / 2 + 270, 275) : closed},
        {profile->getLineNum() >= 1 && !profile->getIsUsedLine(), engine::Point(w / 2 + 170, 145)},
    };
    for (const Place& p : places)
        if (p.owned) {
            hint->setPosition(p.at);
            return;
        }
}

// An empty prop opens the props store over the paused game.
static void openPropsStore(GamePlayLayer& L) {
    L.exitGame();
    engine::Node* scene = L.getParent();
    // Only one store may be open at a time. It is attached to the scene, next to the game layer
    // rather than inside it.
    if (!scene || scene->getChildByTag(SceneTags::kTagPropLayer)) return;
    if (PropLayer* store = PropLayer::create(PropEnterTypeGame)) scene->addChild(store, SceneTags::kZDialog, SceneTags::kTagPropLayer);
}

// A column prop pressed: refused, or its picture flies to the launcher.
static void useColumnProp(GamePlayLayer& L, BubbleKind kind) {
    VariableBank* profile = VariableBank::sharedBank();
    const ColumnProp& prop = columnProp(kind);
    const int stock = (profile->*prop.stock)();
    // Refused without stock, without a loaded bubble, when this kind is already loaded, while a
    // shot flies or during another reload. Only a stock of 0 opens the store, and it does so
    // whichever other reason also applies.
    if (stock < 1 || !L.currentBubble || L.currentBubble->getKind() == kind || L.isShotFlying || L.isReloading) {
        if (stock == 0) openPropsStore(L);
        return;
    }
    if (L.propsButton && L.propsButton->getTag() == GameLayerTags::kTagPropsOpen) L.menuPropsCallback(nullptr);
    if (!(profile->*prop.used)()) {
        (profile->*prop.setUsed)(true);
        if (engine::Node* hint = L.getChildByTag(GameLayerTags::kTagHint)) hint->removeFromParentAndCleanup(true);
    }
    (profile->*prop.addStock)(-1);
    // The prop is spent and saved when its flight starts, not when it is loaded.
    profile->saveInfoToFile();
    // This blocks a second prop until loadColumnProp clears it at the end of the flight.
    L.isReloading = true;
    sound("bubble_swipe");
    const engine::Point slot(L.w / 2 + 270, prop.slotY);
    engine::Sprite* picture = nullptr;
    if (kind == BubbleKindBomb) {
        // The bomb flies as a real bubble so that its own animation plays on the way; the other
        // two need only a still frame.
        BubbleSprite* bomb = BubbleSprite::create(BubbleKindBomb, BubbleSlotBomb, BubbleSlotBomb);
        if (bomb) bomb->PlayBomb();
        picture = bomb;
    } else {
        picture = engine::Sprite::createWithSpriteFrameName(kind == BubbleKindBaida ? "bubbles_baida.png" : "bubbles_ko.png");
    }
    // The flight must take place even without a picture, since loadColumnProp at its end is what
    // clears isReloading.
    if (!picture) picture = engine::Sprite::create();
    picture->setPosition(slot);
    L.addChild(picture, 6);
    engine::BezierConfig curve;
    // The first control point lies on the slot itself, so the picture leaves it slowly and gathers
    // speed.
    curve.controlPoint1 = slot;
    curve.controlPoint2 = engine::Point(300, 220);
    curve.endPosition = engine::Point(L.w / 2, board::kLauncherY);
    GamePlayLayer* layer = &L;
    picture->runAction(engine::Sequence::create(
        {engine::BezierTo::create(prop.flight, curve), engine::CallFuncN::create([layer, kind](engine::Node* node) {
             if (kind == BubbleKindBaida) layer->ChangeBaidaOver(node);
             else if (kind == BubbleKindBomb) layer->ChangeBombOver(node);
             else layer->ChangeInvincibleOver(node);
         })}));
    // The arrow and the aim dots stay hidden during the flight, and loadColumnProp shows them
    // again.
    if (L.launcherArrow) L.launcherArrow->setVisible(false);
    if (L.aimDotsBatch) L.aimDotsBatch->setVisible(false);
    setLabel(stockLabel(L, kind), (profile->*prop.stock)());
}

// The prop's picture reached the launcher: the prop bubble replaces the loaded one.
static void loadColumnProp(GamePlayLayer& L, engine::Node* picture, BubbleKind kind) {
    VariableCell* session = VariableCell::sharedBank();
    if (picture) picture->removeFromParentAndCleanup(true);
    session->setIsPlayParticle(true);
    // The flags are cleared before the new bubble is made, so the launcher is not left blocked if
    // that fails.
    L.isReloading = false;
    L.isLauncherSparkling = false;
    if (L.aimDotsBatch) L.aimDotsBatch->setVisible(true);
    if (L.launcherArrow) L.launcherArrow->setVisible(true);
    // The bubble loaded before is discarded, and the pointer is replaced straight away so that it
    // does not keep pointing at a removed node.
    if (L.currentBubble) L.currentBubble->removeFromParentAndCleanup(true);
    L.currentBubble = BubbleSprite::create(kind, BubbleSlotCurrent, BubbleSlotCurrent);
    if (!L.currentBubble) return;
    L.addChild(L.currentBubble, 2);
    if (kind == BubbleKindBomb) L.currentBubble->PlayBomb();
    // The shake starts from the bubble's present position and sets isLauncherSparkling again, so
    // it has to follow the reset above.
    L.BubbleShake();
    // 4000 degrees in 60 s is about 67 degrees per second, repeated for as long as the bubble
    // keeps its actions.
    if (kind == BubbleKindBaida) L.currentBubble->runAction(engine::RepeatForever::create(engine::RotateBy::create(60, 4000)));
    L.ChangeBatterSprite(kind);
    // The line is drawn in the colour of the loaded bubble, so a new kind needs it set again.
    if (session->getIsEnableAimLine()) L.SetLineOfSight(L.GetCurrentKindColor(L.currentBubble));
    setLabel(stockLabel(L, kind), (VariableBank::sharedBank()->*columnProp(kind).stock)());
    L.sparkleTimer = 0;
    addParticle(L.fireParticleBatch, "paopaoready.plist", engine::Point(L.w / 2, board::kLauncherY));
}

// The three Use methods start a flight and the matching Change...Over methods end it; the button
// passed in is not needed.
void GamePlayLayer::UseBaida(engine::Node*) { useColumnProp(*this, BubbleKindBaida); }
void GamePlayLayer::UseBomb(engine::Node*) { useColumnProp(*this, BubbleKindBomb); }
void GamePlayLayer::UseInvincible(engine::Node*) { useColumnProp(*this, BubbleKindInvincible); }
void GamePlayLayer::ChangeBaidaOver(engine::Node* node) { loadColumnProp(*this, node, BubbleKindBaida); }
void GamePlayLayer::ChangeBombOver(engine::Node* node) { loadColumnProp(*this, node, BubbleKindBomb); }
void GamePlayLayer::ChangeInvincibleOver(engine::Node* node) { loadColumnProp(*this, node, BubbleKindInvincible); }

// Only one aim line can be active: while the session flag is set, a press does nothing and costs
// nothing.
void GamePlayLayer::UseLine(engine::Node*) {
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* profile = VariableBank::sharedBank();
    if (session->getIsEnableAimLine()) return;
    if (profile->getLineNum() < 1) {
        if (profile->getLineNum() == 0) openPropsStore(*this);
        return;
    }
    if (!profile->getIsUsedLine()) {
        profile->setIsUsedLine(true);
        if (engine::Node* hint = getChildByTag(GameLayerTags::kTagHint)) hint->removeFromParentAndCleanup(true);
    }
    profile->addLineNum(-1);
    profile->saveInfoToFile();
    session->setIsEnableAimLine(true);
    // The count of shots made with the line starts afresh with each one used, and the cooldown
    // picture starts full.
    session->setAimLineShootedNum(0);
    if (lineCooldown) lineCooldown->setPercentage(100);
    if (aimDotsBatch) {
        aimDotsBatch->setVisible(true);
        aimDotsBatch->runAction(engine::Blink::create(0.5f, 3));
    }
    if (shootButton) {
        shootButton->setVisible(true);
        // The flashing below ends on a fade-out, so the opacity has to be restored for the next
        // use.
        shootButton->setOpacity(255);
        if (!profile->getIsUseShootButtonByDefault()) {
            using engine::FadeIn;
            using engine::FadeOut;
            // The fades grow slower and last 0.5 + 0.5 + 1.2 + 1.2 + 2 + 2 + 2 = 9.4 s, after
            // which the button is hidden.
            engine::Action* attention = engine::Sequence::create(
                {FadeOut::create(0.5f), FadeIn::create(0.5f), FadeOut::create(1.2f), FadeIn::create(1.2f), FadeOut::create(2),
                 FadeIn::create(2), FadeOut::create(2), engine::CallFuncN::create([this](engine::Node* n) { HideNode(n); })});
            // The tag lets this action be found and stopped without touching the button's others.
            attention->setTag(GameLayerTags::kTagShootButtonAttention);
            shootButton->runAction(attention);
        } else if (shootButtonImage) {
            if (engine::Animation* blink = SpriteHelper::animationWithSingleFrames("btnAim%d.png", 2, 0.2f, 1, false))
                shootButtonImage->runAction(engine::RepeatForever::create(engine::Animate::create(blink)));
        }
    }
    SetLineOfSight(GetCurrentKindColor(currentBubble));
    setLabel(lineCountLabel, profile->getLineNum());
}

void GamePlayLayer::BubbleShake() {
    if (!currentBubble) return;
    // The path uses absolute points around this position, so the bubble must already be in place
    // when the shake starts.
    const engine::Point o = currentBubble->getPosition();
    const auto u = [] { return CommonFunction::random(0.0f, 1.0f); };
    isLauncherSparkling = true;
    std::vector<engine::Point> points;
    // 2 * u - 1 turns a draw from 0 to 1 into -1 to 1, so 0.5 gives no shift and 1 gives 3 points
    // to the right.
    const float x1 = o.x + (2 * u() - 1) * 3;
    const float y1 = o.y + (2 * u() - 1) * 3;
    points.emplace_back(x1, y1);
    for (int i = 0; i < 28; ++i) {
        const float x = o.x + (2 * u() - 1) * 3;
        // The inner points shift upwards only, by 0 to 3, while the first may also lie below the
        // centre.
        const float y = o.y + 3 * u();
        points.emplace_back(x, y);
    }
    // The last of the 30 points equals the first, so the endless repeat joins without a jump.
    points.emplace_back(x1, y1);
    currentBubble->runAction(
        engine::RepeatForever::create(engine::CardinalSplineTo::create(2, engine::PointArray::create(points), 1)));
}

// Every count is read from the profile again, so this suits the moment after stocks were changed
// elsewhere, such as in the store.
void GamePlayLayer::refreshProp() {
    VariableBank* profile = VariableBank::sharedBank();
    showCoins();
    setLabel(baidaCountLabel, profile->getBaidaNum());
    setLabel(bombCountLabel, profile->getBombNum());
    setLabel(invincibleCountLabel, profile->getInvincibleNum());
    setLabel(lineCountLabel, profile->getLineNum());
}

std::vector<BubbleSprite*> GamePlayLayer::RemoveNearBombBubble(int row, int col) {
    std::vector<BubbleSprite*> out;
    // blastArea is given the row count and the centre but not the bubbles, so an empty cell in the
    // area comes back as a null entry. The bubbles are only listed here, and the board keeps them.
    for (const board::Cell& c : board::blastArea(kBoardRows, {row, col})) out.push_back(board[c.row][c.col]);
    return out;
}

// This clears the bubbles in blastGroup off the board into removingBubbles. A blast set off by the
// electric arc does the same but skips removeCheckBubble and the scoring at the end.
void GamePlayLayer::PlayingBomb(engine::Point p, bool fromElectric) {
    isShotFlying = false;
    if (!fromElectric) removeCheckBubble();
    sound("bomb_explode");
    engine::Sprite* blast = engine::Sprite::create();
    blast->setPosition(p);
    addChild(blast, 3);
    // Without the frames there is no action to remove the sprite when it is done, so it goes at
    // once.
    if (engine::Animation* frames = SpriteHelper::animationWithSingleFrames("bombA%d.png", 9, 0.066f, 1, false))
        blast->runAction(engine::Sequence::create(
            {engine::Animate::create(frames), engine::CallFuncN::create([this](engine::Node* n) { RemoveNode(n); })}));
    else
        blast->removeFromParentAndCleanup(true);
    int n = 0;
    if (!blastGroup.empty()) {
        VariableCell::sharedBank()->setCombo(-1); // a blast never counts as a combo
        for (BubbleSprite* b : blastGroup) {
            if (!b) continue;
            // A reference to the grid cell, so that clearing it below changes the board itself.
            BubbleSprite*& cell = board[b->getGridRow()][b->getGridCol()];
            // A bubble that is listed twice or has already left its cell is not counted again.
            if (cell != b) continue;
            cell = nullptr;
            removingBubbles.emplace_back(b);
            ++n;
        }
    }
    // No stagger, so the whole blast vanishes together; the combo of -1 set above keeps the banner
    // away.
    if (n > 0 && !fromElectric) PlayRemoveAndCombo(n, true, false, engine::Point(), false);
}

void GamePlayLayer::BaidaShootHandle() {
    VariableCell* session = VariableCell::sharedBank();
    BreathEffects(6, 0.05f);
    engine::Point p;
    // The group is emptied first, so that without a landed bubble the shot counts as a miss
    // instead of reusing the last match.
    sameKindGroup.clear();
    if (landedBubble) {
        board::Point whirl;
        for (const board::Cell& c :
             board::wildcardMatch(gameview::modelOf(board), {landedBubble->getGridRow(), landedBubble->getGridCol()}, &whirl))
            sameKindGroup.push_back(board[c.row][c.col]);
        // The model also returns the point the matched bubbles are drawn to, which becomes the
        // centre of the whirl.
        p = gameview::toScreen(whirl);
    }
    if (sameKindGroup.empty()) {
        sound("bubble_no_dis");
        // A miss breaks the chain: from -1 the next match only brings the combo back to 0.
        session->setCombo(-1);
        return;
    }
    // Raised before PlayRemoveAndCombo, which reads it for the combo points and the banner.
    session->setCombo(session->getCombo() + 1);
    int n = 0;
    for (BubbleSprite* b : sameKindGroup) {
        BubbleSprite*& cell = board[b->getGridRow()][b->getGridCol()];
        if (cell != b) continue;
        cell = nullptr;
        removingBubbles.emplace_back(b);
        ++n;
    }
    PlayRemoveAndCombo(n, false, true, p, false);
}

void GamePlayLayer::initElectric() { electricEffects.clear(); }

void GamePlayLayer::clearElectricArcs() {
    // The flows are cleared while the list still holds the arcs; once it is emptied they can no
    // longer be reached from here.
    for (auto& arc : electricEffects) arc->clearFlows();
    electricEffects.clear();
    isElectricActive = false;
    electricTimer = 0;
}

// The first parameter is not read. The arc runs from one point towards the other as a single flow
// of ten nodes.
void GamePlayLayer::initElectricEffectSpe(int, engine::Point from, engine::Point to) {
    ElectricEffect* effect =
        ElectricEffect::create(electricBatch, {"ElectricPoint1.png", "ElectricPoint2.png", "ElectricPoint3.png"}, electricNode);
    if (!effect) return;
    effect->setDensity(10);
    effect->setEffectType(ElectricEffectTypeLine);
    // Stored before the flow is added, so clearElectricArcs reaches the effect even if addFlow
    // returns nothing.
    electricEffects.emplace_back(effect);
    ElectricFlow* flow = effect->addFlow(0.2f);
    if (!flow) return;
    for (int i = 0; i < 10; ++i) {
        const float t = static_cast<float>(i) / 10;
        // The second value climbs from 0 at i = 0 to 80 at i = 4, stays at 80 for i = 5 and falls
        // back to 0 at i = 9, so it is largest in the middle. The positions go in tenths from 0 to
        // 0.9 of the way.
        flow->AddNode(from + (to - from) * t, (4.5f - std::fabs(static_cast<float>(i) - 4.5f)) * 20, 1);
    }
}
