// Matching, falling and scoring: the group around a settled shot, the bubbles that no longer
// hang from the ceiling, the points of both, the combo banner, the praise pictures, the coin
// counter and the vanishing particles. The group search and the fall check are the board
// model's; this file turns their answers into states, delays, scores and animations.
#include <algorithm>
#include <cstdio>

#include "Board/GetScore.h"
#include "BriagePlatform.h"
#include "Common/Effect/CoinSprite.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Game/PopUpArea.h"
#include "Game/GamePlayLayerModel.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

void sound(const char* name) { BriagePlatform::playSoundEffect(name, false, false); }

// The combo word with its number beside it and its points under it, at their largest, and the
// praise word's largest scale; how far each rises.
constexpr float kComboRise = 70, kPraiseRise = 40, kPraiseScale = 1.2f;
constexpr float kComboNumberGap = 8; // between the combo word and its number
// The word is centred on its point while the number hangs off its right edge only, so room for two
// 40-wide digits is reserved on both sides to keep the box centred too. The 44 is the height of
// the points' row, and 1.4 is the scale the banner grows to in PlayingCombo. Without the frame the
// box is (200 + 160) * 1.4 = 504 by (60 + 44) * 1.4 = 145.6.
engine::Size comboBox() {
    const engine::SpriteFrame* word = engine::SpriteFrameCache::getInstance().spriteFrameByName("combo.png");
    const engine::Size size = word ? word->getOriginalSize() : engine::Size(200, 60);
    return engine::Size((size.width + 2 * 2 * 40) * 1.4f, (size.height + 44) * 1.4f);
}

// The pattern must take exactly one int; snprintf cuts the result at 31 characters.
std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Grow, drift up while bouncing through three scales, rest, fade, and go.
engine::FiniteTimeAction* bannerRun(float delay, float grow, float drift, float s1, float s2, float s3,
                                    std::function<void(engine::Node*)> done) {
    using namespace engine;
    // Callers set the scale to 0 first, so the node grows from nothing. Bounce, rest and fade take
    // 0.3 + 0.7 + 0.3 = 1.3 s against 1 s of drift, so the fade happens after the node has
    // stopped. The callback comes 1.6 s after the delay and has to remove the node, since nothing
    // else in the run does.
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(ScaleTo::create(0.3f, grow));
    steps.push_back(Spawn::create(
        {MoveBy::create(1.0f, Point(0, drift)),
         Sequence::create({ScaleTo::create(0.1f, s1), ScaleTo::create(0.1f, s2), ScaleTo::create(0.1f, s3),
                           DelayTime::create(0.7f), FadeOut::create(0.3f)})}));
    steps.push_back(CallFuncN::create(std::move(done)));
    return Sequence::create(steps);
}

} // namespace

std::vector<BubbleSprite*> GamePlayLayer::GetSameKindNeighbors(BubbleSprite* b) {
    return b ? GetSameKindNeighbors(b, b->getKind()) : std::vector<BubbleSprite*>();
}

// The search goes by k, not by b's own kind. A null bubble, or one whose row lies outside the
// board, gives an empty group.
std::vector<BubbleSprite*> GamePlayLayer::GetSameKindNeighbors(BubbleSprite* b, BubbleKind k) {
    std::vector<BubbleSprite*> out;
    if (!b || b->getGridRow() < 0 || b->getGridRow() >= kBoardRows) return out;
    // Marks left from an earlier search would make the overload below skip bubbles, so the whole
    // board is cleared first.
    for (auto& row : board)
        for (BubbleSprite* s : row)
            if (s) s->setDestroyChecked(false);
    for (const board::Cell& c : board::sameKindGroup(gameview::modelOf(board), {b->getGridRow(), b->getGridCol()}, k)) {
        board[c.row][c.col]->setDestroyChecked(true);
        out.push_back(board[c.row][c.col]);
    }
    return out;
}

// Marks are not cleared here, so repeated calls build up one list without taking a marked bubble
// again. The starting cell is left out as well, and the last parameter is not read.
void GamePlayLayer::GetSameKindNeighbors(std::vector<BubbleSprite*>& out, int row, int col, BubbleKind k, int) {
    // The search from (row, col), leaving out what an earlier step has already marked.
    for (const board::Cell& c : board::sameKindGroup(gameview::modelOf(board), {row, col}, k)) {
        BubbleSprite* s = board[c.row][c.col];
        if ((c.row == row && c.col == col) || s->getDestroyChecked()) continue;
        s->setDestroyChecked(true);
        out.push_back(s);
    }
}

