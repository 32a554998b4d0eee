// A hostile or broken server: slow, endless, huge, missing, refusing, garbage and deeply nested
// lists, traversal names, GIFs and pictures claiming a huge size. Frames keep being stepped
// while the transfers run, the previous cache keeps serving, nothing is written outside the
// writable directory and the save files stay as they were.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Common/VariableBank.h"
#include "RecommendFixture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"

namespace recommend_test {
namespace {

namespace fs = std::filesystem;

// The cache the cases must leave alone. Its single app, com.good, is what the last check of the
// list test reads back.
const char* const kGoodList = R"({"apps":[{"aid":"com.good","i":"good.png"}]})";

// Maps the path relative to dir to the file's whole content, so comparing two snapshots shows
// files added, removed or changed. Directories are not entries. A dir that does not exist makes
// the iterator throw.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), dir).string()] = bytes.str();
    }
    return files;
}

// Saves a profile and a good list, then photographs the directory tree. A test sets an answer,
// starts a transfer, waits in settle() and compares the tree with the photograph in
// expectUntouched().
class HostileServer : public RecommendFixture {
protected:
    void SetUp() override {
        RecommendFixture::SetUp();
        // The writable directory one level down, so the level above is ours alone to watch.
        outer = engine_->writableDir();
        // A name that climbs one level with "../" would land in outer, which the snapshot covers
        // along with inner.
        engine::FileUtils::getInstance().setWritablePath(outer + "inner/");
        auto profile = engine::adopt(new VariableBank());
        // A value a fresh profile would not hold, so a replaced save file shows up in the
        // comparison.
        profile->setCoins(31337);
        ASSERT_TRUE(profile->saveInfoToFile());
        writeCache(kGoodList);
        // Taken after the profile and the cache are written, since both belong to the state to be
        // preserved.
        before = snapshot(outer);
        // Short, so that a reply the server holds back ends as a failed transfer within the wait
        // in settle().
        engine::HttpClient::getInstance().setTimeoutForRead(1.0);
    }

    // Waits for the transfers the server has seen to be delivered, stepping frames meanwhile.
    void settle(const std::string& path, int requests) {
        // The server counts requests per path from the start of the test, so the caller passes the
        // running total and not 1 for each round.
        ASSERT_TRUE(stepUntil([&] { return server.requests(path) >= requests; })) << path;
        const uint64_t frames = engine::Director::getInstance()->getTotalFrames();
        for (int i = 0; i < 10; ++i) engine_->step(); // the game goes on while the reply is awaited
        // Exactly 10 more frames: stepping neither stalls nor skips while a transfer is open.
        EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 10);
        ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance().unfinishedCount() == 0; })) << path;
    }

    // The delegate's records add up over the whole loop, so a list or picture let through in one
    // case also fails the cases after it.
    void expectUntouched() {
        EXPECT_EQ(snapshot(outer), before) << "nothing written, nothing replaced";
        EXPECT_EQ(delegate.listsCached, 0);
        EXPECT_TRUE(delegate.pictures.empty());
    }

    std::string outer;
    // The state to compare with; a test that writes a file on purpose has to take it again.
    std::map<std::string, std::string> before;
};

TEST_F(HostileServer, BadListsLeaveThePreviousCacheServing) {
    const std::string path = "/rmd/recommend_android.txt";
    struct Case {
        const char* what;
        std::function<void()> serve;
    };
    // The brackets balance, so the text is well-formed JSON and only its depth is out of the
    // ordinary. A parser that recursed for each level would need 100000 stack frames.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObject = R"({"apps":)" + deep + "}";
    // Some bad replies carry a good list, so that a single property can refuse them: the 50 MB one
    // is blanks, which JSON allows, before kGoodList, and the 404 differs only in its status. The
    // functions refer to deep and deepObject above and run while those still exist.
    const Case cases[] = {
        {"slow", [&] { server.hold(path); }},
        {"endless", [&] { server.endless(path); }},
        {"50 MB", [&] { server.reply(path, {200, std::string(50u * 1024 * 1024, ' ') + kGoodList}); }},
        {"404", [&] { server.reply(path, {404, kGoodList}); }},
        {"empty", [&] { server.reply(path, {200, ""}); }},
        {"garbage", [&] { server.reply(path, {200, "{apps:[{aid:"}); }},
        {"html", [&] { server.reply(path, {200, "<html><body>oops</body></html>", "text/html"}); }},
        {"nesting 100000 deep", [&] { server.reply(path, {200, deep}); }},
        {"nested apps", [&] { server.reply(path, {200, deepObject}); }},
        {"apps not an array", [&] { server.reply(path, {200, R"({"apps":"all of them"})"}); }},
        {"url not text", [&] { server.reply(path, {200, R"({"url":7,"apps":[]})"}); }},
        {"an array", [&] { server.reply(path, {200, "[1,2,3]"}); }},
        {"2 MB of apps", [&] {
             // Each entry adds 28 bytes, so the loop stops after 74898 of them. The last one,
             // com.y, is added without a comma to keep the array well-formed.
             std::string big = R"({"apps":[)";
             while (big.size() < 2u * 1024 * 1024) big += R"({"aid":"com.x","i":"x.png"},)";
             big += R"({"aid":"com.y","i":"y.png"}]})";
             server.reply(path, {200, big});
         }},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.serve();
        manager->requestRecommendInfo();
        // All cases ask for the same path, so the expected total rises by one each time.
        settle(path, ++sent);
        expectUntouched();
        EXPECT_EQ(cache(), kGoodList);
    }
    {
        // Nothing listens on this port, so there is no request to count and settle() cannot be
        // used; the wait is only for the client to finish. The address stays set, so the check
        // after this block has no server to lean on.
        bubble_test::ClosedPort closed;
        manager->setServerUrl(closed.baseUrl());
        manager->requestRecommendInfo();
        ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance().unfinishedCount() == 0; }));
        expectUntouched();
    }
    // The cache still serves after all of that.
    manager->nextRecommend(RecommandImageNone, nullptr);
    ASSERT_EQ(apps(manager).size(), 1u);
    EXPECT_EQ(text(apps(manager)[0], "aid"), "com.good");
}

