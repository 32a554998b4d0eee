// Which bubbles appear: the endless start board and the rows that come in from above when the
// board has receded (generated in endless mode, taken from the level's waiting rows in stage
// mode), the bubbles a boss sends, the endless difficulty steps and the launcher's kinds. The
// rules are the board model's; this file turns its answers into bubbles on the screen.
#include <algorithm>
#include <cmath>

#include "BriagePlatform.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Game/GamePlayLayerModel.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteBatchNode.h"

namespace {


// The model's generator with the screen's running state loaded into it.
board::Generator generatorOf(const GamePlayLayer& layer) {
    board::Generator gen(gameview::draw);
    gen.chooseKinds = layer.chooseKinds;
    gen.repeatKind = layer.repeatKind;
    return gen;
}

} // namespace

// Makes board rows fromRow .. toRow hold what the model holds: a cell whose kind changed gets a
// new bubble at its cell (a bubble already on the screen is replaced in place), a cell the model
// emptied loses its bubble. New bubbles are added to the bubble batch.
static void applyModelRows(GamePlayLayer& layer, const board::Board& model, int fromRow, int toRow) {
    for (int r = std::max(fromRow, 0); r <= toRow && r < GamePlayLayer::kBoardRows; ++r) {
        for (int c = 0; c < board::columnsInRow(r); ++c) {
            BubbleSprite*& cell = layer.board[r][c];
            const BubbleKind want = model.kind(r, c);
            if (cell && cell->getKind() == want) continue;
            engine::Point at = gameview::toScreen(board::cellCentre(r, c, VariableCell::sharedBank()->getPopStarPosY()));
            if (cell) {
                at = cell->getPosition();
                cell->removeFromParentAndCleanup(true);
                cell = nullptr;
            }
            if (want == BubbleKindNone) continue;
            cell = BubbleSprite::create(want, r, c);
            if (!cell) continue;
            cell->setPosition(at);
            if (layer.bubbleBatch) layer.bubbleBatch->addChild(cell);
        }
    }
}

void GamePlayLayer::ResetChooseKind() { chooseKinds = board::chooseKindsFor(VariableBank::sharedBank()->getBubbleTypeColor()); }

void GamePlayLayer::CreateBubbleRandom(int rows) {
    board::Board model = gameview::modelOf(board);
    board::Generator gen = generatorOf(*this);
    gen.createRandom(model, rows, gameview::profileParams());
    chooseKinds = gen.chooseKinds;
    repeatKind = gen.repeatKind;
    applyModelRows(*this, model, 0, rows - 1);
}

void GamePlayLayer::HandleBubbleAfterCreatedRandom(int fromRow, int toRow) {
    board::Board model = gameview::modelOf(board);
    board::Generator gen = generatorOf(*this);
    gen.settleRows(model, fromRow, toRow);
    repeatKind = gen.repeatKind;
    applyModelRows(*this, model, 0, fromRow);
}

bool GamePlayLayer::CheckWoodHand(int row, int col) { return board::checkWoodHand(gameview::modelOf(board), {row, col}); }

bool GamePlayLayer::CheckEleHand(int row, int col) { return board::checkEleHand(gameview::modelOf(board), {row, col}); }

bool GamePlayLayer::IsBubbleTopHappenNull(bool, int row, int col) {
    return board::isTopEmpty(gameview::modelOf(board), {row, col});
}

void GamePlayLayer::AddNewBubbleWhenHappenNull(int row, int fromCol, int toCol) {
    board::Board model = gameview::modelOf(board);
    board::Generator gen = generatorOf(*this);
    gen.chainUp(model, row, fromCol, toCol);
    repeatKind = gen.repeatKind;
    applyModelRows(*this, model, 0, row - 1);
}

void GamePlayLayer::HandEndlessBubble() {
    board::Board model = gameview::modelOf(board);
    board::Generator gen = generatorOf(*this);
    gen.endlessStartBoard(model, gameview::profileParams());
    chooseKinds = gen.chooseKinds;
    repeatKind = gen.repeatKind;
    applyModelRows(*this, model, 0, 21);
}

