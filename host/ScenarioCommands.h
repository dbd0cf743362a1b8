#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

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
    const std::string& File() const { return file; }
    int Line() const { return line; }
    void SetLine(int l) { line = l; }

    // Records one expectation; a failed one prints "FILE:LINE: expected ..., got ...".
    void Expect(bool ok, const std::string& expected, const std::string& got);
    // A malformed line or a command that cannot run: prints "FILE:LINE: message" and counts as failed.
    void Fail(const std::string& message);
    void StepFrames(int count);

    // Word parsers that Fail with a clear message ("expected a number of frames, got \"x\"").
    bool ParseInt(const std::string& word, const std::string& what, long& out);
    // A whole number of 0 or more (what is counted may never be negative).
    bool ParseCount(const std::string& word, const std::string& what, long& out);
    bool ParseFloat(const std::string& word, const std::string& what, float& out);

    int Passed() const { return passed; }
    int Failed() const { return failed; }
    // How many times `mark` ran; expectations of other areas use it with a mark hook.
    int Marks() const { return marks; }
    void Mark();

private:
    HostRun& run;
    std::string file;
    std::ostream& out;
    int line = 0;
    int passed = 0;
    int failed = 0;
    int marks = 0;
};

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
