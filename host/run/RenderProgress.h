#pragma once
#include <chrono>
#include <cstdio>

namespace host {

// How far a long render has come, for the person waiting: on a terminal one line that updates in
// place ("frame N of M, F fps, S s left"), otherwise (a log file, CI) a line every few seconds. Real
// time, since it is about the wait, never about what the frames show.
class RenderProgress {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double PIPE_INTERVAL_SECONDS = 5.0;
    static constexpr double TERMINAL_INTERVAL_SECONDS = 0.25;

    // total: the frames to come; terminal: whether out is a terminal (updated in place); start: when
    // the frames began.
    RenderProgress(std::FILE* out, long total, bool terminal, Clock::time_point start = Clock::now());

    // After frame `done` (1 based) at the given time; prints when a line is due.
    void Frame(long done, Clock::time_point now);
    void Frame(long done) { Frame(done, Clock::now()); }
    // Ends the updating line, so what follows starts on a line of its own.
    void Finish();

private:
    void Print(long done, Clock::time_point now);

    std::FILE* out;
    long total;
    bool terminal;
    bool printed = false;
    Clock::time_point start;
    Clock::time_point lastLine;
};

}  // namespace host
