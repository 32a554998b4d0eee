// Each kept fuzzing finding and each seed, run through its target as the fuzzer ran it: a
// finding that comes back (a crash, a sanitizer report, a broken promise) fails its test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "RecordingBridge.h"

const std::vector<const fuzz::Target*>& allFuzzTargets();

namespace {

struct Input {
    const fuzz::Target* target;
    std::string path;
};

std::vector<Input> allInputs() {
    std::vector<Input> inputs;
    for (const fuzz::Target* target : allFuzzTargets()) {
        for (const std::string root : {BUBBLE_SOURCE_DIR "/tests/fixtures/fuzz/", BUBBLE_SOURCE_DIR "/fuzz/seeds/"}) {
            const std::filesystem::path dir = root + target->name;
            std::error_code error;
            if (!std::filesystem::is_directory(dir, error)) continue;
            std::set<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file()) files.insert(entry.path().string());
            for (const std::string& file : files) inputs.push_back({target, file});
        }
    }
    return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<Input> {};

TEST_P(FuzzReplay, RunsCleanThroughItsTarget) {
    const Input& input = GetParam();
    std::ifstream in(input.path, std::ios::binary);
    ASSERT_TRUE(in) << input.path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    input.target->setUp();
    fuzz::runInput(*input.target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(recording::bridgeCalls().empty()) << "an input's bridge calls are forgotten after it";
}

// Every target has inputs to replay, so a target cannot drop out of the suite unnoticed.
TEST(FuzzReplayInputs, EveryTargetHasSomething) {
    const std::vector<Input> inputs = allInputs();
    for (const fuzz::Target* target : allFuzzTargets()) {
        std::size_t count = 0;
        for (const Input& input : inputs) count += input.target == target;
        EXPECT_GT(count, 0u) << target->name;
    }
}

std::string caseName(const ::testing::TestParamInfo<Input>& test) {
    std::string name = std::string(test.param.target->name) + "_" +
                       std::filesystem::path(test.param.path).parent_path().parent_path().filename().string() + "_" +
                       std::filesystem::path(test.param.path).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzReplay, ::testing::ValuesIn(allInputs()), caseName);

} // namespace
