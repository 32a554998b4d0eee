// What loading a picture costs the game: the largest generated sheet's texture archive (its
// pixels, opened with one inflate), the same picture archived as a PNG (inflated, then decoded),
// and the full-screen PNG that dims the board under a hint.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildSettings.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kRoot = BUBBLE_GENERATED_RESOURCES;

// The archive of a sheet, or empty (the benchmark then reports an error).
std::string sheetArchive(const char* name) { return readFile(kRoot + "/packer/" + name + ".pvr.ccz"); }

// The same sheet's picture as a PNG-form archive (PNG written by the engine's own writer).
std::string pngArchiveOf(const std::string& pixelArchive) {
    engine::Image image;
    if (!engine::decodeTextureArchivePixels(pixelArchive, settings::kTextureArchiveKey, image)) return {};
    const std::string path = "/tmp/bench_pictures_" + std::to_string(getpid()) + ".png";
    if (!engine::writePngFile(image, path)) return {};
    const std::string png = readFile(path);
    std::remove(path.c_str());
    return engine::encodeTextureArchive(png, settings::kTextureArchiveKey);
}

void openArchive(benchmark::State& state, const std::string& archive) {
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    engine::Image image;
    if (archive.empty() || !engine::decodeArchivedPictureBytes(archive, image)) {
        state.SkipWithError("the archive does not open");
        return;
    }
    for (auto _ : state) {
        engine::Image out;
        benchmark::DoNotOptimize(engine::decodeArchivedPictureBytes(archive, out));
        benchmark::DoNotOptimize(out.rgba.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.rgba.size()));
}

void BM_OpenSheetPixelArchive(benchmark::State& state) { openArchive(state, sheetArchive("game")); }
void BM_OpenSheetPngArchive(benchmark::State& state) { openArchive(state, pngArchiveOf(sheetArchive("game"))); }

void BM_DecodeFullScreenPng(benchmark::State& state) {
    const std::string png = readFile(kRoot + "/screen/maskbg.png");
    engine::Image image;
    if (!engine::decodePictureBytes(png, image)) {
        state.SkipWithError("the picture does not decode");
        return;
    }
    for (auto _ : state) {
        engine::Image out;
        benchmark::DoNotOptimize(engine::decodePictureBytes(png, out));
        benchmark::DoNotOptimize(out.rgba.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.rgba.size()));
}

BENCHMARK(BM_OpenSheetPixelArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSheetPngArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFullScreenPng)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
