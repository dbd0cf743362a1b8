/*
 * Runs a child with its standard input and output on two pipes, writes it JSON request lines and
 * gathers its answer lines until one holds the awaited key. Await draws lines through ReadLine,
 * whose buffer outlives the call, so bytes that came after one answer wait for the next. Reap is
 * where ended turns true and status is filled in, and the other methods look at those before they
 * signal or wait for the pid. Spawn has to come first: without a pid, Await answers "it is not
 * running" and Stop has nothing to do.
 */
#include "host/device/EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/JsonText.h"

extern char** environ;

namespace host {

namespace {

// Steady clock, so setting the system's time neither shortens nor stretches a deadline.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A pipe may take only part of the text per write, so it loops until the rest is through. On
// false, a part may already have been written.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

EngineProcess::EngineProcess(std::string l) : label(std::move(l)) {}

// A child still running is killed, not asked to quit; call Stop first for an orderly end.
EngineProcess::~EngineProcess() {
    if (pid > 0 && !ended) Kill();
    CloseChannel();
}

bool EngineProcess::Spawn(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to start";
        return false;
    }
    // Named from the child's side: it reads in[0] and writes out[1], while the host keeps in[1]
    // and out[0]. Without close-on-exec, a child started later would inherit in[1], and closing it
    // here would no longer give this child its end of input.
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the child's 0 and 1; every other pipe end closes at exec.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The pointers lead into argv's own strings, which outlive the spawn; the list must end with a
    // null.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn takes argv[0] as a path without searching PATH, and returns the error number
    // instead of setting errno.
    int rc = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        ::close(in[1]);
        ::close(out[0]);
        pid = -1;
        return false;
    }
    toChild = in[1];
    fromChild = out[0];
    ended = endedByHost = endReported = false;
    // Text left from an earlier child would otherwise be read as the new one's answer.
    buffer.clear();
    return true;
}

// Buffered lines are handed out before the channel or the deadline is looked at, so whole lines
// the child wrote before it ended still arrive ahead of Closed.
EngineProcess::Read EngineProcess::ReadLine(std::string& line, double deadline) {
    for (;;) {
        size_t nl = buffer.find('\n');
        if (nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return Read::Line;
        }
        if (fromChild < 0) return Read::Closed;
        double left = deadline - Now();
        if (left <= 0) return Read::TimedOut;
        pollfd p{fromChild, POLLIN, 0};
        // The added millisecond rounds up: with 0.4 ms left, the cast alone gives 0 and the loop
        // would spin until the deadline.
        int r = ::poll(&p, 1, static_cast<int>(left * 1000.0) + 1);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) continue;  // the deadline check above ends the wait
        char chunk[4096];
        ssize_t n = ::read(fromChild, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            ::close(fromChild);
            fromChild = -1;
            continue;  // a last line without its newline is dropped with the channel
        }
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

EngineProcess::Reply EngineProcess::Await(const std::string& endKey, double timeoutSeconds) {
    Reply reply;
    if (pid <= 0 || ended) {
        reply.problem = "it is not running";
        return reply;
    }
    // One deadline covers the whole answer, not each line: a child that keeps printing lines but
    // never the end line still runs out of time.
    double deadline = Now() + timeoutSeconds;
    std::string line;
    for (;;) {
        Read r = ReadLine(line, deadline);
        if (r == Read::TimedOut) {
            Kill();
            std::ostringstream seconds;
            seconds << timeoutSeconds;
            reply.problem = "it did not answer within " + seconds.str() + " s and was killed";
            return reply;
        }
        if (r == Read::Closed) {
            // The child closed its end: it is ending. Give it the time left to exit.
            if (Reap(deadline - Now())) {
                reply.problem = "it ended (" + EndText() + ")";
            } else {
                Kill();
                reply.problem = "it closed its channel without ending and was killed";
            }
            return reply;
        }
        std::optional<nlohmann::json> parsed = engine::JsonText::Parse(line);
        if (!parsed || !parsed->is_object()) continue;  // not the protocol: ignored
        nlohmann::json& message = *parsed;
        // The end line is checked first, so a "call" or "output" in that same line stays in
        // reply.end and is not added to the lists.
        if (message.contains(endKey)) {
            reply.answered = true;
            reply.end = std::move(message);
            return reply;
        }
        if (auto c = message.find("call"); c != message.end()) reply.calls.push_back(*c);
        if (auto o = message.find("output"); o != message.end() && o->is_string()) reply.output.push_back(*o);
    }
}

// The answer is known by its "done" key alone, with no request number, so requests must go one at
// a time. A failed write does not return early: Await still collects what the child sent before it
// went.
EngineProcess::Reply EngineProcess::Request(const nlohmann::json& request, double timeoutSeconds) {
    if (pid > 0 && !ended && toChild >= 0 && !WriteAll(toChild, engine::JsonText::Dump(request) + "\n")) {
        // A broken pipe: the child has gone; Await finds out how.
        ::close(toChild);
        toChild = -1;
    }
    return Await("done", timeoutSeconds);
}

bool EngineProcess::Stop(double timeoutSeconds, std::string& problem) {
    if (pid <= 0 || ended) return true;
    // Set before the wait, so TakeUnexpectedEnd stays silent about an end asked for here.
    endedByHost = true;
    if (toChild >= 0) WriteAll(toChild, "{\"quit\":true}\n");
    // Closing its input is the other way to say "end": a child that missed the line still sees EOF.
    if (toChild >= 0) ::close(toChild);
    toChild = -1;
    bool clean = true;
    if (!Reap(timeoutSeconds)) {
        Kill();
        std::ostringstream seconds;
        seconds << timeoutSeconds;
        problem = "it did not end within " + seconds.str() + " s of being closed and was killed";
        clean = false;
    } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        // A crash or a sanitizer's report on the way out.
        problem = "it ended with " + EndText() + " when it was closed";
        clean = false;
    }
    // The reading end stays open until the child is reaped, so its last output does not meet a
    // broken pipe.
    CloseChannel();
    return clean;
}

