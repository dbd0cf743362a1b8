/*
 * Listens on a free loopback port and answers connections one after another on a background
 * thread. For each one the thread reads the request head, copies the current reply under the mutex
 * and sends it. The same mutex guards the request count, the reply's generation and the stop flag.
 * A new reply or the destructor wakes a delayed answer, whose connection is then closed without a
 * response. The thread starts only once the socket is listening, and is joined before that socket
 * is closed.
 */
#include "tests/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_services {

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd < 0) throw std::runtime_error("loopback server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below writes the chosen one back into
    // addr.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listenFd, 8) != 0 ||
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd);
        throw std::runtime_error("loopback server: cannot listen");
    }
    port = ntohs(addr.sin_port);
    thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopSignal.notify_all();
    thread.join();
    ::close(listenFd);
}

void LoopbackHttpServer::SetReply(Reply r) {
    {
        std::lock_guard lock(mutex);
        reply = std::move(r);
        ++generation;
    }
    stopSignal.notify_all();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

int LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void LoopbackHttpServer::Serve() {
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        pollfd p{listenFd, POLLIN, 0};
        // The 50 ms limit bounds how long an idle server takes to notice the stop flag.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        Answer(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::Answer(int fd) {
    // Read the request head; the body (there is none for a GET) does not matter.
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return;
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    Reply r;
    {
        std::unique_lock lock(mutex);
        // Counted before the delay, so a request whose client times out is included.
        ++requests;
        r = reply;
        int mine = generation;
        if (r.delaySeconds > 0 &&
            stopSignal.wait_for(lock, std::chrono::duration<double>(r.delaySeconds),
                                [&] { return stopping || generation != mine; }))
            return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Test\r\nContent-Type: application/json\r\n" +
                       "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& h : r.headers) head += h + "\r\n";
    std::string all = head + "\r\n" + r.body;
    size_t sent = 0;
    while (sent < all.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the test process.
        ssize_t n = ::send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up
        sent += static_cast<size_t>(n);
    }
}

}  // namespace testing_services