// Both answers come from one snapshot of the board: each bubble's mark says whether it still
// hangs, and the result lists the loose ones. The board itself is not changed; PlayRemoveAndCombo
// takes the loose bubbles off it.
std::vector<BubbleSprite*> GamePlayLayer::CheckFallBobble() {
    std::vector<BubbleSprite*> out;
    const board::Board model = gameview::modelOf(board);
    const auto held = board::hangingCells(model);
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (board[r][c]) board[r][c]->setFallChecked(held[r][c]);
    for (const board::Cell& c : board::looseCells(model)) out.push_back(board[c.row][c.col]);
    return out;
}

// This only sets marks and never clears one, so old marks stay beside the new.
void GamePlayLayer::FallCheck(int row, int col) {
    for (const board::Cell& c : board::connectedCells(gameview::modelOf(board), {row, col}))
        board[c.row][c.col]->setFallChecked(true);
}

// Callers first move the n matched bubbles from the board into removingBubbles; with those cells
// already empty, the fall check below sees what lost its hold. With n = 0 the removal part is
// skipped, but loose bubbles still fall and score.
void GamePlayLayer::PlayRemoveAndCombo(int n, bool noStagger, bool toPoint, engine::Point p, bool fastStagger) {
    VariableCell* session = VariableCell::sharedBank();
    const int S = GetScore::GetShootScore(n);
    float delay = 0;
    // x and y become the position of the lowest removed bubble under the level's start height, the
    // anchor for combo and praise. If there is none, they stay at 0 and that height, and
    // placeInside is left to find a place.
    int x = 0;
    int y = static_cast<int>(session->getLevelStartY());
    if (n >= 1) {
        // scoreShowing takes the new total, not the gain.
        scoreShowing(session->getScoreLevel() + S);
        int i = 0;
        for (auto& b : removingBubbles) {
            ++i;
            if (b->getPositionY() < static_cast<float>(y)) {
                x = static_cast<int>(b->getPositionX());
                y = static_cast<int>(b->getPositionY());
            }
            // The delay builds up from bubble to bubble: five bubbles at 0.08 wait 0.08, 0.16 and
            // so on up to 0.40 s. The praise word later starts after the final value, when the
            // last bubble's wait is over.
            if (!noStagger) delay += fastStagger ? 0.03f : 0.08f;
            if (!toPoint) {
                b->ChangeState(BubbleStateWaitRemove);
                b->setWaitTime(delay);
            } else {
                b->ChangeState(BubbleStateWaitTornado);
                b->setBaidaPosition(p);
                // Pulled bubbles leave in random order within 0.6 s instead of one after another;
                // the wildcard itself waits a fixed 0.1 s.
                b->setWaitTime(b->getKind() == BubbleKindBaida ? 0.1f : CommonFunction::random(0.0f, 0.6f));
            }
            b->setScore(GetScore::GetShootScoreIncrement(i));
        }
        // Misses and blasts set the combo to -1 and a wildcard match adds one, so the first match
        // after a miss gives 0 and shows no banner, and the next gives 1 and does.
        const int combo = session->getCombo();
        if (combo > 0) {
            scoreShowing(session->getScoreLevel() + GetScore::GetComboScore(combo));
            const engine::Point inside = popups::placeInside(engine::Point(static_cast<float>(x), static_cast<float>(y)),
                                                             comboBox(), kComboRise, w, h);
            x = static_cast<int>(inside.x);
            y = static_cast<int>(inside.y);
        }
        // Both coordinates travel in one int: x = 320, y = 650 becomes 3200650, which PlayingCombo
        // splits by dividing by 10000. This holds only while neither is negative and y stays below
        // 10000.
        const int packed = x * 10000 + y;
        if (!toPoint) {
            PlayingCombo(packed);
        } else {
            sound("tonado");
            if (engine::Sprite* whirl = engine::Sprite::createWithSpriteFrameName("coloro.png")) {
                whirl->setPosition(p);
                addChild(whirl, 1);
                // The picture turns three times in 0.7 s, then three times more while shrinking
                // for 0.5 s. The combo banner waits 1 s, so it appears as the whirl is almost
                // gone.
                whirl->runAction(engine::Sequence::create(
                    {engine::RotateBy::create(0.7f, 1080),
                     engine::Spawn::create({engine::RotateBy::create(0.5f, 1080), engine::ScaleTo::create(0.5f, 0.1f)}),
                     engine::CallFuncN::create([this](engine::Node* node) { StopTonado(node); })}));
            }
            if (combo > 0)
                runAction(engine::Sequence::create(
                    {engine::DelayTime::create(1.0f), engine::CallFunc::create([this, packed] { PlayingCombo(packed); })}));
        }
    }

    int m = 0, lowestRow = 0;
    const auto dropLoose = [&] {
        const int before = m;
        looseGroup = CheckFallBobble();
        for (BubbleSprite* b : looseGroup) {
            const int r = b->getGridRow(), c = b->getGridCol();
            // A bubble that no longer sits in its cell is skipped, so it is neither counted nor
            // queued twice. Emptying the cell keeps the next pass from finding it again.
            if (board[r][c] != b) continue;
            board[r][c] = nullptr;
            fallingBubbles.emplace_back(b);
            ++m;
            lowestRow = std::max(lowestRow, r);
        }
        return m > before;
    };
    // The first drop runs even when nothing was removed. The loop after it ends once no rows come
    // in or the new rows leave nothing loose.
    dropLoose();
    // Rows that come in from above take over from the ceiling: what hung from the ceiling alone
    // and finds nothing above it now falls with this shot's drop (and the rows may come again).
    while (IsNeedToAddNewBubble() && dropLoose()) {
    }
    const int F = m > 0 ? GetScore::GetFallScore(m) : 0;
    if (m > 0) {
        scoreShowing(session->getScoreLevel() + F);
        int j = 0;
        for (auto& b : fallingBubbles) {
            ++j;
            b->setScore(GetScore::GetFallScoreIncrement(j));
            b->ChangeState(BubbleStateWaitFall);
            // Bubbles with the highest row number tend to go first. With lowestRow 9, a bubble in
            // row 7 waits 2 * 0.08 + 0.08 = 0.24 s, shifted by up to 0.2 s either way so that rows
            // do not drop as one block.
            b->setWaitTime(static_cast<float>(lowestRow - b->getGridRow()) * 0.08f + 0.08f -
                           CommonFunction::random(-0.2f, 0.2f));
        }
    }

    // Combo points are not part of T. Each lower bound belongs to its own range, so 3500 gives
    // excellent.png, not nice.png.
    const int T = S + F;
    const char* praise = nullptr;
    if (T >= 2000 && T < 3500) praise = "nice.png";
    else if (T >= 3500 && T < 5000) praise = "excellent.png";
    else if (T >= 5000 && T < 6500) praise = "perfect.png";
    else if (T > 8000) praise = "marbelous.png";
    if (praise) {
        if (engine::Sprite* word = engine::Sprite::createWithSpriteFrameName(praise)) {
            // Inside the board's visible part; under the combo when there is one (over it when
            // there is no room below), never across it.
            const engine::Size size = word->getContentSize() * kPraiseScale;
            engine::Point at(static_cast<float>(x), static_cast<float>(y));
            if (session->getCombo() >= 1) {
                const float apart = (comboBox().height + size.height) / 2 + popups::kMargin;
                const engine::Point below = popups::placeInside(at - engine::Point(0, apart), size, kPraiseRise, w, h);
                // An answer higher than the point asked for means placeInside had to push the word
                // up into the combo. With at.y = 300 and apart = 120, a result of 180 is kept,
                // while 210 sends the word above, towards 420.
                at = below.y <= at.y - apart ? below : popups::placeInside(at + engine::Point(0, apart), size, kPraiseRise, w, h);
            } else {
                at = popups::placeInside(at, size, kPraiseRise, w, h);
            }
            word->setPosition(at);
            word->setScale(0);
            addChild(word, 3, GameLayerTags::kTagPraise);
            word->runAction(bannerRun(delay, 1.2f, 40, 0.8f, 1.1f, 1.0f, [this](engine::Node* node) { RemoveNode(node); }));
        }
    }

    // This comes last so that rows added during the drop count as well. While shotBubble is set,
    // the level-up flag is left as it was.
    if (!shotBubble) {
        bool empty = true;
        for (auto& row : board)
            for (BubbleSprite* b : row) empty = empty && !b;
        session->setLevelUp(empty);
        if (empty) closeTips();
    }
}

