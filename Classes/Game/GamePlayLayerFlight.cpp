// The shot in flight: its path and contacts worked out when it is fired (the board model's
// rules), the walls, what each contact does when the shot reaches it, the settling into the
// landing cell or at the ceiling, and the bubbles a boss sends arriving at their cells.
#include <algorithm>
#include <cmath>

#include "BriagePlatform.h"
#include "Common/Effect/CoinSprite.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Board/BoardShot.h"
#include "Game/GamePlayLayerModel.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteBatchNode.h"

namespace {


void sound(const char* name) { BriagePlatform::playSoundEffect(name, false, false); }

bool isPassThrough(const BubbleSprite* b) { return b && kindRules(b->getKind()).letsShotPass(); }

} // namespace

// A landing cell of -1, -1 means none. takePath writes the cell only when the path has one, so
// this reset is what keeps an old landing from being used by the next shot.
void GamePlayLayer::initCollipsionParam() {
    landingRow = -1;
    landingCol = -1;
}

// The query that describes the shot as it is now.
static board::PathQuery shotQuery(const GamePlayLayer& layer) {
    VariableCell* session = VariableCell::sharedBank();
    board::PathQuery q;
    q.shotPos = gameview::toBoard(layer.shotBubble->getPosition());
    q.shotAngle = layer.shotBubble->shotAngle;
    q.aimAngle = layer.aimAngle;
    q.piercing = kindRules(layer.shotBubble->getKind()).pierces();
    q.endless = session->getCurrentGameMode() == GameModeEndless;
    q.ceilingY = session->getPopStarPosY();
    q.shotCeilingY = layer.shotCeilingY;
    q.visibleWidth = layer.w;
    // A path recomputed during the flight counts the walls already bounced off, so the contacts
    // beyond the next wall are not taken as reached before the shot gets there.
    q.startTurn = layer.shotBubble->getTurnBackTimes();
    return q;
}

// The model's path into the screen's contacts and landing cell.
static void takePath(GamePlayLayer& layer, const board::ShotPath& path) {
    layer.contacts.clear();
    for (const board::Contact& c : path.contacts) {
        BubbleSprite* b = layer.board[c.cell.row][c.cell.col];
        if (!b) continue;
        b->setTurnBackTimes(c.turn);
        layer.contacts.push_back({c.slope, b, gameview::toScreen(c.point)});
    }
    if (path.landing.valid()) {
        layer.landingRow = path.landing.row;
        layer.landingCol = path.landing.col;
    }
}

// Works out the entire path again from the shot's present position. It runs when the shot is fired
// and once more if the board changes during the flight.
void GamePlayLayer::HandleShotColision() {
    contacts.clear();
    if (!shotBubble) return;
    takePath(*this, board::computePath(gameview::modelOf(board), shotQuery(*this)));
}

bool GamePlayLayer::checkCollision(float k, float c, int turn) {
    if (!shotBubble) return false;
    board::ShotPath path;
    // The contacts found so far go in with the path because takePath replaces the list with
    // whatever the path holds afterwards; without this they would be lost.
    path.contacts = gameview::modelContacts(contacts);
    const bool ended = board::walkSegments(gameview::modelOf(board), shotQuery(*this), k, c, turn, path);
    takePath(*this, path);
    return ended;
}

bool GamePlayLayer::bubbleCollipsionCheck(BubbleSprite* b, float sq, float k, float c, int turn) {
    if (!shotBubble || !b) return false;
    board::ShotPath path;
    path.contacts = gameview::modelContacts(contacts);
    // The model knows the bubble only by its cell, so its stored row and column must match its
    // place on the board.
    const bool ended = board::touchSegment(gameview::modelOf(board), shotQuery(*this), {b->getGridRow(), b->getGridCol()},
                                           sq, k, c, turn, path);
    takePath(*this, path);
    return ended;
}

