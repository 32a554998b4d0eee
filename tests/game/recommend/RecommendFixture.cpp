/*
 * Puts the shared promotion manager into a known state for each test: a fresh headless engine, a
 * fixed clock, the local server's address, no list and a delegate that records reports. Tests then
 * start a request or write the cache file, step frames until a condition holds, and read the
 * records back through the helpers. The manager outlives a single test, so teardown detaches what
 * belongs to the fixture before the engine goes.
 */
#include "RecommendFixture.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

#include "BuildSettings.h"
#include "engine/Clock.h"
#include "engine/TextureArchive.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureCache.h"

namespace recommend_test {

void RecordingDelegate::nextRecommendSuccess(RecommandImageType type, engine::Dictionary* app) {
    pictures.emplace_back(type, text(app, "aid"));
}

// The marker keeps an absent record or key apart from a text that is present but empty.
std::string text(engine::Dictionary* record, const char* key) {
    const engine::String* value = record ? record->valueForKey(key) : nullptr;
    return value ? value->text() : "<missing>";
}

// The pointers are borrowed from the manager's list and must not be used after it is replaced. An
// entry that is not a dictionary comes back as null, keeping its place.
std::vector<engine::Dictionary*> apps(RecommendManage* manager) {
    std::vector<engine::Dictionary*> out;
    if (!manager->getInfoDict()) return out;
    auto* list = dynamic_cast<engine::Array*>(manager->getInfoDict()->objectForKey("apps"));
    if (!list) return out;
    for (const auto& item : list->items()) out.push_back(dynamic_cast<engine::Dictionary*>(item.get()));
    return out;
}

std::string pngBytes(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    // The encoder writes to a path, so the bytes take a detour through a temporary file; the
    // engine must already be set up.
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + "fixture-picture.tmp.png";
    EXPECT_TRUE(engine::writePngFile(image, path));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

std::string pngHeaderClaiming(unsigned width, unsigned height) {
    auto word = [](unsigned value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                           static_cast<char>(value)};
    };
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end. The data is
    // 4 + 4 + 5 = 13 bytes, the length written below; the checksum covers the type and data but
    // not that length.
    std::string chunk = "IHDR" + word(width) + word(height) + std::string("\x08\x06\x00\x00\x00", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    return std::string("\x89PNG\r\n\x1a\n", 8) + word(13) + chunk + word(static_cast<unsigned>(crc));
}

void RecommendFixture::SetUp() {
    engine_ = std::make_unique<bubble_test::HeadlessEngine>();
    engine::registerMediaCodecs();
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    // A fixed time makes the request's m parameter and the generator's seed predictable.
    engine::Clock::setSource([] { return static_cast<std::time_t>(1766491200); });
    recording::clearBridgeCalls();
    recording::setInstalledApps({});
    manager = RecommendManage::sharedIcon();
    manager->setServerUrl(server.baseUrl());
    manager->setInfoDict(nullptr);
    manager->setDelegate(&delegate);
}

void RecommendFixture::TearDown() {
    RecommendIcon::shared()->removeDisplay(nullptr);
    engine::HttpClient::destroyInstance();
    // The delegate is a member of the fixture, so the manager must let go of it before the fixture
    // is destroyed.
    manager->setDelegate(nullptr);
    manager->setInfoDict(nullptr);
    engine_.reset();
}

bool RecommendFixture::stepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 400; ++frame) {
        if (done()) return true;
        engine::HttpClient::getInstance().waitForFinishedTransfer(0.25);
        engine::TextureCache::getInstance().waitForAsyncLoads();
        engine_->step();
    }
    // Catches a condition that only the 400th frame fulfilled.
    return done();
}

void RecommendFixture::writeCache(const std::string& body) {
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(engine::writeFileAtomically(writable() + RecommendManage::kCacheFileName, body));
}

std::string RecommendFixture::writable() { return engine::FileUtils::getInstance().getWritablePath(); }

// A file that does not exist reads as empty, which is how tests wait for the list to be cached.
std::string RecommendFixture::cache() const {
    std::ifstream in(writable() + RecommendManage::kCacheFileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace recommend_test
