/*
 * Prints how many frames of a render are done, held back by the time since the last line rather
 * than by a frame count. Frame decides whether a line is due, Print works out the rate and the
 * time left, and Finish closes a terminal's updating line, so it belongs after the last Frame.
 */
#include "host/run/RenderProgress.h"

#include <cmath>

#include <fmt/format.h>

namespace host {

RenderProgress::RenderProgress(std::FILE* o, long frames, bool isTerminal, Clock::time_point begun)
    : out(o), total(frames), terminal(isTerminal), start(begun), lastLine(begun) {}

void RenderProgress::Frame(long done, Clock::time_point now) {
    const double sinceLine = std::chrono::duration<double>(now - lastLine).count();
    const double interval = terminal ? TERMINAL_INTERVAL_SECONDS : PIPE_INTERVAL_SECONDS;
    if (sinceLine < interval && done < total) return;
    if (done >= total && !terminal) return;  // the summary that follows says it is done
    Print(done, now);
    lastLine = now;
}

void RenderProgress::Print(long done, Clock::time_point now) {
    // The rate is the average since start: 50 of 200 frames after 10 s is 5.0 fps and 30 s left.
    // With no time elapsed the rate is 0 and the estimate is left out.
    const double elapsed = std::chrono::duration<double>(now - start).count();
    const double fps = elapsed > 0 ? static_cast<double>(done) / elapsed : 0.0;
    const long left = total - done;
    const std::string eta = fps > 0 ? fmt::format("{:.0f} s left", std::ceil(static_cast<double>(left) / fps)) : "";
    const std::string line = fmt::format("frame {} of {}, {:.1f} fps{}{}", done, total, fps, eta.empty() ? "" : ", ", eta);
    // Erasing to the end of the line removes what a longer earlier line left behind.
    if (terminal) fmt::print(out, "\r{}\033[K", line);
    else fmt::print(out, "{}\n", line);
    std::fflush(out);
    printed = true;
}

void RenderProgress::Finish() {
    if (terminal && printed) {
        fmt::print(out, "\n");
        std::fflush(out);
    }
    printed = false;
}

}  // namespace host