bool GamePlayLayer::IsNeedToAddNewBubble() {
    VariableCell* session = VariableCell::sharedBank();
    if (isShotFlying) return false;
    if (session->getCurrentGameMode() == GameModeStage && session->getLevelStageHandleRow() < 1) return false;
    if (visibleRows < 0 || visibleRows >= kBoardRows) return false;
    for (int c = 0; c < kColumns; ++c)
        if (board[visibleRows][c]) return false;
    return AddNewBubble();
}

bool GamePlayLayer::AddNewBubble() {
    VariableCell* session = VariableCell::sharedBank();
    const bool stage = session->getCurrentGameMode() == GameModeStage;
    int H = std::min(visibleRows, kBoardRows - 2);
    // The reference row: the lowest occupied row at or above H. On a board without one (a shot has
    // just emptied it), the new rows are placed from the ceiling, as row 0 would lie.
    int L = -1;
    float yFirst = 0;
    for (int r = H; r >= 0 && L < 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (board[r][c]) {
                L = r;
                yFirst = board[r][c]->getPositionY();
                break;
            }
    if (L < 0) {
        L = 0;
        yFirst = session->getPopStarPosY();
    }
    const float y0 = std::round(yFirst);
    int n = H - L;
    if (n % 2 != 0) {
        ++n;
        ++H;
    }
    if (n <= 0) return false;
    const auto shiftRows = [this](int lowest, int by) {
        for (int r = std::min(lowest, kBoardRows - 1 - by); r >= 0; --r)
            for (int c = 0; c < kColumns; ++c) {
                BubbleSprite* b = board[r][c];
                board[r][c] = nullptr;
                if (!b) continue;
                b->setGridRow(r + by);
                board[r + by][c] = b;
            }
    };
    const int waiting = session->getLevelStageHandleRow();
    if (stage && n > waiting) {
        // Fewer rows wait than are needed: all of them come in.
        const int S = waiting + 1;
        shiftRows(L, S);
        const int T = L + S;
        for (int k = 0; k <= waiting && k < kBoardRows; ++k)
            for (int c = 0; c < kColumns; ++c) {
                BubbleSprite* b = stockRows[k][c];
                stockRows[k][c] = nullptr;
                if (!b) continue;
                b->setGridRow(k);
                b->setPositionY(yFirst + board::kRowHeight * static_cast<float>(T - k));
                board[k][c] = b;
            }
        session->setLevelStageHandleRow(0);
        session->setPopStarPosY(yFirst + board::kRowHeight * static_cast<float>(T));
        return true;
    }
    shiftRows(L, n);
    if (stage) {
        const int first = waiting - n + 1;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < kColumns; ++c) {
                BubbleSprite* b = stockRows[first + i][c];
                stockRows[first + i][c] = nullptr;
                if (!b) continue;
                b->setGridRow(i);
                b->setPositionY(y0 + board::kRowHeight * static_cast<float>(H - i));
                board[i][c] = b;
            }
        session->setLevelStageHandleRow(waiting - n);
        session->setPopStarPosY(y0 + board::kRowHeight * static_cast<float>(H));
        return true;
    }

    // Endless: new rows until the old board hangs from them.
    board::Board model = gameview::modelOf(board);
    board::Generator gen = generatorOf(*this);
    board::GenerationParams params = gameview::profileParams();
    for (const board::Cell& gone : gen.fillNewRows(model, n, params)) {
        // A bubble that hangs from nothing even now leaves the board (and the screen).
        if (BubbleSprite*& b = board[gone.row][gone.col]) {
            b->removeFromParentAndCleanup(true);
            b = nullptr;
        }
    }
    chooseKinds = gen.chooseKinds;
    repeatKind = gen.repeatKind;
    const auto rowY = [&](int row) { return y0 + board::kRowHeight * static_cast<float>(H - row); };
    // The boss rule runs bubble by bubble, and a boss's own set-up draws from the generator right
    // after the draw that made it.
    int useBossNum = params.useBossNum;
    board::applyBossRule(model, n, session->getScoreLevel(), useBossNum, gameview::draw,
                         [&](board::Cell cell, BubbleKind kind, int level) {
                             BubbleSprite* boss = BubbleSprite::create(kind, cell.row, cell.col, level);
                             if (!boss) return;
                             boss->setPosition(engine::Point(board::cellCentre(cell.row, cell.col, 0).x, rowY(cell.row)));
                             if (bubbleBatch) bubbleBatch->addChild(boss);
                             board[cell.row][cell.col] = boss;
                         });
    VariableBank::sharedBank()->setUseBossNum(useBossNum);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < board::columnsInRow(r); ++c) {
            const BubbleKind kind = model.kind(r, c);
            if (kind == BubbleKindNone || board[r][c]) continue;
            BubbleSprite* b = BubbleSprite::create(kind, r, c);
            if (!b) continue;
            b->setPosition(engine::Point(board::cellCentre(r, c, 0).x, rowY(r)));
            if (bubbleBatch) bubbleBatch->addChild(b);
            board[r][c] = b;
        }
    // Row n: a bubble the thinning replaced keeps its place on the screen.
    for (int c = 0; c < board::columnsInRow(n); ++c) {
        BubbleSprite*& b = board[n][c];
        const BubbleKind kind = model.kind(n, c);
        if (b && b->getKind() == kind) continue;
        const engine::Point at = b ? b->getPosition() : engine::Point(board::cellCentre(n, c, 0).x, rowY(n));
        if (b) b->removeFromParentAndCleanup(true);
        b = kind == BubbleKindNone ? nullptr : BubbleSprite::create(kind, n, c);
        if (!b) continue;
        b->setPosition(at);
        if (bubbleBatch) bubbleBatch->addChild(b);
    }
    session->setPopStarPosY(y0 + board::kRowHeight * static_cast<float>(H));
    return true;
}

