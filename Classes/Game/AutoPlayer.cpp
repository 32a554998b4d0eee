/*
 * Plays the running game screen by sending touches, one small step per frame. beforeFrame first
 * looks for the end of the round, then waits for the launcher, turns the screen into a
 * board::Round with roundOf and lets board::chooseShot pick the touch. The phase goes from
 * Waiting, by way of Swapped if the bubbles are exchanged, to Fired and back. checkSoundness
 * inspects the same screen after the frame and ends the round through finish on the first broken
 * rule. Both write into result_, which resultJson turns into text, and once it is marked finished
 * beforeFrame plays no more.
 */
#include "Game/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Board/BoardBot.h"
#include "Board/BoardPath.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Game/GamePlayLayerModel.h"
#include "engine/Director.h"
#include "engine/KeyDispatcher.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TouchDispatcher.h"

namespace {

// Frames the bot lets pass between seeing the launcher ready and acting, as a player would.
constexpr int kThinkFrames = 3;

// True when `after` is the view `before` shows once its two bubbles have changed places: the same
// board, bubble for bubble and centre for centre, the same ceiling and danger rows.
bool swappedView(const board::Round& before, const board::Round& after) {
    // Floats are compared exactly on purpose: if the ceiling has moved at all, the remembered shot
    // no longer fits and a new search is needed.
    if (after.current != before.next || after.next != before.current || after.endless != before.endless ||
        after.ceilingY != before.ceilingY || after.shotCeilingY != before.shotCeilingY ||
        after.visibleWidth != before.visibleWidth || after.dangerRow != before.dangerRow ||
        after.board.rows() != before.board.rows())
        return false;
    for (int r = 0; r < before.board.rows(); ++r)
        for (int c = 0; c < board::columnsInRow(r); ++c) {
            const board::Cell cell{r, c};
            if (after.board.kind(cell) != before.board.kind(cell)) return false;
            // Centres count only for occupied cells, since an empty cell has no bubble whose place
            // could differ.
            if (before.board.occupied(cell) && after.board.position(cell) != before.board.position(cell)) return false;
        }
    return true;
}

// The choice to swap as the shot it leads to: no swap, and no swap cost in its value.
board::BotChoice unswapped(board::BotChoice choice) {
    choice.swap = false;
    // The value of a swapping choice already has the swap cost taken off, so adding it back gives
    // the value of the bare shot.
    choice.outcome.value += board::kSwapCost;
    return choice;
}

// Sends one whole tap or aim within a single frame. With moveFirst a move to the same point comes
// between press and release, as when a finger aims; the swap tap goes without it.
void touch(engine::Point at, bool moveFirst) {
    engine::TouchDispatcher& touches = engine::Director::getInstance()->getTouchDispatcher();
    touches.touchBegan(0, at);
    if (moveFirst) touches.touchMoved(0, at);
    touches.touchEnded(0, at);
}

} // namespace

board::Round AutoPlayer::roundOf(GamePlayLayer& g, bool canSwap) {
    VariableCell* session = VariableCell::sharedBank();
    board::Round v;
    v.board = gameview::modelOf(g.board);
    for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (const BubbleSprite* b = g.board[r][c])
                if (kindRules(b->getKind()).boss) v.bosses.push_back({{r, c}, b->getLevel(), b->getHittedTimes()});
    v.current = g.currentBubble ? g.currentBubble->getKind() : BubbleKindNone;
    v.next = g.nextBubble ? g.nextBubble->getKind() : BubbleKindNone;
    // No swap is offered while a prop's shot is loaded or no next bubble waits, so the search
    // can't plan one the launcher has no bubble for.
    v.canSwap = canSwap && g.nextBubble && !kindRules(v.current).propShot;
    v.endless = session->getCurrentGameMode() == GameModeEndless;
    v.ceilingY = session->getPopStarPosY();
    v.shotCeilingY = g.shotCeilingY;
    v.visibleWidth = g.w;
    v.visibleHeight = g.h;
    // Rows whose bubbles would sit within about two rows of the danger line.
    v.dangerRow = static_cast<int>((v.ceilingY - board::kDangerLineY - board::kBubbleRadius - 2 * board::kRowHeight) / board::kRowHeight);
    v.shotsPerAdvance = g.shotsPerAdvance;
    v.explainsFirstAdvance = VariableBank::sharedBank()->getIsFstMovedown();
    v.counters.shotsSinceAdvance = g.shotsSinceAdvance;
    v.counters.score = session->getScoreLevel();
    v.counters.combo = session->getCombo();
    return v;
}

bool AutoPlayer::launcherReady(const GamePlayLayer& g) {
    return VariableCell::sharedBank()->getGameState() == GameStatePlaying && g.currentBubble && !g.shotBubble &&
           !g.isShotFlying && !g.isReloading && !g.isAdvancing && g.incomingBubbles.empty();
}

AutoPlayer::LiveObjects AutoPlayer::liveObjects() { return {engine::liveNodeCount(), engine::liveRefCount()}; }

