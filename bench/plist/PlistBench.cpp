// Parsing and writing a property list of 500 string entries, the size of a board snapshot.
#include <benchmark/benchmark.h>

#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/Values.h"

namespace {

// Keys and values shaped like the encrypted save texts: base64 with a closing line feed.
engine::Dictionary* fiveHundredStrings() {
    auto* d = engine::Dictionary::create();
    for (int i = 0; i < 500; ++i)
        d->setObject(engine::String::createWithFormat("c3RyaW5nIHZhbHVlIG51bWJlciAlZA%04d==\n", i),
                     engine::formatText("a2V5XyVk%04dxyz=\n", i));
    return d;
}

void BM_WritePlist(benchmark::State& state) {
    engine::AutoreleasePool pool;
    engine::Dictionary* tree = fiveHundredStrings();
    for (auto _ : state) benchmark::DoNotOptimize(engine::writePlist(tree));
}
BENCHMARK(BM_WritePlist);

void BM_ParsePlist(benchmark::State& state) {
    engine::AutoreleasePool pool;
    const std::string xml = engine::writePlist(fiveHundredStrings());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::parsePlist(xml));
        pool.drain(); // the parsed tree goes, as it would at the end of a frame
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParsePlist);

} // namespace
