/*
 * Serves one connection at a time on a background thread: read up to the blank line after the
 * headers, record the first line, send the fixed response, close. The socket is listening before
 * the thread starts, so clients can connect as soon as the constructor returns. The recorded lines
 * are shared with the test under a mutex.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace harness {

// The port is left at 0, which makes the system pick a free one; getsockname then reads back
// which.
static int listenOn(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

LoopbackServer::LoopbackServer(std::string response) : response_(std::move(response)) {
    listen_ = listenOn(port_);
    ::listen(listen_, 16);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    // The thread notices the flag within one 50 ms poll when idle. The socket is closed only after
    // the join, as the thread still uses it.
    stop_ = true;
    thread_.join();
    close(listen_);
}

std::string LoopbackServer::ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::vector<std::string> LoopbackServer::requestLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

void LoopbackServer::serve() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        int c = accept(listen_, nullptr, nullptr);
        if (c < 0) continue;
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd q{c, POLLIN, 0};
            if (poll(&q, 1, 2000) <= 0) break;
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before answering, so a client holding its response can rely on the line
            // being there.
            lines_.push_back(request.substr(0, request.find("\r\n")));
        }
        ssize_t ignored = write(c, response_.data(), response_.size());
        (void)ignored;
        close(c);
    }
}

int closedPort() {
    int port = 0;
    int fd = listenOn(port);
    close(fd);  // bound, never listened: connections are refused
    return port;
}

}  // namespace harness
