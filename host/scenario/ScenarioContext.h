#pragma once
#include <iosfwd>
#include <string>

#include "host/scenario/ScriptTally.h"

namespace engine {
class ScriptedInput;
class CaptureLogSink;
}  // namespace engine

namespace host {

class HostRun;

// What a scenario command works with while its line runs: the run, its input and log capture, and
// the tally of expectations. Every failure names the file and line.
class ScenarioContext {
public:
    ScenarioContext(HostRun& run, std::string file, std::ostream& out);

    HostRun& Run() { return run; }
    engine::ScriptedInput& Input();
    engine::CaptureLogSink& Logs();
    const std::string& DataDir() const;
    const std::string& File() const { return tally.File(); }
    int Line() const { return tally.Line(); }
    void SetLine(int l) { tally.SetLine(l); }

    // Records one expectation; a failed one prints "FILE:LINE: expected ..., got ...".
    void Expect(bool ok, const std::string& expected, const std::string& got) { tally.Expect(ok, expected, got); }
    // A malformed line or a command that cannot run: prints "FILE:LINE: message" and counts as failed.
    void Fail(const std::string& message) { tally.Fail(message); }
    void StepFrames(int count);
    // A line of progress for the person running the script (not an expectation).
    void Say(const std::string& text) { tally.Say(text); }

    // Word parsers that Fail with a clear message ("expected a number of frames, got \"x\"").
    bool ParseInt(const std::string& word, const std::string& what, long& out);
    // A whole number of 0 or more (what is counted may never be negative).
    bool ParseCount(const std::string& word, const std::string& what, long& out);
    bool ParseFloat(const std::string& word, const std::string& what, float& out);
    // A number of seconds from 0 to 86400 (a day), as `wait` and the stand-ins' delays take it.
    bool ParseSeconds(const std::string& word, float& out);

    int Passed() const { return tally.Passed(); }
    int Failed() const { return tally.Failed(); }
    // How many times `mark` ran; expectations of other areas use it with a mark hook.
    int Marks() const { return marks; }
    void Mark();

private:
    HostRun& run;
    ScriptTally tally;
    int marks = 0;
};

}  // namespace host
