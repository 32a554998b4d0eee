// The HTTP client against a real server on 127.0.0.1: replies, failures, limits, delivery on
// the main thread during a frame, and shutdown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ClosedPort.h"
#include "LocalHttpServer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// What one completion reported. The defaults differ from what a completion reports: status starts
// at -1, while a request that got no HTTP reply ends with 0, so an untouched record can be told
// from a failed request.
struct Outcome {
    int calls = 0;
    bool succeeded = false;
    long status = -1;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    HttpRequest* request = nullptr;
    HttpClient* client = nullptr;
    std::thread::id thread;
};

void stepFrame() { engine::Director::getInstance()->stepFrame(1.0f / 60); }

// Gives each test its own server and, since TearDown destroys the shared client, a client with
// fresh limits and no leftover requests.
class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The client goes first, while the server still runs: the server is a member and is
        // destroyed only after TearDown.
        HttpClient::destroyInstance();
        for (int i = 0; i < 2; ++i) stepFrame(); // runs and drops any delivery still queued
    }

    // Sends a GET whose completion fills `outcome`; `configure` may change the request first.
    HttpRequest* get(const std::string& url, Outcome& outcome, const std::string& tag = "",
                     const std::function<void(HttpRequest*)>& configure = {}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        // Holds `outcome` by reference, so the caller's record must still exist when the
        // completion runs.
        request->setResponseCallback([&outcome](HttpClient* client, HttpResponse* response) {
            ++outcome.calls;
            outcome.client = client;
            outcome.succeeded = response->isSucceed();
            outcome.status = response->getResponseCode();
            outcome.body = response->getResponseDataString();
            outcome.error = response->getErrorBuffer();
            outcome.request = response->getHttpRequest();
            outcome.tag = response->getHttpRequest()->getTag();
            outcome.userData = response->getHttpRequest()->getUserData();
            outcome.thread = std::this_thread::get_id();
        });
        // Runs after the callback is set and before the request is sent, so a test can replace the
        // callback here as well as add user data or a target.
        if (configure) configure(request);
        HttpClient::getInstance().send(request);
        return request;
    }

    // Steps frames until `outcome` has its completion; each step first waits (bounded) for a
    // transfer to finish, so no frame is stepped in a busy loop.
    static void stepUntilDone(const Outcome& outcome) {
        // An outcome that is already complete steps no frame. Otherwise the loop gives up after 50
        // frames, and the check below reports the missing completion.
        for (int frame = 0; frame < 50 && outcome.calls == 0; ++frame) {
            HttpClient::getInstance().waitForFinishedTransfer(60);
            stepFrame();
        }
        // ASSERT_EQ returns from this helper only; the calling test goes on to its own checks
        // after a failure.
        ASSERT_EQ(outcome.calls, 1);
    }

    LocalHttpServer server;
};

TEST_F(HttpClientTest, SuccessCarriesBodyStatusTagAndUserDataOnTheMainThread) {
    Outcome outcome;
    int marker = 0;
    HttpRequest* request = get(server.url("/hello"), outcome, "GET_JSON",
                               [&marker](HttpRequest* r) { r->setUserData(&marker); });
    // Waiting only tells that the transfer ended. It must not run the callback, which the check on
    // calls right after it proves.
    ASSERT_TRUE(HttpClient::getInstance().waitForFinishedTransfer(60));
    EXPECT_EQ(outcome.calls, 0) << "the completion waits for the director's frame";
    stepFrame();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.body, "hello world");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tag, "GET_JSON");
    EXPECT_EQ(outcome.userData, &marker);
    EXPECT_EQ(outcome.request, request);
    EXPECT_EQ(outcome.client, &HttpClient::getInstance());
    // A completion delivered twice would raise the count during these extra frames.
    for (int i = 0; i < 3; ++i) stepFrame();
    EXPECT_EQ(outcome.calls, 1) << "one completion per request";
}