void GamePlayLayer::GetBubbleCollipePos(engine::Point p, BubbleSprite* b) {
    if (!b) return;
    const board::Cell cell =
        board::landingCell(gameview::modelOf(board), {b->getGridRow(), b->getGridCol()}, gameview::toBoard(p), gameview::modelContacts(contacts));
    if (cell.valid()) {
        landingRow = cell.row;
        landingCol = cell.col;
    }
}

// Returns a new list without any record of the bubble, the others in their old order. The caller
// has to assign it back to contacts, and UpdateShotFlight notices the removal by the shorter list.
std::vector<CollipeBubbleSprite> GamePlayLayer::removeColipedBubble(const std::vector<CollipeBubbleSprite>& list,
                                                                    BubbleSprite* b) {
    std::vector<CollipeBubbleSprite> out;
    for (const CollipeBubbleSprite& c : list)
        if (c.bubble != b) out.push_back(c);
    return out;
}

// A coin or air bubble the shot reaches: collected or popped, its cell cleared, its record gone.
static void clearPassThrough(GamePlayLayer& layer, BubbleSprite* b) {
    const engine::Point at = b->getPosition();
    if (b->getKind() == BubbleKindCoin) {
        sound("get_money");
        if (CoinSprite* coin = CoinSprite::create()) {
            coin->setCoins(1);
            coin->setPosition(at);
            // The coin drifts down for half a second, travels for one more, and only then reports
            // to coinReached.
            coin->runAction(engine::Sequence::create(
                {engine::MoveBy::create(0.5f, engine::Point(0, -3)),
                 engine::MoveTo::create(1.0f, engine::Point(layer.w / 2 - 250, 175)),
                 engine::CallFuncN::create([&layer](engine::Node* n) { layer.coinReached(n); })}));
            layer.addChild(coin, 6);
        }
    } else {
        sound("bubble_air_collide");
    }
    // The record goes first so that contacts doesn't keep a bubble that has left the board, and
    // the bubble itself goes last because its row and column are still needed to clear the cell.
    layer.contacts = layer.removeColipedBubble(layer.contacts, b);
    layer.board[b->getGridRow()][b->getGridCol()] = nullptr;
    b->removeFromParentAndCleanup(true);
}

// Puts a new bubble of the shot's kind into the landing cell; the flying one is not moved there.
// landedBubble stays null whenever nothing was placed, and callers must test it before looking for
// a match.
void GamePlayLayer::AddNewBubbleAfterCollipsion() {
    landedBubble = nullptr;
    if (landingRow < 0 || landingCol < 0 || !shotBubble) return;
    // Rows differ in length, so the column is checked against its own row and not against
    // kColumns.
    if (landingRow >= kBoardRows || landingCol >= board::columnsInRow(landingRow)) return;
    BubbleSprite* there = board[landingRow][landingCol];
    // A coin or air bubble the shot was to clear on its way may still sit in the cell; it is
    // cleared now. Any other bubble there keeps the cell: a cell never holds two bubbles, and
    // the shot then stays out of the board.
    if (there && isPassThrough(there)) clearPassThrough(*this, there);
    // The cell is read again because the call above may just have emptied it.
    if (board[landingRow][landingCol]) return;
    BubbleSprite* b = BubbleSprite::create(shotBubble->getKind(), landingRow, landingCol);
    if (!b) return;
    board[landingRow][landingCol] = b;
    if (bubbleBatch) bubbleBatch->addChild(b);
    landedBubble = b;
}

void GamePlayLayer::AddLeaveBubble() {
    sound("bubble_no_dis");
    landedBubble = nullptr;
    if (!shotBubble) return;
    const int c = board::ceilingColumn(gameview::modelOf(board), shotBubble->getPositionX());
    // The sideways search can end on a taken cell; the shot then stays out of the board.
    if (kindRules(shotBubble->getKind()).blasts() || board[0][c]) return;
    BubbleSprite* b = BubbleSprite::create(shotBubble->getKind(), 0, c);
    if (!b) return;
    board[0][c] = b;
    if (bubbleBatch) bubbleBatch->addChild(b, 2);
    landedBubble = b;
}

