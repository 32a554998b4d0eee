// What loading a picture costs the game: the largest generated sheet's texture archive (its
// pixels, opened with one inflate), the same picture archived as a PNG (inflated, then decoded),
// and the full-screen PNG that dims the board under a hint.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "engine/FileUtils.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"

namespace {

using engine::readFileBytes;

const std::string kRoot = BUBBLE_GENERATED_RESOURCES;

// The archive of a sheet, or empty (the benchmark then reports an error).
std::string sheetArchive(const char* name) { return readFileBytes(kRoot + "/packer/" + name + ".pvr.ccz"); }

// The same sheet's picture as a PNG-form archive (PNG written by the engine's own writer).
std::string pngArchiveOf(const std::string& pixelArchive) {
    engine::Image image;
    if (!engine::decodeTextureArchivePixels(pixelArchive, settings::kTextureArchiveKey, image)) return {};
    const std::string path = "/tmp/bench_pictures_" + std::to_string(getpid()) + ".png";
    if (!engine::writePngFile(image, path)) return {};
    const std::string png = readFileBytes(path);
    std::remove(path.c_str());
    return engine::encodeTextureArchive(png, settings::kTextureArchiveKey);
}

// Decodes `bytes` into a picture again and again; reports an error when they do not decode.
template <typename Decode>
void decodeRepeatedly(benchmark::State& state, const std::string& bytes, Decode decode, const char* failure) {
    engine::Image image;
    if (bytes.empty() || !decode(bytes, image)) {
        state.SkipWithError(failure);
        return;
    }
    for (auto _ : state) {
        engine::Image out;
        benchmark::DoNotOptimize(decode(bytes, out));
        benchmark::DoNotOptimize(out.rgba.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.rgba.size()));
}

void openArchive(benchmark::State& state, const std::string& archive) {
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    decodeRepeatedly(
        state, archive,
        [](const std::string& bytes, engine::Image& out) { return engine::decodeArchivedPictureBytes(bytes, out); },
        "the archive does not open");
}

void BM_OpenSheetPixelArchive(benchmark::State& state) { openArchive(state, sheetArchive("game")); }
void BM_OpenSheetPngArchive(benchmark::State& state) { openArchive(state, pngArchiveOf(sheetArchive("game"))); }

void BM_DecodeFullScreenPng(benchmark::State& state) {
    decodeRepeatedly(
        state, readFileBytes(kRoot + "/screen/maskbg.png"),
        [](const std::string& bytes, engine::Image& out) { return engine::decodePictureBytes(bytes, out); },
        "the picture does not decode");
}

BENCHMARK(BM_OpenSheetPixelArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSheetPngArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFullScreenPng)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