// One row of the reply table: what to fetch and what the completion must report.
struct ReplyCase {
    const char* name;
    std::string path;   // on the test server; empty when `url` is used as it stands
    std::string url;
    bool succeeded;
    long status;
    std::size_t bodySize;
    const char* errorPart; // expected inside the error text
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class HttpReplyTable : public HttpClientTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(HttpReplyTable, OutcomeMatches) {
    const ReplyCase& c = GetParam();
    Outcome outcome;
    get(c.path.empty() ? c.url : server.url(c.path), outcome);
    stepUntilDone(outcome);
    EXPECT_EQ(outcome.succeeded, c.succeeded);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.body.size(), c.bodySize);
    // An empty errorPart is found in any string, so such rows put no demand on the wording; the
    // next check still requires an error text exactly when the request failed.
    EXPECT_NE(outcome.error.find(c.errorPart), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.error.empty(), c.succeeded) << outcome.error;
}

// 8 * 1024 * 1024 = 8388608, the same number the expected error texts below spell out. Changing
// one means changing the other.
constexpr std::size_t kCap = 8u * 1024u * 1024u;

// The sizes follow from the server's replies: "no such page" has 12 characters and "arrived" has
// 7. /redirect/5 reaches /redirect/0 after exactly five hops. /redirect/6 uses up its five hops at
// /redirect/1, whose own 302 is then the final status. A body over the cap is dropped whole, so
// its size is 0 while the status stays 200. Refused schemes end with status 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpReplyTable,
    ::testing::Values(
        ReplyCase{"NotFoundKeepsItsBody", "/missing", "", false, 404, 12, "HTTP status 404"},
        ReplyCase{"BodyOfExactlyTheCap", "/bytes?n=" + std::to_string(kCap), "", true, 200, kCap, ""},
        ReplyCase{"BodyOneByteOverTheCap", "/bytes?n=" + std::to_string(kCap + 1), "", false, 200, 0,
                  "response body larger than 8388608 bytes"},
        ReplyCase{"EndlessBodyStopsAtTheCap", "/endless", "", false, 200, 0,
                  "response body larger than 8388608 bytes"},
        ReplyCase{"FiveRedirectsAreFollowed", "/redirect/5", "", true, 200, 7, ""},
        ReplyCase{"SixRedirectsAreTooMany", "/redirect/6", "", false, 302, 0, "redirects"},
        ReplyCase{"RedirectToAFileIsRefused", "/to-file", "", false, 302, 0, ""},
        ReplyCase{"FileUrlIsNotFetched", "", "file:///etc/hostname", false, 0, 0, "only http:// and https://"},
        ReplyCase{"FtpUrlIsNotFetched", "", "ftp://127.0.0.1/x", false, 0, 0, "only http:// and https://"},
        ReplyCase{"GarbageUrl", "", "not a url at all", false, 0, 0, "only http:// and https://"}),
    [](const ::testing::TestParamInfo<ReplyCase>& test) { return std::string(test.param.name); });

// No HTTP reply arrives, so the status must be 0. Outcome's own -1 would mean that the completion
// never filled it in.
TEST_F(HttpClientTest, RefusedConnectionFailsWithoutStatus) {
    bubble_test::ClosedPort closed;
    Outcome outcome;
    get("http://127.0.0.1:" + std::to_string(closed.port()) + "/hello", outcome);
    stepUntilDone(outcome);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.body.empty());
    EXPECT_FALSE(outcome.error.empty());
}

TEST_F(HttpClientTest, SlowReplyPastTheTotalTimeoutFails) {
    // Half a second is far below the 60 seconds for which the server may hold "/slow", so the
    // timeout has to come first.
    HttpClient::getInstance().setTimeoutForRead(0.5);
    Outcome outcome;
    get(server.url("/slow"), outcome);
    stepUntilDone(outcome);
    // Released only after the completion ran, so the late answer cannot turn the timeout into a
    // success.
    server.release();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.error.find("timed out"), std::string::npos) << outcome.error;
}

// The defaults are read before the setters below change the shared client.
TEST_F(HttpClientTest, EngineDefaults) {
    const engine::HttpLimits limits = HttpClient::getInstance().getLimits();
    EXPECT_EQ(limits.connectTimeoutSeconds, 10);
    EXPECT_EQ(limits.totalTimeoutSeconds, 30);
    EXPECT_EQ(limits.maxBodyBytes, kCap);
    EXPECT_EQ(limits.maxRedirects, 5);

    HttpClient& client = HttpClient::getInstance();
    client.setTimeoutForConnect(-3);
    EXPECT_EQ(client.getTimeoutForConnect(), 0) << "no limit rather than a negative one";
    // 86400 is 24 * 60 * 60 seconds.
    client.setTimeoutForRead(1e300);
    EXPECT_EQ(client.getTimeoutForRead(), 86400) << "capped at a day";
    // NaN fails every ordered comparison, so a plain range check could let it through; it must end
    // as 0, like a negative value.
    client.setTimeoutForRead(std::nan(""));
    EXPECT_EQ(client.getTimeoutForRead(), 0);
}