// Runs when a bubble sent by a boss arrives. It settles in the cell the model picks, falls if that
// cell has no neighbour to hold on to, or vanishes if there is no cell for it.
void GamePlayLayer::RemoveBubbleFromList(engine::Node* node) {
    BubbleSprite* b = dynamic_cast<BubbleSprite*>(node);
    const auto found = std::find_if(incomingBubbles.begin(), incomingBubbles.end(),
                                    [b](const engine::RefPtr<BubbleSprite>& p) { return p.get() == b; });
    if (!b || found == incomingBubbles.end()) return; // dropped with a lost board, or the game restarted
    // This reference keeps the bubble alive once its entry in the list is erased.
    engine::RefPtr<BubbleSprite> keep = *found;
    incomingBubbles.erase(found);
    // The cells the other incoming bubbles are heading for are passed along with the board, as
    // those bubbles are not on it yet.
    std::vector<board::Cell> heading;
    for (const auto& other : incomingBubbles) heading.push_back({other->getGridRow(), other->getGridCol()});
    const board::Board model = gameview::modelOf(board);
    const board::Cell cell = board::bossArrivalCell(model, {b->getGridRow(), b->getGridCol()}, heading);
    if (!cell.valid()) {
        b->removeFromParentAndCleanup(true);
        return;
    }
    b->setGridRow(cell.row);
    b->setGridCol(cell.col);
    b->HandlePosition();
    // The model was taken before this bubble was placed, so it doesn't count as its own neighbour.
    // A bubble that falls here never enters the board array.
    if (board::neighbours(model, cell).empty()) {
        b->ChangeState(BubbleStateFalling);
        fallingBubbles.push_back(keep);
    } else {
        board[cell.row][cell.col] = b;
        // Whatever hangs loose now falls with its score set to 0. Each cell is emptied as its
        // bubble joins the falling list, so no bubble is in both places.
        for (BubbleSprite* loose : CheckFallBobble()) {
            board[loose->getGridRow()][loose->getGridCol()] = nullptr;
            loose->setScore(0);
            loose->ChangeState(BubbleStateFalling);
            fallingBubbles.emplace_back(loose);
        }
    }
    // The contacts of a shot in flight were worked out for the board as it was, so they are
    // computed again from where the shot is now.
    if (isShotFlying && shotBubble) HandleShotColision();
}

// The shot reached the ceiling row without meeting a bubble (stage).
static void settleAtCeiling(GamePlayLayer& L) {
    const KindRules& shot = kindRules(L.shotBubble->getKind());
    if (shot.wildcard) {
        L.AddLeaveBubble();
        L.removeCheckBubble();
        L.isShotFlying = false;
        L.BaidaShootHandle();
    } else if (shot.pierces()) {
        L.isShotFlying = false;
        L.removeCheckBubble();
        L.getNextKind();
        L.PlayRemoveAndCombo(0, false, false, engine::Point(), false);
    } else if (shot.blasts()) {
        const int c = board::ceilingColumn(gameview::modelOf(L.board), L.shotBubble->getPositionX());
        L.AddLeaveBubble();
        L.blastGroup = L.RemoveNearBombBubble(0, c);
        L.PlayingBomb(gameview::toScreen(board::cellCentre(0, c, VariableCell::sharedBank()->getPopStarPosY())), false);
    } else {
        L.AddLeaveBubble();
        L.removeCheckBubble();
        L.BreathEffects(6, 0.05f);
        L.isShotFlying = false;
        if (L.landedBubble) {
            VariableCell* session = VariableCell::sharedBank();
            L.sameKindGroup = L.GetSameKindNeighbors(L.landedBubble);
            const std::size_t g = L.sameKindGroup.size();
            if (g >= 3) {
                session->setCombo(session->getCombo() + 1);
                int n = 0;
                for (BubbleSprite* b : L.sameKindGroup) {
                    if (L.board[b->getGridRow()][b->getGridCol()] != b) continue;
                    L.board[b->getGridRow()][b->getGridCol()] = nullptr;
                    L.removingBubbles.emplace_back(b);
                    ++n;
                }
                L.PlayRemoveAndCombo(n, false, false, engine::Point(), false);
            } else if (g >= 1) {
                sound("bubble_no_dis");
                session->setCombo(-1);
            }
        }
    }
    L.getNextKind();
}

