#pragma once
// A headless engine with the recording bridge, a real server on 127.0.0.1 and the promotion
// managers pointed at it; helpers for list bodies and picture bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "Recommend/RecommendIcon.h"
#include "Recommend/RecommendManage.h"
#include "RecordingBridge.h"
#include "RouteServer.h"

namespace recommend_test {

// Records what a manager reports.
struct RecordingDelegate : RecommendManageDelegate {
    void nextRecommendSuccess(RecommandImageType type, engine::Dictionary* app) override;
    void jsonDownloadSuccess() override { ++listsCached; }
    std::vector<std::pair<RecommandImageType, std::string>> pictures; // type and the app's "aid"
    int listsCached = 0;
};

// A small valid PNG of w x h in one colour.
std::string pngBytes(int width, int height, uint8_t r = 200, uint8_t g = 40, uint8_t b = 40);
// A PNG signature and header chunk (with a correct checksum) that claims w x h, and no data.
std::string pngHeaderClaiming(unsigned width, unsigned height);
// A text value of the record.
std::string text(engine::Dictionary* record, const char* key);
// The records of the manager's "apps", in order.
std::vector<engine::Dictionary*> apps(RecommendManage* manager);

class RecommendFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames until `done` holds; before each frame it waits (bounded) for a finished
    // transfer, so no frame is stepped in a busy loop. False when it never held.
    bool stepUntil(const std::function<bool()>& done);
    void writeCache(const std::string& body);
    std::string cache() const;
    // The writable directory in use (ends in '/').
    static std::string writable();

    std::unique_ptr<bubble_test::HeadlessEngine> engine_;
    bubble_test::RouteServer server;
    RecommendManage* manager = nullptr;
    RecordingDelegate delegate;
};

} // namespace recommend_test
