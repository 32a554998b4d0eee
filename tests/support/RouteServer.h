#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) on a free port for the game's network tests.
// Each test installs the replies it needs per path; the server counts the requests of each
// path and keeps their targets with the query. hold(path) makes that path's reply wait until
// the server ends, so a client time-out can be shown without a slow test.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ClosedPort.h" // the refused-connection peer the network tests use beside it

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace bubble_test {

class RouteServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    RouteServer();
    ~RouteServer();
    RouteServer(const RouteServer&) = delete;
    RouteServer& operator=(const RouteServer&) = delete;

    // "http://127.0.0.1:PORT" (no trailing slash).
    std::string baseUrl() const;
    // The reply for GETs of `path` (without the query); paths without one answer 404.
    void reply(const std::string& path, Reply reply);
    // The reply of `path` is held until the server ends (a server that never answers).
    void hold(const std::string& path);
    // An endless chunked body for `path`.
    void endless(const std::string& path);
    // Requests seen for `path`, and every request target (path and query) in arrival order.
    int requests(const std::string& path) const;
    std::vector<std::string> targets() const;

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable ending_;
    bool stopping_ = false;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> held_; // path -> 1 held, 2 endless
    std::map<std::string, int> counts_;
    std::vector<std::string> targets_;
};

} // namespace bubble_test
