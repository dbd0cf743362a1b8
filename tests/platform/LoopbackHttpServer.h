#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_services {

// A one-connection-at-a-time HTTP server on 127.0.0.1 with an ephemeral port, answering every
// request with the reply set last. Lets tests drive the real libcurl transfer through errors,
// throttling, time-outs and bad bodies.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "{}";
        std::vector<std::string> headers;  // "Name: value"
        double delaySeconds = 0;           // before answering (a stop cuts it short)
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void SetReply(Reply reply);
    std::string Url(const std::string& path = "/config.json") const;
    int Requests() const;

private:
    void Serve();
    void Answer(int fd);

    int listenFd = -1;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    Reply reply;
    int requests = 0;
    int generation = 0;  // of the reply; a new one cuts a delayed answer short
    std::thread thread;
};

}  // namespace testing_services
