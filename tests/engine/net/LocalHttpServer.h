#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) on a free port, serving the replies the client
// tests need. The "/slow" reply holds its answer until release() or the server's end. Given a
// certificate and its key (PEM files), it speaks HTTPS instead.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

class LocalHttpServer {
public:
    LocalHttpServer();
    LocalHttpServer(const std::string& certificateFile, const std::string& keyFile);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const;
    int port() const { return port_; }
    void release(); // lets every held "/slow" reply go

private:
    void start();
    void addRoutes();
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};
