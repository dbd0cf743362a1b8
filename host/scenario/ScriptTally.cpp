/*
 * Counts checks and writes each failure with the file and the line last given to SetLine;
 * std::endl flushes it at once, so it is out before a later command runs. A passed check prints
 * nothing.
 */
#include "host/scenario/ScriptTally.h"

#include <ostream>

namespace host {

ScriptTally::ScriptTally(std::string f, std::ostream& o) : file(std::move(f)), out(o) {}

void ScriptTally::Expect(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    out << file << ":" << line << ": expected " << expected << ", got " << got << std::endl;
}

void ScriptTally::Fail(const std::string& message) {
    ++failed;
    out << file << ":" << line << ": " << message << std::endl;
}

void ScriptTally::Say(const std::string& text) { out << text << std::endl; }

void ScriptTally::Add(int passedMore, int failedMore) {
    passed += passedMore;
    failed += failedMore;
}

}  // namespace host
