/*
 * Binds a loopback socket to a port the system picks and holds it, without listen(), until
 * destruction.
 */
#include "ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace bubble_test {

ClosedPort::ClosedPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // A destructor does not run when its constructor throws, so the descriptor is closed here.
        if (socket_ >= 0) ::close(socket_);
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    }
    // Port 0 was requested, so the real number is known only after bind.
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    if (socket_ >= 0) ::close(socket_);
}

} // namespace bubble_test
