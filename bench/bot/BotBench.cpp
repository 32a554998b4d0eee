// The autoplay bot at work:
//  - BM_ChooseShot: one decision on a board of 14 mixed rows (some 240 directions with the loaded
//    and the waiting bubble); BM_SimulateOneShot: one single simulated shot;
//  - BM_PlayLevel/N: stage level N played to its end by the bot on the headless game without a
//    render device (the game screen entered, its frame step and every decision); the "realTime"
//    counter is game seconds per CPU second, "frames" the frames the round took;
//  - BM_EnterAndLeaveLevel: the game screen entered and left without a shot (the fixed part of
//    every level).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Board/BoardBot.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/AutoPlayer.h"
#include "Game/GamePlayLayer.h"
#include "GameResources.h"
#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

board::Round fullView() {
    std::vector<std::string> rows;
    const char* even[] = {"RGBYPRGBYP", "GGBBYYPPRR", "RRRGGGBBBY"};
    const char* odd[] = {"GBYPRGBYP", "BBYYPPRRG", "YYYPPPRRR"};
    for (int r = 0; r < 14; ++r) rows.push_back(r % 2 == 0 ? even[r / 2 % 3] : odd[r / 2 % 3]);
    board::Round v;
    v.board = board::Board::fromLetters(rows, board::kBoardRows, 870);
    v.current = BubbleKindRed;
    v.next = BubbleKindBlue;
    v.canSwap = true;
    v.ceilingY = 870;
    v.shotCeilingY = 930;
    v.dangerRow = 10;
    return v;
}

void BM_ChooseShot(benchmark::State& state) {
    const board::Round v = fullView();
    for (auto _ : state) benchmark::DoNotOptimize(board::chooseShot(v));
}
BENCHMARK(BM_ChooseShot)->Unit(benchmark::kMillisecond);

void BM_SimulateOneShot(benchmark::State& state) {
    const board::Round v = fullView();
    for (auto _ : state) benchmark::DoNotOptimize(board::simulateShot(v, BubbleKindRed, 1.3f));
}
BENCHMARK(BM_SimulateOneShot)->Unit(benchmark::kMicrosecond);

// The game's resources on the headless engine, with no render device: nothing is drawn, as in
// a headless `--autoplay` run.
struct HeadlessGame {
    std::unique_ptr<bubble_test::HeadlessEngine> engine;

    HeadlessGame() {
        engine = std::make_unique<bubble_test::HeadlessEngine>(640, 960);
        engine::setLogSink([](const std::string&) {});
        gametest::startGameResources();
        engine::Director::getInstance()->setRenderDevice(nullptr);
    }
    ~HeadlessGame() {
        engine.reset();
        engine::setLogSink(nullptr);
    }

    // Runs the game screen of stage level `level` (after a frame of an empty scene, so that the
    // last game screen has left, as between two games of a soak).
    void enter(int level) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(engine::Scene::create());
        else director->runWithScene(engine::Scene::create());
        engine->step();
        VariableCell* session = VariableCell::sharedBank();
        session->chooseStageLevel(level);
        VariableBank::sharedBank()->setIsFstMovedown(false);
        if (engine::Scene* scene = GamePlayLayer::scene()) director->replaceScene(scene);
        engine->step();
    }

    // Starts stage level `level` and lets the bot play it to its end.
    AutoPlayer::Result play(int level) {
        enter(level);
        AutoPlayer bot(60L * 60 * 10);
        while (bot.beforeFrame()) engine->step();
        return bot.result();
    }
};

void BM_PlayLevel(benchmark::State& state) {
    HeadlessGame game;
    const int level = static_cast<int>(state.range(0));
    game.play(level); // the level's textures and sounds loaded once
    AutoPlayer::Result result;
    for (auto _ : state) result = game.play(level);
    if (!result.won) state.SkipWithError("the bot did not win the level");
    state.counters["frames"] = static_cast<double>(result.frames);
    state.counters["shots"] = result.shots;
    state.counters["realTime"] = benchmark::Counter(static_cast<double>(result.frames) / 60.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevel)->Arg(45)->Arg(205)->Arg(395)->Unit(benchmark::kMillisecond);

// The fixed part of a level: the game screen entered (its sheets loaded, the board built) and
// left again, without a shot.
void BM_EnterAndLeaveLevel(benchmark::State& state) {
    HeadlessGame game;
    game.enter(205);
    for (auto _ : state) game.enter(205);
}
BENCHMARK(BM_EnterAndLeaveLevel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
