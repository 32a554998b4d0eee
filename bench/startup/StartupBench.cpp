// Start-up time of the bubble program: from process start to the first drawn frame of the
// splash (`bubble --headless --frames 1` with a fresh writable directory), the whole process
// measured from fork to exit. Also the same run taken further, to the main menu.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the program once with `args`; false when it did not exit with 0.
bool runBubble(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        unsetenv("BUBBLE_SERVER");
        std::vector<std::string> all = {BUBBLE_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(BUBBLE_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startToFrames(benchmark::State& state, const char* frames) {
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("bubble-startup-" + std::to_string(getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(writable); // every run is a first launch
        state.ResumeTiming();
        if (!runBubble({"--headless", "--writable", writable.string(), "--frames", frames})) {
            state.SkipWithError("bubble did not exit with 0");
            break;
        }
    }
    std::filesystem::remove_all(writable);
}

void BM_StartToFirstSplashFrame(benchmark::State& state) { startToFrames(state, "1"); }
void BM_StartToMainMenu(benchmark::State& state) { startToFrames(state, "190"); }

BENCHMARK(BM_StartToFirstSplashFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

BENCHMARK_MAIN();