// Only nodes decide; the object counts are just printed along. The early return also keeps the
// unsigned subtraction below from wrapping when fewer nodes are alive than before.
std::string AutoPlayer::leakedSince(const LiveObjects& before, const LiveObjects& after) {
    if (after.nodes <= before.nodes) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "nodes leaked by the game: %zu (alive before it %zu, after it %zu; objects %zu, then %zu)",
                  after.nodes - before.nodes, before.nodes, after.nodes, before.objects, after.objects);
    return text;
}

void AutoPlayer::finish(bool won) {
    VariableCell* session = VariableCell::sharedBank();
    result_.finished = true;
    result_.won = won;
    result_.score = session->getScoreLevel();
    result_.stars = 0;
    if (won && !result_.endless) {
        const float s = static_cast<float>(result_.score), t = static_cast<float>(session->getTotalBubbleScore());
        // With a total of 1000, a score of 250 gives one star, 251 to 999 give two and 1000 gives
        // three. The quarter is tested first, so a total of 0 with a score of 0 gives one star.
        result_.stars = s <= t * 0.25f ? 1 : s >= t ? 3 : 2;
    }
}

bool AutoPlayer::beforeFrame() {
    if (result_.finished) return false;
    ++result_.frames;
    VariableCell* session = VariableCell::sharedBank();
    GamePlayLayer* g = GamePlayLayer::running();
    if (!started_) {
        started_ = true;
        result_.endless = session->getCurrentGameMode() == GameModeEndless;
        result_.level = result_.endless ? 0 : session->getLevel();
    }
    // With a limit of 100, the calls for frames 1 to 100 may play and call 101 ends the round as
    // not won. Frames without a game screen count too, so a screen that never appears can't keep
    // the bot waiting forever.
    if (result_.frames > frameLimit_) {
        finish(false);
        return false;
    }
    if (!g) return true;
    // Comes before the end checks, so a boss that arrived just before the round ended is still
    // counted.
    countBosses(*g);
    if (session->getGameState() == GameStateLost) {
        finish(false);
        return false;
    }
    // A won level is reported only after the vanishing and falling bubbles are gone, so the score
    // is read once the board has settled.
    if (!result_.endless && session->getLevelUp() && g->removingBubbles.empty() && g->fallingBubbles.empty()) {
        finish(true);
        return false;
    }
    // The first-advance explanation waits for a touch on it; the Back key closes it the same way.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (scene->getChildByTag(SceneTags::kTagMaskLayer)) {
            engine::Director::getInstance()->getKeyDispatcher().dispatch(engine::Key::Back);
            return true;
        }
    if (phase_ == Phase::Fired) {
        // Looked at one frame after the touch: a touch that launched nothing is not counted as a
        // shot, and the bot simply chooses again.
        if (g->isShotFlying || g->shotBubble) ++result_.shots;
        phase_ = Phase::Waiting;
        waitFrames_ = 0;
        return true;
    }
    if (!launcherReady(*g)) {
        // Starting over here means the launcher must be ready for consecutive frames, not merely a
        // few frames in total.
        waitFrames_ = 0;
        return true;
    }
    // With kThinkFrames at 3, the first two ready frames pass and the bot acts on the third.
    if (++waitFrames_ < kThinkFrames) return true;
    // After a swap the view forbids another one until a shot is fired, otherwise the bot could
    // exchange the two bubbles back and forth without end.
    const board::Round view = roundOf(*g, phase_ != Phase::Swapped);
    // Right after a swap the board is usually just as it was: the shot chosen for the waiting
    // bubble is the one a new search over that bubble alone would choose.
    const board::BotChoice choice = phase_ == Phase::Swapped && swappedView(swapView_, view)
                                        ? unswapped(swapChoice_)
                                        : board::chooseShot(view);
    if (choice.swap) {
        touch(engine::Point(g->w / 2 + board::kNextOffsetX, board::kNextY), false);
        phase_ = Phase::Swapped;
        swapView_ = view;
        swapChoice_ = choice;
        waitFrames_ = 0;
        return true;
    }
    touch(gameview::toScreen(choice.touch), true);
    phase_ = Phase::Fired;
    return true;
}

// Counts a boss when its address is absent from the previous frame's list, so one that only moves
// to another row is not counted twice. The old addresses are compared and never followed, because
// those bubbles may be gone by now.
void AutoPlayer::countBosses(const GamePlayLayer& g) {
    std::vector<const void*> now;
    for (const auto& row : g.board)
        for (const BubbleSprite* b : row)
            if (b && (b->getKind() == BubbleKindBoss1 || b->getKind() == BubbleKindBoss2)) {
                now.push_back(b);
                if (std::find(bossesOnBoard_.begin(), bossesOnBoard_.end(), b) == bossesOnBoard_.end()) ++result_.bosses;
            }
    bossesOnBoard_ = std::move(now);
}

