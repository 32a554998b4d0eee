// Level files: any bytes as the file of level 1 give a game screen (an empty board for an
// unreadable file) whose stock rows hold only bubbles in real cells, with a last row inside
// the 60 stock rows, and which runs its first frames.
#include <cstdio>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "FuzzTarget.h"
#include "Game/BubbleSprite.h"
#include "Game/GamePlayLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace {

void setUp() {
    fuzz::bootGame();
    // The input's level file is found before the generated one.
    engine::FileUtils::getInstance().addSearchPath(fuzz::scratchDirectory(), true);
}

void run(const uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile("levelstage1_1.plist", fuzz::text(data, size));
    VariableCell* session = VariableCell::sharedBank();
    session->setCurrentGameMode(GameModeStage);
    session->setLevel(1);
    session->setCurrentScene(1);
    {
        engine::AutoreleasePool pool;
        engine::Scene* scene = GamePlayLayer::scene();
        if (!scene) return;
        auto* game = dynamic_cast<GamePlayLayer*>(scene->getChildByTag(1));
        FUZZ_EXPECT(game != nullptr);
        // After the set-up the lowest rows are on the board, the rest wait in the stock rows
        // up to the handle row; every bubble sits in a real cell that matches its own row and
        // column, and they are exactly the bubbles the level counts.
        const int lastStockRow = session->getLevelStageHandleRow();
        FUZZ_EXPECT(lastStockRow >= -1 && lastStockRow < GamePlayLayer::kStockRows);
        int bubbles = 0;
        const auto check = [&](const BubbleSprite* b, int r, int c) {
            if (!b) return;
            FUZZ_EXPECT(c < (r % 2 == 0 ? 10 : 9));
            FUZZ_EXPECT(b->getGridRow() == r && b->getGridCol() == c);
            FUZZ_EXPECT(b->getKind() >= 0 && b->getKind() < BubbleKindNone);
            ++bubbles;
        };
        for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
            for (int c = 0; c < GamePlayLayer::kColumns; ++c) check(game->board[r][c], r, c);
        for (int r = 0; r < GamePlayLayer::kStockRows; ++r) {
            for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
                if (game->stockRows[r][c]) FUZZ_EXPECT(r <= lastStockRow);
                check(game->stockRows[r][c], r, c);
            }
        }
        FUZZ_EXPECT(bubbles == session->getLevelPopNum()); // the count the win check uses
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        for (int frame = 0; frame < 3; ++frame) director->stepFrame(1.f / 60);
        director->end();
        director->stepFrame(1.f / 60);
    }
    // The game's sheets and textures stay cached from one input to the next (they are the same
    // every time; decoding them again would take most of the time of an input).
}

} // namespace

BUBBLE_FUZZ_TARGET(level, setUp, run)