void EngineProcess::Kill() {
    if (pid <= 0 || ended) return;
    endedByHost = true;
    ::kill(pid, SIGKILL);
    // SIGKILL does not end the wait by itself: the child must be reaped, or it stays a zombie.
    Reap(10.0);
    CloseChannel();
}

// waitpid has no timeout, so this polls every 5 ms. The check comes before the deadline, so a
// timeout of zero or less still looks once.
bool EngineProcess::Reap(double timeoutSeconds) {
    if (pid <= 0) return true;
    if (ended) return true;
    double deadline = Now() + timeoutSeconds;
    for (;;) {
        int s = 0;
        pid_t r = ::waitpid(pid, &s, WNOHANG);
        if (r == pid) {
            status = s;
            ended = true;
            return true;
        }
        if (r < 0 && errno != EINTR) {
            // Not our child any more (reaped elsewhere): treat as ended with an unknown status.
            status = 0;
            ended = true;
            return true;
        }
        if (Now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool EngineProcess::Running() {
    if (pid <= 0) return false;
    if (!ended) Reap(0.0);
    return !ended;
}

// Running goes first because it reaps, which brings ended and status up to date for the lines
// below.
bool EngineProcess::TakeUnexpectedEnd(std::string& how, bool& failed) {
    if (Running() || pid <= 0 || endedByHost || endReported) return false;
    endReported = true;
    how = EndText();
    failed = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return true;
}

double EngineProcess::CpuSeconds() const {
    if (pid <= 0 || ended) return -1;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The command name in brackets may hold spaces; the fields after it are plain: utime and stime
    // are the 12th and 13th after the closing bracket, in clock ticks.
    const size_t close = text.rfind(')');
    // Searched from the right, because the command name may itself hold a closing bracket.
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // The state letter after the bracket counts as 1. With utime 250, stime 50 and 100 ticks a
    // second, the result is 3.0 s.
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i == 12) utime = std::stoull(field);
        if (i == 13) stime = std::stoull(field);
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? static_cast<double>(utime + stime) / static_cast<double>(ticks) : -1;
}

// The raw wait status packs both cases: on Linux 768 reads as "exit status 3" and 9 as "signal 9
// (Killed)".
std::string EngineProcess::EndText() const {
    if (!ended) return "";
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        const char* name = ::strsignal(sig);
        return "signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
    }
    return "status " + std::to_string(status);
}

// Setting both to -1 makes a second call harmless, as when Stop calls it after Kill already has.
void EngineProcess::CloseChannel() {
    if (toChild >= 0) ::close(toChild);
    if (fromChild >= 0) ::close(fromChild);
    toChild = fromChild = -1;
}

}  // namespace host