bool AutoPlayer::checkSoundness() {
    GamePlayLayer* g = GamePlayLayer::running();
    // Without a running screen there is nothing to check, and after a failure the first message is
    // kept, not replaced by its consequences.
    if (!g || !result_.failure.empty()) return result_.failure.empty();
    char text[160];
    // Copies the message into result_.failure, so callers may pass a local buffer, and finishes
    // the round so that the next beforeFrame returns false.
    const auto fail = [&](const char* what) {
        result_.failure = what;
        finish(false);
        return false;
    };
    if (VariableCell::sharedBank()->getScoreLevel() < 0) return fail("the score went below zero");
    // A bubble in two cells shows up twice among the board's bubbles.
    std::array<const BubbleSprite*, GamePlayLayer::kBoardRows * GamePlayLayer::kColumns> seen{};
    std::size_t count = 0;
    for (const auto& row : g->board)
        for (const BubbleSprite* b : row)
            if (b) seen[count++] = b;
    const auto end = seen.begin() + static_cast<std::ptrdiff_t>(count);
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise. Sorting puts equal addresses side by side for adjacent_find.
    std::sort(seen.begin(), end, std::less<const BubbleSprite*>());
    if (std::adjacent_find(seen.begin(), end) != end) return fail("one bubble sits in two cells");
    for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
            const BubbleSprite* b = g->board[r][c];
            if (b && (b->getGridRow() != r || b->getGridCol() != c || !b->getParent())) {
                std::snprintf(text, sizeof text, "the bubble in cell (%d, %d) does not know its cell or is off the screen", r, c);
                return fail(text);
            }
        }
    for (const auto* list : {&g->removingBubbles, &g->fallingBubbles, &g->incomingBubbles})
        for (const auto& b : *list)
            if (!b->getParent()) return fail("a vanishing, falling or arriving bubble is off the screen");
    const std::string nearShot = shotNearMovingBoard(*g, board::kFrameSeconds);
    if (!nearShot.empty()) return fail(nearShot.c_str());
    // Loose bubbles leave the board in the step that loosens them, but a shot that clears a coin
    // or air bubble on its way (or a piercing shot popping bubbles) drops what hung from them when
    // its flight ends. So they may stay only while that flight lasts, and never longer than any
    // flight can. Outside play (the start, the lost board's drop) the board is not checked.
    if (VariableCell::sharedBank()->getGameState() != GameStatePlaying) {
        looseFrames_ = 0;
        return true;
    }
    const std::vector<board::Cell> loose = board::looseCells(gameview::modelOf(g->board));
    if (loose.empty()) {
        looseFrames_ = 0;
        return true;
    }
    ++looseFrames_;
    const bool inFlight = g->isShotFlying && g->shotBubble;
    // During a flight, loose frames 1 to 300 are accepted and the 301st fails; with no shot in
    // flight the very first one fails.
    if (inFlight && looseFrames_ <= kLongestFlightFrames) return true;
    std::snprintf(text, sizeof text, "the bubble in cell (%d, %d) hangs from nothing (%d frames%s)", loose.front().row,
                  loose.front().col, looseFrames_, inFlight ? ", the shot still in flight" : "");
    return fail(text);
}

std::string AutoPlayer::shotNearMovingBoard(const GamePlayLayer& g, float frameSeconds) {
    const BubbleSprite* shot = g.shotBubble;
    if (!g.isAdvancing || !g.isShotFlying || !shot || shot->getKind() == BubbleKindInvincible) return {};
    // One frame of travel is allowed because a shot may overlap by that much before contact is
    // noticed. At 600 points a second and 1/60 second a frame that is 10 points, so with a
    // touching distance of 54 only centres closer than 44 are reported.
    const float nearest = board::kTouchDistance - shot->getMoveSpeed() * frameSeconds;
    for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
            const BubbleSprite* b = g.board[r][c];
            if (!b || kindRules(b->getKind()).letsShotPass()) continue;
            const float d = b->getPosition().distance(shot->getPosition());
            if (d >= nearest) continue;
            char text[160];
            std::snprintf(text, sizeof text, "a shot flies %.1f from the bubble in cell (%d, %d) while the board moves", d,
                          r, c);
            return text;
        }
    return {};
}

std::string AutoPlayer::resultJson() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"level\": %d, \"endless\": %s, \"won\": %s, \"shots\": %d, \"score\": %d, \"stars\": %d, "
                  "\"propsUsed\": %d, \"frames\": %ld, \"seed\": %ld, \"bosses\": %d",
                  result_.level, result_.endless ? "true" : "false", result_.won ? "true" : "false", result_.shots,
                  result_.score, result_.stars, result_.propsUsed, result_.frames, result_.seed, result_.bosses);
    // The closing brace is left out of the fixed part so the failure can still follow, and
    // appending it to the string keeps a long message from being cut by the buffer.
    std::string json = text;
    if (!result_.failure.empty()) json += ", \"failure\": \"" + result_.failure + "\"";
    return json + "}";
}
