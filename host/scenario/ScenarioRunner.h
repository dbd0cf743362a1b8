#pragma once
#include <iosfwd>
#include <string>

namespace host {

class HostRun;
class ScenarioContext;

// Runs a scenario script on a started run: one command per line, each through the command
// registered for its leading words. Failures print "FILE:LINE: ..." to out as they happen; the last
// line printed is "N passed, M failed".
class ScenarioRunner {
public:
    ScenarioRunner(HostRun& run, std::string file, std::ostream& out);
    // True when no expectation and no line failed.
    bool Run();
    // Runs script text as if read from the file (tests).
    bool RunText(const std::string& text);
    // One line on a context that lives across lines (the device host runs a script's lines in
    // several engines); the context's line number is the caller's to set.
    static void RunLine(ScenarioContext& ctx, std::string raw);
    int Passed() const { return passed; }
    int Failed() const { return failed; }

private:
    HostRun& run;
    std::string file;
    std::ostream& out;
    int passed = 0;
    int failed = 0;
};

}  // namespace host