// The end of a flight that met nothing (or left the screen): the shot is gone, loose bubbles fall.
static void loseShot(GamePlayLayer& L) {
    L.isShotFlying = false;
    L.removeCheckBubble();
    L.getNextKind();
    L.PlayRemoveAndCombo(0, false, false, engine::Point(), false);
}

// The settle of an ordinary shot: the landing, the ripple and the match of its colour.
static void settleAndMatch(GamePlayLayer& L) {
    VariableCell* session = VariableCell::sharedBank();
    // The order matters: the landing needs the cell that the next call resets, and the guide line
    // drawn after that must already see the new bubble as an obstacle.
    L.AddNewBubbleAfterCollipsion();
    L.initCollipsionParam();
    if (L.currentBubble && session->getIsEnableAimLine()) L.SetLineOfSight(L.GetCurrentKindColor(L.currentBubble));
    L.isShotFlying = false;
    L.removeCheckBubble();
    L.BreathEffects(6, 0.05f);
    // Emptied first so that a shot that found no place gives a group of 0, which changes no combo
    // and skips the removal step below.
    L.sameKindGroup.clear();
    if (L.landedBubble) L.sameKindGroup = L.GetSameKindNeighbors(L.landedBubble);
    const std::size_t g = L.sameKindGroup.size();
    int n = 0;
    if (g >= 3) {
        session->setCombo(session->getCombo() + 1);
        for (BubbleSprite* b : L.sameKindGroup) {
            if (L.board[b->getGridRow()][b->getGridCol()] != b) continue;
            L.board[b->getGridRow()][b->getGridCol()] = nullptr;
            L.removingBubbles.emplace_back(b);
            ++n;
        }
    } else if (g >= 1) {
        sound("bubble_no_dis");
        session->setCombo(-1);
    }
    if (g >= 1) {
        L.PlayRemoveAndCombo(n, false, false, engine::Point(), false);
        // The matched bubbles have left the board since the line was last drawn, so it may now
        // reach further.
        if (L.currentBubble && session->getIsEnableAimLine()) L.SetLineOfSight(L.GetCurrentKindColor(L.currentBubble));
    }
}

// An electric bubble reached: it and every other bubble of its row leave the board.
static void strikeElectric(GamePlayLayer& L, BubbleSprite* e) {
    L.isShotFlying = false;
    sound("ele");
    const int row = e->getGridRow();
    const float y = e->getPositionY();
    const engine::Point at = e->getPosition();
    const int col = e->getGridCol();
    L.initElectricEffectSpe(1, engine::Point(0, y), engine::Point(840, y));
    L.board[row][col] = nullptr;
    e->removeFromParentAndCleanup(true);
    int n = 0;
    for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
        if (BubbleSprite* b = L.board[row][c]) {
            L.board[row][c] = nullptr;
            L.removingBubbles.emplace_back(b);
            ++n;
        }
    }
    if (L.shotBubble && kindRules(L.shotBubble->getKind()).blasts()) {
        L.blastGroup = L.RemoveNearBombBubble(row, col);
        L.PlayingBomb(at, true);
    }
    L.removeCheckBubble();
    L.PlayRemoveAndCombo(n, false, false, engine::Point(), false);
    L.isElectricActive = true;
}

// A boss reached: it takes a hit and leaves when its hits reach its level; the shot is used up.
static void hitBoss(GamePlayLayer& L, BubbleSprite* boss) {
    L.isShotFlying = false;
    boss->setHittedTimes(boss->getHittedTimes() + 1);
    if (boss->getHittedTimes() == boss->getLevel()) {
        sound("dead");
        L.board[boss->getGridRow()][boss->getGridCol()] = nullptr;
        boss->removeFromParentAndCleanup(true);
    } else {
        sound("hurt");
    }
    L.removeCheckBubble();
    L.PlayRemoveAndCombo(0, false, false, engine::Point(), false);
}

