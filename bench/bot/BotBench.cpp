// One decision of the autoplay bot: some 240 directions with the loaded and the waiting bubble
// played out on a board of 14 mixed rows, and one single simulated shot.
#include <benchmark/benchmark.h>

#include "Game/BoardBot.h"

namespace {

board::BotView fullView() {
    std::vector<std::string> rows;
    const char* even[] = {"RGBYPRGBYP", "GGBBYYPPRR", "RRRGGGBBBY"};
    const char* odd[] = {"GBYPRGBYP", "BBYYPPRRG", "YYYPPPRRR"};
    for (int r = 0; r < 14; ++r) rows.push_back(r % 2 == 0 ? even[r / 2 % 3] : odd[r / 2 % 3]);
    board::BotView v;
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
    const board::BotView v = fullView();
    for (auto _ : state) benchmark::DoNotOptimize(board::chooseShot(v));
}
BENCHMARK(BM_ChooseShot)->Unit(benchmark::kMillisecond);

void BM_SimulateOneShot(benchmark::State& state) {
    const board::BotView v = fullView();
    for (auto _ : state) benchmark::DoNotOptimize(board::simulateShot(v, BubbleKindRed, 1.3f));
}
BENCHMARK(BM_SimulateOneShot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