void GamePlayLayer::AddNewBubbleByBoss(BubbleSprite* boss) {
    if (!boss || VariableCell::sharedBank()->getGameState() == GameStateLost) return;
    BubbleKind kind = boss->getGKind();
    if (boss->getKind() == BubbleKindBoss2) {
        ResetChooseKind();
        kind = chooseKinds.empty() ? BubbleKindGreen
                                   : chooseKinds[static_cast<std::size_t>(
                                         CommonFunction::random(0, static_cast<int>(chooseKinds.size())))];
    }
    std::vector<board::Cell> heading;
    for (const auto& b : incomingBubbles) heading.push_back({b->getGridRow(), b->getGridCol()});
    const auto candidates = board::bossSpawnCandidates(gameview::modelOf(board), boss->getGridRow(), heading);
    if (candidates.empty()) return;
    const board::Cell cell =
        candidates[static_cast<std::size_t>(CommonFunction::random(0, static_cast<int>(candidates.size())))];
    BubbleSprite* b = BubbleSprite::create(kind, cell.row, cell.col);
    if (!b) return;
    const engine::Point target = b->getHandlePos();
    b->setScale(0.1f);
    b->setPosition(boss->getPosition());
    if (bubbleBatch) bubbleBatch->addChild(b);
    b->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.2f, 1.0f)}),
         engine::CallFuncN::create([this](engine::Node* node) { RemoveBubbleFromList(node); })}));
    incomingBubbles.emplace_back(b);
}

void GamePlayLayer::UpDifficult() {
    board::GenerationParams params = gameview::profileParams();
    board::upDifficult(params, shotCount, shotsPerAdvance);
    gameview::storeProfileParams(params);
}

void GamePlayLayer::CountBoardBubbles(std::vector<BubbleKind>& kinds) { kinds = board::countBoardKinds(gameview::modelOf(board)); }

BubbleKind GamePlayLayer::getNextKind() {
    CountBoardBubbles(boardKinds);
    nextKind = GetBubbleKind(boardKinds);
    return static_cast<BubbleKind>(nextKind);
}

void GamePlayLayer::GenFirstNextBubble() {
    if (nextBubble) return;
    const BubbleKind k = getNextKind();
    if (k == BubbleKindNone) return;
    nextBubble = BubbleSprite::create(k, BubbleSlotNext, BubbleSlotNext);
    if (nextBubble) addChild(nextBubble, 2);
}

bool GamePlayLayer::isNeedToChangeBubble(BubbleSprite* b) { return b && board::needsChange(b->getKind(), boardKinds); }