void GamePlayLayer::PlayingCombo(int packedPoint) {
    // The combo is read when the banner appears, not when it was scheduled. After the whirl's 1 s
    // wait it may have been reset, and then nothing is shown.
    const int combo = VariableCell::sharedBank()->getCombo();
    if (combo <= 0) return;
    const engine::Point at(static_cast<float>(packedPoint / 10000), static_cast<float>(packedPoint % 10000));
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("combo.png");
    // An empty sprite stands in for a missing picture, so the number still has a parent to ride
    // on.
    if (!banner) banner = engine::Sprite::create();
    banner->setPosition(at);
    banner->setScale(0);
    banner->setOpacity(255);
    addChild(banner, 3, GameLayerTags::kTagComboBanner);
    const engine::Size size = banner->getContentSize();
    const auto remove = [this](engine::Node* node) { RemoveNode(node); };
    // The number rides on the word, a little apart from it, so the two grow and fade as one.
    if (engine::LabelAtlas* number = engine::LabelAtlas::create(format("%d", combo), "combo_num.png", 40, 44, '.')) {
        number->setAnchorPoint(engine::Point(0, 0.5f));
        number->setPosition(engine::Point(size.width + kComboNumberGap, size.height / 2 + 4));
        // Without this the fade in bannerRun would reach the word alone and leave its child number
        // fully visible.
        banner->setCascadeOpacityEnabled(true);
        banner->addChild(number);
    }
    if (engine::LabelAtlas* points =
            engine::LabelAtlas::create(format(".%d", GetScore::GetComboScore(combo)), "combo_score.png", 40, 44, '.')) {
        points->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // The points are a node of their own, set half the word's height plus half their own below
        // it. The same drift and no delay keep them in step with the banner.
        points->setPosition(at + engine::Point(20, -size.height / 2 - points->getContentSize().height / 2));
        points->setScale(0);
        points->setOpacity(255);
        addChild(points, 3);
        points->runAction(bannerRun(0, 1.0f, 70, 0.5f, 0.8f, 0.7f, remove));
    }
    // Integer division picks one of four sounds: combos 1 to 5 give hot1, 6 to 8 hot2, 9 to 11
    // hot3, and 12 or more hot4.
    sound(format("hot%d", std::max(1, std::min(combo / 3, 4))).c_str());
    banner->runAction(bannerRun(0, 1.4f, 70, 0.8f, 1.2f, 1.0f, remove));
}

