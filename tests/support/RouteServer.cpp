/*
 * Answers GET requests from tables that a test fills while the server is running. The constructor
 * binds the port before starting the listening thread, so baseUrl is usable at once. The test's
 * thread and the request handlers share the tables, counters and stopping flag, all guarded by one
 * mutex. Shutdown sets the flag first, which releases waiting replies and ends endless ones, then
 * stops the loop and joins the thread.
 */
#include "RouteServer.h"

#include <stdexcept>

#include <httplib.h>

namespace bubble_test {

RouteServer::RouteServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Throwing here comes before the thread exists, so none is left unjoined.
    if (port_ <= 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

RouteServer::~RouteServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ending_.notify_all();
    // stop() only ends a loop that has started; one answered request proves it has.
    httplib::Client client(baseUrl());
    client.Get("/__alive");
    server_->stop();
    thread_.join();
}

std::string RouteServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void RouteServer::reply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = std::move(reply);
    // The latest call wins: this lifts a hold for later requests, but one already waiting stays
    // until shutdown.
    held_.erase(path);
}

void RouteServer::hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_[path] = 1;
}

void RouteServer::endless(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_[path] = 2;
}

int RouteServer::requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    // Looking up with find keeps an unseen path from being added to the map.
    return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> RouteServer::targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
}

void RouteServer::handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The destructor's own probe returns before the counting, so it never shows in requests or
    // targets.
    if (request.path == "/__alive") return;
    ++counts_[request.path];
    targets_.push_back(request.target);
    auto held = held_.find(request.path);
    if (held != held_.end() && held->second == 1) {
        // The wait releases the mutex, so other paths are still served and the test can already
        // read this request's count.
        ending_.wait(lock, [this] { return stopping_; });
        response.status = 503;
        return;
    }
    if (held != held_.end() && held->second == 2) {
        lock.unlock();
        response.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
            {
                std::lock_guard<std::mutex> guard(mutex_);
                // Checked before each 64 KiB chunk; returning false ends the body.
                if (stopping_) return false;
            }
            const std::string chunk(64 * 1024, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
        return;
    }
    auto found = replies_.find(request.path);
    if (found == replies_.end()) {
        response.status = 404;
        response.set_content("<html><body>Not Found</body></html>", "text/html");
        return;
    }
    response.status = found->second.status;
    response.set_content(found->second.body, found->second.contentType);
}

} // namespace bubble_test
