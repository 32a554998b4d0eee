/*
 * Serves fixed replies on a local port from a thread of its own. Both constructors choose the
 * server type and then call start(), which adds the routes, binds the port and starts the
 * listening loop. The destructor frees held replies, makes sure the loop is running, stops it and
 * joins the thread. mutex_ guards isReleased_, which the test's thread sets and the "/slow"
 * handlers wait for.
 */
#include "LocalHttpServer.h"


#include <chrono>
#include <stdexcept>

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) { start(); }

LocalHttpServer::LocalHttpServer(const std::string& certificateFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())), scheme_("https") {
    // Checked before start(), so a bad certificate throws while there is no thread to join.
    if (!server_->is_valid()) throw std::runtime_error("the test certificate or key is unusable");
    start();
}

void LocalHttpServer::start() {
    addRoutes();
    // bind_to_any_port also starts listening, so the kernel queues connections at once.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Must come before the thread starts: throwing with a running thread_ member would end the
    // program.
    if (port_ <= 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LocalHttpServer::~LocalHttpServer() {
    // Comes first because a handler still held in "/slow" would delay the join below.
    release();
    // stop() only ends a server loop that has started; one answered request proves it has.
    httplib::Client client(url(""));
    client.enable_server_certificate_verification(false);
    client.Get("/hello");
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

// The release is lasting: later "/slow" requests answer at once. Setting the flag under the lock
// keeps a handler from missing the wake-up between its check and its sleep.
void LocalHttpServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        isReleased_ = true;
    }
    released_.notify_all();
}

void LocalHttpServer::addRoutes() {
    server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello world", "text/plain");
    });
    server_->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server_->Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t count = std::stoul(req.get_param_value("n"));
        res.set_content(std::string(count, 'x'), "application/octet-stream");
    });
    // A reply without a length that never ends.
    server_->Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(64 * 1024, 'y');
            // The write fails once the client has gone, and returning false then ends the reply.
            return sink.write(chunk.data(), chunk.size());
        });
    });
    // The number is the count of hops left: /redirect/2 leads to /redirect/1, then to /redirect/0,
    // which answers "arrived".
    server_->Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        if (left == 0) {
            res.set_content("arrived", "text/plain");
        } else {
            res.set_redirect("/redirect/" + std::to_string(left - 1));
        }
    });
    server_->Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    server_->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        // The wait gives up the mutex while it sleeps, so release() can take it.
        std::unique_lock<std::mutex> lock(mutex_);
        // Bounded so that a broken test cannot keep the server alive for ever.
        released_.wait_for(lock, std::chrono::seconds(60), [this] { return isReleased_; });
        res.set_content("late", "text/plain");
    });
}
