// Leaving during a game: the background handler saves it (board snapshot and profile fields),
// the foreground handler reloads the profile, and the next game screen of that level resumes
// the saved board.
#include <filesystem>

#include "Common/VariableBank.h"
#include "GameApplication.h"
#include "GameHarness.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace {

class GameLifecycle : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        app = new GameApplication("http://127.0.0.1:9");
    }
    void TearDown() override {
        app->release();
        gametest::GameTest::TearDown();
    }
    GameApplication* app = nullptr;
};

TEST_F(GameLifecycle, BackgroundDuringAGameSavesItAndTheNextScreenResumesIt) {
    ASSERT_NE(startLevel(1), nullptr);
    playUntilPlaying();
    shootAt(engine::Point(250, 700));
    playUntilIdle();
    const std::vector<std::string> board = boardCells();
    ASSERT_FALSE(board.empty());
    const std::string snapshot = engine::FileUtils::getInstance().getWritablePath() + "cell_info_file_stage.plist";
    ASSERT_FALSE(std::filesystem::exists(snapshot));

    app->enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(std::filesystem::exists(snapshot)) << "the board was saved on leaving";
    {
        auto stored = engine::adopt(new VariableBank());
        stored->resetInfoFromFile();
        EXPECT_EQ(stored->getIsPlayingStage(), 1) << "the profile knows a stage game is saved";
    }

    VariableBank::sharedBank()->setIsPlayingStage(-1); // the foreground reloads it from the files
    app->enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(VariableBank::sharedBank()->getIsPlayingStage(), 1);

    ASSERT_NE(startLevel(1), nullptr);
    EXPECT_EQ(boardCells(), board) << "the saved game resumes";
}

TEST_F(GameLifecycle, BackgroundBeforeTheGameIsPlayingSavesNothing) {
    ASSERT_NE(startLevel(1), nullptr); // still in the intro scroll
    app->enterBackground();
    EXPECT_FALSE(std::filesystem::exists(engine::FileUtils::getInstance().getWritablePath() + "cell_info_file_stage.plist"));
    app->enterForeground();
}

} // namespace
