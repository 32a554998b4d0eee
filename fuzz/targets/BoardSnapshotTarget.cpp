// Board snapshots (cell_info_file.plist of the endless game, cell_info_file_stage.plist of a
// stage level): any file resumed through the game screen's own restore gives a board whose
// bubbles each sit in a real cell that matches their own row and column, are of a kind that
// rests on a board, stand at a finite place and live in the bubble batch; the screen then runs
// its first frames.
//
// The first byte of an input chooses the game (bit 0: a stage level, else endless) and the form
// of the rest (bit 1: each bubble's dictionary in clear, encrypted here as the game writes it,
// so that mutations reach the values; else the file's bytes as they stand).
#include <cmath>
#include <filesystem>

#include "Common/CommonFunction.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "FuzzTarget.h"
#include "Game/BubbleSprite.h"
#include "Game/GamePlayLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"

namespace {

void setUp() {
    fuzz::bootGame();
}

// The file's bytes: each dictionary entry of a clear-form snapshot encrypted as the game does.
std::string snapshotBytes(const std::string& rest, bool clear) {
    if (!clear) return rest;
    engine::AutoreleasePool pool;
    engine::Dictionary* plain = engine::parsePlistDictionary(rest);
    engine::RefPtr<engine::Dictionary> stored(engine::Dictionary::create());
    for (const auto& [key, value] : plain->entries()) {
        const auto* bubble = dynamic_cast<const engine::Dictionary*>(value.get());
        stored->setObject(bubble ? CommonFunction::encryptDictionary(bubble).get() : value.get(), key);
    }
    return engine::writePlist(stored.get());
}

// Every file a restore may leave: the snapshot, its backup and the copies kept aside.
void removeSnapshots() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDirectory(), error))
        if (entry.path().filename().string().rfind("cell_info_file", 0) == 0) std::filesystem::remove(entry.path(), error);
}

void expectResting(const BubbleSprite* b, int r, int c) {
    FUZZ_EXPECT(c < (r % 2 == 0 ? 10 : 9));
    FUZZ_EXPECT(b->getGridRow() == r && b->getGridCol() == c);
    const BubbleKind kind = b->getKind();
    FUZZ_EXPECT(kind >= 0 && kind < BubbleKindNone && kind != BubbleKindBomb && kind != BubbleKindInvincible);
    FUZZ_EXPECT(std::isfinite(b->getPositionX()) && std::isfinite(b->getPositionY()));
}

void run(const uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const bool stage = data[0] & 1;
    const std::string bytes = snapshotBytes(fuzz::text(data + 1, size - 1), data[0] & 2);
    fuzz::writeScratchFile(stage ? "cell_info_file_stage.plist" : "cell_info_file.plist", bytes);

    VariableCell* session = VariableCell::sharedBank();
    VariableBank* profile = VariableBank::sharedBank();
    profile->resetToDefaults();
    session->resetToDefaults();
    if (stage) {
        session->setCurrentGameMode(GameModeStage);
        session->setLevel(1);
        session->setCurrentScene(1);
        profile->setMaxLevel(1);
        profile->setIsPlayingStage(1);
    } else {
        session->setCurrentGameMode(GameModeEndless);
        session->setIsContinue(true);
        profile->setIsPlayingGame(true);
    }
    {
        engine::AutoreleasePool pool;
        engine::Scene* scene = GamePlayLayer::scene();
        FUZZ_EXPECT(scene != nullptr);
        auto* game = dynamic_cast<GamePlayLayer*>(scene->getChildByTag(1));
        FUZZ_EXPECT(game != nullptr && game->bubbleBatch != nullptr);
        for (int r = 0; r < GamePlayLayer::kBoardRows; ++r)
            for (int c = 0; c < GamePlayLayer::kColumns; ++c)
                if (const BubbleSprite* b = game->board[r][c]) {
                    expectResting(b, r, c);
                    FUZZ_EXPECT(b->getParent() == game->bubbleBatch);
                }
        for (int r = 0; r < GamePlayLayer::kStockRows; ++r)
            for (int c = 0; c < GamePlayLayer::kColumns; ++c)
                if (const BubbleSprite* b = game->stockRows[r][c]) {
                    FUZZ_EXPECT(stage);
                    expectResting(b, r, c);
                }
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        for (int frame = 0; frame < 3; ++frame) director->stepFrame(1.f / 60);
        director->end();
        director->stepFrame(1.f / 60);
    }
    removeSnapshots();
    // The game's sheets and textures stay cached from one input to the next, as in the level
    // target: they are the same every time.
}

} // namespace

BUBBLE_FUZZ_TARGET(board_snapshot, setUp, run)
