#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// One child process that speaks the device host's line protocol: one JSON object per line on its
// standard input (requests) and standard output (answers); its standard error is the host's. The
// host sends a request and reads until the line that ends the answer ("ready" after the start,
// "done" after a request), keeping what came before it: the bridge calls and the output lines.
// Every wait has a deadline and a child that misses it is killed, so a hung engine cannot hang the
// host (or CI).
class EngineProcess {
public:
    struct Reply {
        bool answered = false;              // the line that ends the answer arrived
        nlohmann::json end;                 // that line
        std::vector<nlohmann::json> calls;  // "call" objects before it, in order
        std::vector<std::string> output;    // "output" texts before it
        std::string problem;                // why there is no answer, "" when there is one
    };

    explicit EngineProcess(std::string label);
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Starts argv[0] (a path) with these arguments; false, with the reason, when it cannot start.
    [[nodiscard]] bool Spawn(const std::vector<std::string>& argv, std::string& error);
    // Reads answers until a line that holds endKey.
    Reply Await(const std::string& endKey, double timeoutSeconds);
    // One request line, then its "done".
    Reply Request(const nlohmann::json& request, double timeoutSeconds);
    // Asks the child to end ({"quit": true}) and waits; kills it when it does not end in time. False,
    // with the problem, unless it ended in time with exit status 0.
    bool Stop(double timeoutSeconds, std::string& problem);
    // Ends the child at once (SIGKILL), as the system ends a process.
    void Kill();

    // False once the child has ended; reaps it when it has.
    bool Running();
    // True once when the child ended without the host ending it: how says with what status, and
    // failed is set unless it exited with status 0.
    bool TakeUnexpectedEnd(std::string& how, bool& failed);
    // "exit status 3" or "signal 9 (Killed)"; empty while it runs.
    std::string EndText() const;
    // Processor time the child has used so far (user and system), in seconds; -1 once it has ended.
    double CpuSeconds() const;
    const std::string& Label() const { return label; }
    pid_t Pid() const { return pid; }

private:
    enum class Read { Line, Closed, TimedOut };
    Read ReadLine(std::string& line, double deadline);
    bool Reap(double timeoutSeconds);
    void CloseChannel();

    std::string label;
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string buffer;
    bool ended = false;
    bool endedByHost = false;
    bool endReported = false;
    int status = 0;
};

}  // namespace host
