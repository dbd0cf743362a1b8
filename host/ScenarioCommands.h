#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/ScriptTally.h"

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

    // Word parsers that Fail with a clear message ("expected a number of frames, got \"x\"").
    bool ParseInt(const std::string& word, const std::string& what, long& out);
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

// Text in double quotes, as failure messages show a word of the script.
std::string Quoted(const std::string& text);

// A command's handler gets the words after its registered prefix (quotes removed) and the raw rest
// of the line after the prefix (trimmed, comment removed), for commands that end with free text.
using ScenarioHandler =
    std::function<void(ScenarioContext& ctx, const std::vector<std::string>& words, const std::string& rest)>;

// The commands of scenario scripts, keyed by one or more leading words ("frames", "expect log");
// the longest registered prefix of a line wins. Register from a static initialiser in
// host/scenario/<Area>Commands.cpp and document the commands in docs/scenarios.md.
class ScenarioCommands {
public:
    static bool Register(const std::string& prefix, ScenarioHandler handler);
    // Called by `mark`, so an area can note where its own records stand.
    static bool RegisterMarkHook(std::function<void(ScenarioContext&)> hook);

    // The handler for a line's words and how many words its prefix took; null when none matches.
    static const ScenarioHandler* Match(const std::vector<std::string>& words, size_t& prefixWords);
    static std::vector<std::string> Prefixes();
    static void RunMarkHooks(ScenarioContext& ctx);

    // Line helpers. Split: words at blanks; "double quotes" keep blanks inside one word; a word that
    // starts with # starts a comment. StripComment removes such a comment from a raw line.
    static std::vector<std::string> Split(const std::string& line);
    static std::string StripComment(const std::string& line);
    // The raw text after the first n words of text, trimmed; one quoted string loses its quotes.
    static std::string RestAfter(const std::string& text, size_t n);
    static std::string Unquote(const std::string& text);
};

}  // namespace host
