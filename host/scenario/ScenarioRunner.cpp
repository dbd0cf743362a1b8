/*
 * Turns script text into command calls, one line at a time. Each line is stripped of its comment,
 * split into words and matched to a registered handler, which reports back through the
 * ScenarioContext it is given. RunText keeps one context for the whole text, so failures of
 * handlers and of unmatched lines meet in one tally, copied to the runner after the last line. A
 * failed line does not end the script.
 */
#include "host/scenario/ScenarioRunner.h"

#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"
#include "host/run/HostRun.h"
#include "engine/core/NameSuggestion.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {

ScenarioRunner::ScenarioRunner(HostRun& r, std::string f, std::ostream& o) : run(r), file(std::move(f)), out(o) {}

bool ScenarioRunner::Run() {
    std::string why;
    auto text = engine::FileUtil::Read(file, &why);
    if (!text) {
        out << file << ":0: expected a readable scenario script, got nothing (the file cannot be read: " << why << ")\n";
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
        // Set before the line runs, because failures print this number; blank and comment lines
        // count as well.
        ctx.SetLine(++number);
        RunLine(ctx, raw);
    }
    passed = ctx.Passed();
    failed = ctx.Failed();
    out << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0;
}

void ScenarioRunner::RunLine(ScenarioContext& ctx, std::string raw) {
    // getline cuts only at \n, so a line ending in \r\n still carries its \r.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = ScenarioRegistry::StripComment(raw);
    std::vector<std::string> words = ScenarioRegistry::Split(line);
    if (words.empty()) return;
    size_t used = 0;
    const ScenarioHandler* handler = ScenarioRegistry::Match(words, used);
    if (!handler) {
        // "notify bogus": name the whole unknown command and what its first word goes on with; a
        // slip of a letter ("expct", "expect scen") is answered with the nearest command.
        std::string next;
        std::vector<std::string> firstWords, continuations;
        for (const std::string& p : ScenarioRegistry::Prefixes()) {
            firstWords.push_back(p.substr(0, p.find(' ')));
            // The added blank keeps whole words apart: "expect" finds "expect log" and keeps
            // "log", but would not find "expected log".
            if (p.size() > words[0].size() && p.compare(0, words[0].size() + 1, words[0] + " ") == 0) {
                continuations.push_back(p.substr(words[0].size() + 1));
                next += (next.empty() ? "" : ", ") + continuations.back();
            }
        }
        if (next.empty() || words.size() < 2) {
            const std::string hint = next.empty() ? engine::NameSuggestion::Hint(words[0], firstWords) : "";
            return ctx.Fail("unknown command \"" + words[0] + "\"" + hint +
                            (next.empty() ? "" : " (it goes on with " + next + ")"));
        }
        const std::string nearest = engine::NameSuggestion::Closest(words[1], continuations);
        if (!nearest.empty())
            return ctx.Fail("unknown command \"" + words[0] + " " + words[1] + "\" (did you mean \"" + words[0] + " " +
                            nearest + "\"?)");
        return ctx.Fail("unknown command \"" + words[0] + " " + words[1] + "\" (\"" + words[0] + "\" goes on with " + next + ")");
    }
    // For "expect file live Ocean" the prefix takes 3 words, leaving "Ocean" as the only argument
    // and as the rest.
    std::vector<std::string> args(words.begin() + static_cast<long>(used), words.end());
    std::string rest = ScenarioRegistry::RestAfter(line, used);
    try {
        (*handler)(ctx, args, rest);
    } catch (const std::exception& e) {
        // A handler's std::exception becomes a failure of this line, and the caller can go on to
        // the next.
        ctx.Fail(std::string("the command stopped with an error: ") + e.what());
    }
}

}  // namespace host
