#pragma once
#include <iosfwd>
#include <string>

namespace host {

// The tally of a script's checks, shared by scenario and device scripts: counts what passed and
// failed, and prints each failure as "FILE:LINE: ..." as it happens.
class ScriptTally {
public:
    ScriptTally(std::string file, std::ostream& out);

    const std::string& File() const { return file; }
    int Line() const { return line; }
    void SetLine(int l) { line = l; }

    // Records one expectation; a failed one prints "FILE:LINE: expected ..., got ...".
    void Expect(bool ok, const std::string& expected, const std::string& got);
    // A malformed line or a command that cannot run: prints "FILE:LINE: message" and counts as failed.
    void Fail(const std::string& message);
    // A line of progress for the person running the script (not an expectation).
    void Say(const std::string& text);
    // Counts results reached elsewhere (an engine process reports its own).
    void Add(int passedMore, int failedMore);

    int Passed() const { return passed; }
    int Failed() const { return failed; }

private:
    std::string file;
    std::ostream& out;
    int line = 0;
    int passed = 0;
    int failed = 0;
};

}  // namespace host