bool GamePlayLayer::UpdateShotFlight(float) {
    BubbleSprite* S = shotBubble;
    if (!S) return true;
    VariableCell* session = VariableCell::sharedBank();
    const bool piercing = kindRules(S->getKind()).pierces();
    if (piercing) {
        if (S->getPositionX() > board::kPiercingLostRightX || S->getPositionX() < board::kPiercingLostLeftX) {
            loseShot(*this);
            return false;
        }
    } else {
        board::ShotMotion m{gameview::toBoard(S->getPosition()), S->shotAngle, 0, 0, 0, S->getTurnBackTimes()};
        if (board::bounceOffWalls(m, aimAngle)) {
            S->setPosition(gameview::toScreen(m.pos));
            S->shotAngle = m.angle;
            S->setRotation(450 - S->shotAngle * board::kDegreesPerRadian);
            S->setTurnBackTimes(m.turns);
        }
    }
    const bool stage = session->getCurrentGameMode() == GameModeStage;
    if (contacts.empty()) {
        if (stage && S->getPositionY() >= session->getPopStarPosY()) {
            settleAtCeiling(*this);
            return true;
        }
        if (!stage && S->getPositionY() >= shotCeilingY) {
            loseShot(*this);
            return true;
        }
    }
    // A shot whose contacts lie behind it would fly on for ever; once it has left the screen
    // and passed the highest contact and, in stage mode, the ceiling row where it settles (a
    // board taller than the screen hangs above its top), the flight ends as a lost shot.
    float top = stage ? std::max(h, session->getPopStarPosY()) : h;
    for (const CollipeBubbleSprite& c : contacts) top = std::max(top, c.point.y);
    if (S->getPositionY() > top + board::kShotLostMargin || S->getPositionX() > w + board::kShotLostMargin ||
        S->getPositionX() < -board::kShotLostMargin) {
        loseShot(*this);
        return true;
    }
    const int T = S->getTurnBackTimes();
    for (std::size_t i = 0; i < contacts.size();) {
        const CollipeBubbleSprite record = contacts[i];
        BubbleSprite* b = record.bubble;
        const board::Contact asModel{record.slope, {}, gameview::toBoard(record.point), b ? b->getTurnBackTimes() : 0};
        if (!b || !board::contactReached(asModel, gameview::toBoard(S->getPosition()), T)) {
            ++i;
            continue;
        }
        const std::size_t before = contacts.size();
        switch (board::contactEffect(S->getKind(), b->getKind())) {
        case board::ContactEffect::StrikeRow: strikeElectric(*this, b); break;
        case board::ContactEffect::HitBoss: hitBoss(*this, b); break;
        case board::ContactEffect::Collect:
        case board::ContactEffect::Pop:
            clearPassThrough(*this, b);
            if (contacts.empty()) PlayRemoveAndCombo(0, false, false, engine::Point(), false);
            break;
        case board::ContactEffect::Pierce:
            sound("bubble_dis");
            contacts = removeColipedBubble(contacts, b);
            board[b->getGridRow()][b->getGridCol()] = nullptr;
            b->removeFromParentAndCleanup(true);
            break;
        case board::ContactEffect::Blast:
            blastGroup = RemoveNearBombBubble(b->getGridRow(), b->getGridCol());
            PlayingBomb(b->getPosition(), false);
            break;
        case board::ContactEffect::SettleWildcard:
            AddNewBubbleAfterCollipsion();
            initCollipsionParam();
            if (currentBubble && session->getIsEnableAimLine()) SetLineOfSight(GetCurrentKindColor(currentBubble));
            isShotFlying = false;
            removeCheckBubble();
            BaidaShootHandle();
            break;
        case board::ContactEffect::Settle: settleAndMatch(*this); break;
        }
        getNextKind();
        if (!isShotFlying || !shotBubble) break;
        if (contacts.size() >= before) ++i;
    }
    return true;
}