void GamePlayLayer::showCoins() {
    if (coinsLabel) coinsLabel->setString(format("x%d", VariableBank::sharedBank()->getCoins()));
}

void GamePlayLayer::coinReached(engine::Node* node) {
    if (CoinSprite* coin = dynamic_cast<CoinSprite*>(node)) {
        // The coin's value is read before the coin is removed, as removal may free it. The profile
        // is saved for each coin that arrives.
        VariableBank::sharedBank()->addCoins(coin->getCoins());
        VariableBank::sharedBank()->saveInfoToFile();
        coin->removeFromParentAndCleanup(true);
    }
    showCoins();
}

engine::Color3B GamePlayLayer::GetDisappearParticleColor(BubbleSprite* b) const {
    return b ? BubbleSprite::vanishColorForKind(b->getKind()) : engine::Color3B(255, 255, 255);
}

void GamePlayLayer::addDisappearParticle(engine::Point p, BubbleSprite* b) {
    const engine::Color3B c = GetDisappearParticleColor(b);
    // The smoke belongs to the bubble and plays even when there is no batch for the particles.
    if (b) b->PlaySmoke(c);
    if (!bubbleParticleBatch) return;
    engine::ParticleSystem* particles = engine::ParticleSystem::create("clear_bubble.plist");
    if (!particles) return;
    // Colour bytes from 0 to 255 become the 0 to 1 range that particles use.
    const engine::Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
    particles->setPosition(p);
    // Free particles stay where they were emitted even if their parent moves afterwards.
    particles->setPositionType(engine::ParticlePositionType::Free);
    particles->setAutoRemoveOnFinish(true);
    particles->setStartColor(colour);
    // The same colour at start and end replaces those of the plist, so the burst keeps the
    // bubble's tint throughout.
    particles->setEndColor(colour);
    bubbleParticleBatch->addChild(particles, 1, engine::Node::kInvalidTag);
}
