#pragma once
// A TCP port on 127.0.0.1 that is bound but not listening while the object lives: connections
// to it are refused. For the network tests' "nobody answers" cases.
#include <string>

namespace bubble_test {

class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int socket_ = -1;
    int port_ = 0;
};

} // namespace bubble_test
