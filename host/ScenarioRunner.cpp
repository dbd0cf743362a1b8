/*
 * Runs a scenario script against a started run, line by line: each line loses its comment, is
 * split into words and goes to the handler its leading words match. ScenarioContext tallies the
 * outcomes, and a failing line does not stop those after it.
 */
#include "host/ScenarioRunner.h"

#include <exception>
#include <ostream>
#include <sstream>

#include "engine/core/FileUtil.h"
#include "host/HostRun.h"
#include "host/ScenarioCommands.h"

namespace host {

ScenarioRunner::ScenarioRunner(HostRun& r, std::string f, std::ostream& o) : run(r), file(std::move(f)), out(o) {}

bool ScenarioRunner::Run() {
    auto text = engine::FileUtil::Read(file);
    if (!text) {
        // An unreadable file counts as one failure, so the summary line still appears.
        out << file << ":0: expected a readable scenario script, got nothing (the file cannot be read)\n";
        passed = 0;
        failed = 1;
        out << passed << " passed, " << failed << " failed" << std::endl;
        return false;
    }
    return RunText(*text);
}

bool ScenarioRunner::RunText(const std::string& text) {
    ScenarioContext ctx(run, file, out);
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        // getline cuts only at the newline, so a script with Windows line endings would otherwise
        // keep a carriage return.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ctx.SetLine(number);
        std::string line = ScenarioCommands::StripComment(raw);
        std::vector<std::string> words = ScenarioCommands::Split(line);
        if (words.empty()) continue;
        size_t used = 0;
        const ScenarioHandler* handler = ScenarioCommands::Match(words, used);
        if (!handler) {
            ctx.Fail("unknown command \"" + words[0] + "\"");
            continue;
        }
        // With the prefix "expect log", `used` is 2 and the arguments start at the third word.
        std::vector<std::string> args(words.begin() + static_cast<long>(used), words.end());
        std::string rest = ScenarioCommands::RestAfter(line, used);
        try {
            (*handler)(ctx, args, rest);
        } catch (const std::exception& e) {
            ctx.Fail(std::string("the command stopped with an error: ") + e.what());
        }
    }
    passed = ctx.Passed();
    failed = ctx.Failed();
    out << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0;
}

}  // namespace host
