// HTTPS peers are checked: a server with a self-signed certificate (made by the openssl
// command) is refused, while the same server answers a client that skips the check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LocalHttpServer.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// The process id keeps test processes that run at the same time out of each other's directory.
fs::path certificateDir() {
    return fs::path(BUBBLE_BINARY_DIR) / "tests" / ("https-peer-" + std::to_string(::getpid()));
}

class HttpsPeerTest : public ::testing::Test {
protected:
    // Makes the key and certificate once for the whole suite, as every server in it can share
    // them.
    static void SetUpTestSuite() {
        fs::create_directories(certificateDir());
        const std::string dir = certificateDir().string();
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                                    " -addext subjectAltName=IP:127.0.0.1 -keyout '" + dir + "/key.pem' -out '" +
                                    dir + "/cert.pem' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(certificateDir()); }

    void TearDown() override {
        HttpClient::destroyInstance();
        engine::Director::getInstance()->stepFrame(1.0f / 60);
    }
};

TEST_F(HttpsPeerTest, ASelfSignedServerIsRefused) {
    LocalHttpServer server((certificateDir() / "cert.pem").string(), (certificateDir() / "key.pem").string());

    // A control request: it proves that the server and its certificate work, so the failure below
    // cannot come from a server that is down.
    httplib::Client unchecked(server.url(""));
    unchecked.enable_server_certificate_verification(false);
    auto direct = unchecked.Get("/hello");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "hello world") << "the server does answer over TLS";

    // These start at values the checks below reject, so only the completion can make the test
    // pass.
    int calls = 0;
    bool succeeded = true;
    long status = -1;
    std::string error;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/hello"));
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        ++calls;
        succeeded = response->isSucceed();
        status = response->getResponseCode();
        error = response->getErrorBuffer();
    });
    HttpClient::getInstance().send(request);
    for (int frame = 0; frame < 50 && calls == 0; ++frame) {
        HttpClient::getInstance().waitForFinishedTransfer(60);
        engine::Director::getInstance()->stepFrame(1.0f / 60);
    }
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
    // The connection fails during the TLS handshake, before any HTTP status could be read.
    EXPECT_EQ(status, 0);
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}

} // namespace
