#pragma once
// One fuzz target: a parser of outside input run on arbitrary bytes, checking what the parser
// promises. Each target file defines its target with BUBBLE_FUZZ_TARGET; the libFuzzer program
// of that target and the replay test of the ordinary suite call the same functions.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

struct Target {
    const char* name;
    void (*setUp)();                          // once per process, before the first input
    void (*run)(const uint8_t* data, std::size_t size); // one input
};

// Runs one input through `target`, then forgets the bridge calls it made: the recording bridge
// keeps every call, which over millions of inputs would fill the memory.
void runInput(const Target& target, const uint8_t* data, std::size_t size);

// A broken promise: names it on stderr and aborts, which libFuzzer and the replay test report.
[[noreturn]] void broken(const char* condition, const char* file, int line);

// Boots the engine without a window: every engine value reset, the log kept off stderr, one
// fresh scratch directory as the only resource root and the writable directory, the headless
// render device, the picture decoders and the sprite-sheet reader.
void bootEngine();
// bootEngine(), then the game on it as a start prepares it: the generated and source resources
// (BUBBLE_GENERATED_RESOURCES and BUBBLE_SOURCE_RESOURCES override the build's), the texture
// key, a fresh session and profile, the generator seeded with 0 and the shared sheets.
void bootGame();
// The scratch directory of bootEngine(), ending in '/'.
const std::string& scratchDirectory();
// Writes `bytes` to scratchDirectory() + name; the full path.
std::string writeScratchFile(const std::string& name, const std::string& bytes);
// Ends one input: drains the autorelease pool and empties the caches, so inputs stay independent.
void endInput();

inline std::string text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz

#define FUZZ_EXPECT(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::broken(#condition, __FILE__, __LINE__))

#define BUBBLE_FUZZ_TARGET(NAME, SETUP, RUN)            \
    const ::fuzz::Target& fuzzTarget_##NAME() {          \
        static const ::fuzz::Target target{#NAME, SETUP, RUN}; \
        return target;                                   \
    }
