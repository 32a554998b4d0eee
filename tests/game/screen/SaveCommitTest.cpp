// A game's save is one commit of the board snapshot and the profile: whatever step of it fails
// (a full disk at any write) or is killed, the resumed game is the previous save whole or the
// new one whole, never a score of one save on the board of another.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameHarness.h"
#include "engine_testing/TestHooks.h"

namespace gametest {
namespace {

VariableCell* session() { return VariableCell::sharedBank(); }
VariableBank* profile() { return VariableBank::sharedBank(); }

// Files in a save: the profile's three, the snapshot, and a backup of each.
constexpr int kFilesPerSave = 8;

class SaveCommit : public GameTest {
protected:
    struct Saved {
        std::vector<std::string> board;
        int score;
        int shots;
    };

    // An endless game in play, saved with `score`; what the save holds.
    Saved playAndSave(int score) {
        GamePlayLayer* g = game();
        session()->setScoreLevel(score);
        g->shotCount = score % 19;
        g->saveData();
        return {boardCells(), score, g->shotCount};
    }
    // One more bubble on the board than the last save had.
    void changeBoard() {
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (placeBubble(12, c, BubbleKindRed)) return;
        FAIL() << "no free cell in row 12";
    }
    // A new process resumes the endless game from the files.
    void resume() {
        profile()->resetToDefaults();
        profile()->resetInfoFromFile();
        session()->resetToDefaults();
        ASSERT_NE(startEndless(true), nullptr);
    }
    void expectResumed(const Saved& saved) {
        EXPECT_EQ(boardCells(), saved.board);
        EXPECT_EQ(session()->getScoreLevel(), saved.score);
        EXPECT_EQ(game()->shotCount, saved.shots);
    }
    void startPlaying() {
        profile()->resetToDefaults();
        session()->resetToDefaults();
        ASSERT_NE(startEndless(), nullptr);
        playUntilPlaying();
        playUntilIdle();
    }
};

// A full disk at each write of the save in turn: the save fails whole; the next start resumes
// the previous save, also after a later save of the profile alone (a settings dialog closing),
// which must not pair the failed save's numbers with the old board.
TEST_F(SaveCommit, ASaveFailingAtAnyWriteResumesThePreviousGameWhole) {
    for (int spared = 0; spared < kFilesPerSave; ++spared) {
        SCOPED_TRACE(testing::Message() << "the write after " << spared << " fails");
        startPlaying();
        const Saved first = playAndSave(27100);
        changeBoard();
        engine::hooks::FileWriteFaults& faults = engine::hooks::fileWriteFaults();
        faults.writesBeforeFault = spared;
        faults.failWrite = true;
        playAndSave(30000);
        faults = engine::hooks::FileWriteFaults();
        EXPECT_TRUE(profile()->saveInfoToFile());
        resume();
        expectResumed(first);
    }
}

// Killed after each step of the save (eight files written, the record, eight renames, the
// record removed): before the record the previous game resumes, after it the new one.
TEST_F(SaveCommit, ASaveKilledAtAnyStepResumesOneWholeGame) {
    constexpr int kSteps = 2 * kFilesPerSave + 2;
    for (int done = 0; done < kSteps; ++done) {
        SCOPED_TRACE(testing::Message() << "killed after " << done << " steps");
        startPlaying();
        const Saved first = playAndSave(27100);
        changeBoard();
        engine::hooks::fileWriteFaults().crashAfterCommitSteps = done;
        const Saved second = playAndSave(30000);
        engine::hooks::fileWriteFaults() = engine::hooks::FileWriteFaults();
        resume();
        expectResumed(done > kFilesPerSave ? second : first);
    }
}

// A snapshot damaged after its save is kept aside, and the backup written with it comes back.
TEST_F(SaveCommit, ADamagedSnapshotResumesFromItsBackup) {
    startPlaying();
    const Saved saved = playAndSave(4500);
    const std::string snapshot = headless().writableDir() + "cell_info_file.plist";
    std::ofstream(snapshot, std::ios::binary | std::ios::trunc) << "<?xml version=\"1.0\"?><plist><dict><key>bub";
    resume();
    expectResumed(saved);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(headless().writableDir()))
        kept = kept || entry.path().filename().string().rfind("cell_info_file.plist.unreadable-", 0) == 0;
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace gametest