TEST_F(HostileServer, UnsafeNamesAreNeverRequestedBadPicturesNeverWritten) {
    const std::string base = server.baseUrl();
    // Five names that give no usable file: one climbing out, the parent directory itself, one with
    // a backslash (the raw string keeps both characters, which JSON reads as one), an empty one,
    // and an address ending in a slash, with nothing after it.
    writeCache(R"({"apps":[{"aid":"t1","i":"../variable_info_file.plist"},{"aid":"t2","i":".."},
                           {"aid":"t3","i":"a\\b"},{"aid":"t4","i":""},{"aid":"t5","i":")" + base + R"(/p/"}]})");
    // writeCache() has just replaced the list, so the old snapshot would no longer match.
    before = snapshot(outer);
    manager->nextRecommend(RecommandImageIcon, nullptr);
    engine_->step();
    EXPECT_TRUE(server.targets().empty()) << "no download for a name that could not be written";
    EXPECT_TRUE(apps(manager).empty());

    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> serve;
    };
    // 1025 is one more than the 1024 that the next test sees accepted. The 404 carries a real 4 x
    // 4 picture, so only its status speaks against it.
    const Case cases[] = {
        {"gif", "g.png", [&](const std::string& p) { server.reply(p, {200, "GIF89a\x01\x00\x01\x00", "image/gif"}); }},
        {"png claiming 30000 x 30000", "huge.png",
         [&](const std::string& p) { server.reply(p, {200, pngHeaderClaiming(30000, 30000), "image/png"}); }},
        {"png of 1025 x 8, wider than shown", "wide.png",
         [&](const std::string& p) { server.reply(p, {200, pngBytes(1025, 8), "image/png"}); }},
        {"png of 8 x 4096, taller than shown", "tall.png",
         [&](const std::string& p) { server.reply(p, {200, pngBytes(8, 4096), "image/png"}); }},
        {"not a picture", "text.png", [&](const std::string& p) { server.reply(p, {200, "hello", "text/plain"}); }},
        {"50 MB", "big.png", [&](const std::string& p) { server.reply(p, {200, std::string(50u << 20, 'x')}); }},
        {"404", "missing.png", [&](const std::string& p) { server.reply(p, {404, pngBytes(4, 4)}); }},
        {"slow", "slow.png", [&](const std::string& p) { server.hold(p); }},
        {"endless", "endless.png", [&](const std::string& p) { server.endless(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = std::string("/p/") + c.file;
        c.serve(path);
        // Asks for the picture directly, so the cached list plays no part and must stay as it is.
        manager->downloadImagefile(base + path, RecommandImageIcon);
        // One request is enough here, because each case has a file name, and so a count, of its
        // own.
        settle(path, 1);
        expectUntouched();
    }
}

// A picture of the shown size at most is kept; one larger already on disk (kept by an older
// build) is not shown, but asked for again.
TEST_F(HostileServer, PicturesAreKeptUpToTheShownSide) {
    const std::string base = server.baseUrl();
    // Exactly 1024 on both sides, the largest that must still be kept.
    server.reply("/p/edge.png", {200, pngBytes(1024, 1024), "image/png"});
    writeCache(R"({"apps":[{"aid":"com.edge","i":")" + base + R"(/p/edge.png"}]})");
    manager->nextRecommend(RecommandImageIcon, nullptr);
    ASSERT_TRUE(stepUntil([&] { return !delegate.pictures.empty(); }));
    EXPECT_EQ(delegate.pictures.front().second, "com.edge");
    EXPECT_TRUE(fs::is_regular_file(writable() + "edge.png"));

    // Emptied so that the last check sees only what the second half delivers.
    delegate.pictures.clear();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager looks for it.
    std::ofstream(writable() + "old.png", std::ios::binary) << pngBytes(2048, 2048);
    // The server has nothing to offer, so a picture reaching the delegate could only be the
    // oversized file on disk.
    server.reply("/p/old.png", {404, "gone"});
    writeCache(R"({"apps":[{"aid":"com.old","i":")" + base + R"(/p/old.png"}]})");
    manager->nextRecommend(RecommandImageIcon, nullptr);
    // The wait succeeds only if a request arrives, which shows that the file on disk did not
    // satisfy the manager.
    settle("/p/old.png", 1);
    EXPECT_TRUE(delegate.pictures.empty());
}

} // namespace
} // namespace recommend_test
