// The game screen at work:
//  - BM_PlayingFrameFullBoard: one playing step of the frame update on a full 23-row endless
//    board with a shot in flight, 40 bubbles falling and 20 vanishing (the game layer's update
//    alone, without drawing);
//  - BM_HeadlessGame: a scripted endless game of 10 000 frames with the headless devices, the
//    whole director frame each time (/1 drawn through the headless render device, /0 without a
//    render device); the "realTime" counter is game seconds per wall second;
//  - BM_RenderedGameFrame: a director frame of a game in play drawn by the SDL device offscreen
//    (run it again with LP_NUM_THREADS=2 for Mesa's software rasteriser on two threads).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "GameResources.h"
#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SdlRenderDevice.h"
#include "engine/SpriteBatchNode.h"

namespace {

constexpr float kFrame = 1.f / 60;

// A headless engine with the game's resources and a fresh endless game screen running.
struct GameBench {
    std::unique_ptr<bubble_test::HeadlessEngine> engine;
    GamePlayLayer* game = nullptr;

    GameBench() {
        engine = std::make_unique<bubble_test::HeadlessEngine>(640, 960);
        engine::setLogSink([](const std::string&) {});
        gametest::startGameResources();
        VariableBank::sharedBank()->setIsFstMovedown(false);
        VariableBank::sharedBank()->setIsChangedBubble(true);
        VariableCell::sharedBank()->setCurrentGameMode(GameModeEndless);
        engine::Director::getInstance()->runWithScene(GamePlayLayer::scene());
        engine->step();
        game = dynamic_cast<GamePlayLayer*>(
            engine::Director::getInstance()->getRunningScene()->getChildByTag(SceneTags::kTagGamePlayLayer));
    }
    ~GameBench() {
        engine.reset();
        engine::setLogSink(nullptr);
    }

    BubbleSprite* add(int row, int col, BubbleKind kind) {
        BubbleSprite* b = BubbleSprite::create(kind, row, col);
        game->bubbleBatch->addChild(b);
        return b;
    }

    // 23 full rows of colours that never make a group of three, 40 loose bubbles waiting to
    // fall, 20 matched bubbles waiting to pop, and a shot on its way up.
    void fullBoardWithShot() {
        VariableCell* session = VariableCell::sharedBank();
        game->StartEndless();
        session->setGameState(GameStatePlaying);
        for (auto& row : game->board)
            for (BubbleSprite*& b : row)
                if (b) {
                    b->removeFromParentAndCleanup(true);
                    b = nullptr;
                }
        for (auto* list : {&game->fallingBubbles, &game->removingBubbles}) {
            for (auto& b : *list) b->removeFromParentAndCleanup(true);
            list->clear();
        }
        for (int r = 0; r < 23; ++r)
            for (int c = 0; c < (r % 2 ? 9 : 10); ++c)
                game->board[r][c] = add(r, c, static_cast<BubbleKind>((r * 2 + c) % 5));
        for (int i = 0; i < 40; ++i) {
            BubbleSprite* b = add(23 + i % 4, i % 9, BubbleKindBlue);
            b->setWaitTime(1e9f);
            b->ChangeState(BubbleStateWaitFall);
            game->fallingBubbles.emplace_back(b);
        }
        for (int i = 0; i < 20; ++i) {
            BubbleSprite* b = add(2 + i % 3, i % 9, BubbleKindRed);
            b->setWaitTime(1e9f);
            b->ChangeState(BubbleStateWaitRemove);
            game->removingBubbles.emplace_back(b);
        }
        if (!game->currentBubble) {
            game->currentBubble = BubbleSprite::create(BubbleKindPurple, BubbleSlotCurrent, BubbleSlotCurrent);
            game->addChild(game->currentBubble, 2);
        }
        game->isReloading = false;
        game->AimAt(engine::Point(300, 600));
        game->ShootBubble(nullptr);
    }
};

void BM_PlayingFrameFullBoard(benchmark::State& state) {
    GameBench bench;
    bench.fullBoardWithShot();
    long rebuilt = 0;
    for (auto _ : state) {
        bench.game->UpdatePlaying(kFrame);
        if (!bench.game->isShotFlying || bench.game->fallingBubbles.size() < 40) {
            state.PauseTiming();
            bench.fullBoardWithShot();
            ++rebuilt;
            state.ResumeTiming();
        }
    }
    state.counters["rebuilds"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_PlayingFrameFullBoard)->Unit(benchmark::kMicrosecond);

// Fires whenever the launcher is ready, aiming across the board in turn; a lost game starts
// again. Returns the shots fired.
int playScripted(GameBench& bench, int frames, engine::RenderDevice* waitFor = nullptr) {
    int shots = 0;
    const float targets[] = {120, 250, 320, 400, 530, 180, 460};
    for (int frame = 0; frame < frames; ++frame) {
        GamePlayLayer* g = bench.game;
        VariableCell* session = VariableCell::sharedBank();
        if (session->getGameState() == GameStateLost && !g->buttonsMenu->isEnabled()) {
            g->StartEndless();
            g->enterGame();
        }
        if (session->getGameState() == GameStatePlaying && g->currentBubble && !g->isShotFlying && !g->isReloading &&
            frame % 20 == 0) {
            const engine::Point at(targets[shots % 7], 700);
            bench.engine->touchDown(at);
            bench.engine->touchUp(at);
            ++shots;
        }
        bench.engine->step(kFrame);
        (void)waitFor;
    }
    return shots;
}

// range(0): 1 draws every frame through the headless render device, 0 installs no render
// device (the simulation alone).
void BM_HeadlessGame(benchmark::State& state) {
    GameBench bench;
    if (state.range(0) == 0) engine::Director::getInstance()->setRenderDevice(nullptr);
    const int frames = 10000;
    int shots = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shots = playScripted(bench, frames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["shots"] = shots;
    state.counters["realTime"] = static_cast<double>(frames) * kFrame * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_HeadlessGame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderedGameFrame(benchmark::State& state) {
    GameBench bench;
    engine::SdlDeviceOptions options;
    options.frameWidth = 640;
    options.frameHeight = 960;
    options.hidden = true;
    std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::create(options);
    if (!device) {
        state.SkipWithError("no SDL render device");
        return;
    }
    engine::SdlRenderDevice* sdl = device.get();
    engine::Director::getInstance()->setRenderDevice(std::move(device));
    playScripted(bench, 200); // Ready/Go and a few shots: textures uploaded, the game in play
    int frame = 0;
    for (auto _ : state) {
        playScripted(bench, 1);
        sdl->waitForGpu();
        ++frame;
    }
    state.counters["drawCalls"] = sdl->frameStats().drawCalls;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["lpThreads"] = threads ? std::atoi(threads) : -1;
    state.counters["driver"] = sdl->driverName() == "opengl" ? 1 : 0;
}
BENCHMARK(BM_RenderedGameFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