// The first request needs four round trips, /redirect/3 down to /redirect/0, and the others one
// each. If they ran side by side, the first would likely finish last and the order would change.
TEST_F(HttpClientTest, RequestsCompleteInTheOrderSent) {
    std::vector<std::string> order;
    for (const char* path : {"/redirect/3", "/hello", "/missing"}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(path));
        request->setTag(path);
        request->setResponseCallback([&order](HttpClient*, HttpResponse* response) {
            order.push_back(response->getHttpRequest()->getTag());
        });
        HttpClient::getInstance().send(request);
    }
    // Runs until all three completions are in, however they are spread over the frames, and gives
    // up after 50.
    for (int frame = 0; frame < 50 && order.size() < 3; ++frame) {
        HttpClient::getInstance().waitForFinishedTransfer(60);
        stepFrame();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/redirect/3", "/hello", "/missing"}));
}

// Counts its own destruction, to show what the request keeps alive.
class Probe : public engine::Ref {
public:
    // The flag belongs to the test, not to the probe, so it can still be read once the probe is
    // gone.
    explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST_F(HttpClientTest, TargetLivesUntilTheCompletionRan) {
    bool destroyed = false;
    bool aliveInCompletion = false;
    Outcome outcome;
    get(server.url("/hello"), outcome, "", [&](HttpRequest* request) {
        auto* probe = new Probe(destroyed);
        request->setTarget(probe);
        probe->release(); // the request holds the only reference now
        // Replaces the callback that get() installed, so it has to count the call itself;
        // stepUntilDone waits for that count.
        request->setResponseCallback([&](HttpClient*, HttpResponse*) {
            aliveInCompletion = !destroyed;
            ++outcome.calls;
        });
    });
    stepUntilDone(outcome);
    EXPECT_TRUE(aliveInCompletion);
    stepFrame(); // the autorelease pool lets go of the request
    EXPECT_TRUE(destroyed);
}

// The first request is stuck in a held reply and the second waits behind it, so the shutdown meets
// both a running transfer and a queued request.
TEST_F(HttpClientTest, ShutdownAbortsTheTransferAndDropsQueuedRequests) {
    bool targetDestroyed = false;
    Outcome slow, queued;
    get(server.url("/slow"), slow);
    get(server.url("/hello"), queued, "", [&targetDestroyed](HttpRequest* request) {
        auto* probe = new Probe(targetDestroyed);
        request->setTarget(probe);
        probe->release();
    });
    stepFrame(); // the requests now live only in the client

    HttpClient::destroyInstance(); // must not wait for the held reply
    EXPECT_TRUE(targetDestroyed) << "dropped requests release what they hold";
    // The held reply is let go only now, so the shutdown above had to end the transfer by itself.
    server.release();
    // Frames after the shutdown would deliver any completion that had survived it.
    for (int i = 0; i < 5; ++i) stepFrame();
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(queued.calls, 0);

    Outcome after; // a fresh client works again
    get(server.url("/hello"), after);
    stepUntilDone(after);
    EXPECT_TRUE(after.succeeded);
}

// The first completion destroys the client that is calling it. This must be harmless, and the
// second request must be dropped without a completion.
TEST_F(HttpClientTest, CompletionMayShutTheClientDown) {
    Outcome first, second;
    get(server.url("/hello"), first, "", [&first](HttpRequest* request) {
        request->setResponseCallback([&first](HttpClient*, HttpResponse*) {
            ++first.calls;
            HttpClient::destroyInstance();
        });
    });
    get(server.url("/hello"), second);
    for (int frame = 0; frame < 50 && first.calls == 0; ++frame) {
        HttpClient::getInstance().waitForFinishedTransfer(60);
        stepFrame();
    }
    ASSERT_EQ(first.calls, 1);
    // The second request was sent to the destroyed client, so no later frame may complete it.
    for (int i = 0; i < 5; ++i) stepFrame();
    EXPECT_EQ(second.calls, 0);
}

} // namespace
