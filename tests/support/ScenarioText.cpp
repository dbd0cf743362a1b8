/*
 * Plays script text through a scenario runner that prints into a string, so a test can check the
 * printed lines.
 */
#include "tests/support/ScenarioText.h"

#include <sstream>

#include "host/scenario/ScenarioRunner.h"

namespace testing_support {

std::string RunScenarioText(host::HostRun& run, const std::string& text, bool* passed) {
    std::ostringstream out;
    host::ScenarioRunner runner(run, "t.scn", out);
    const bool ok = runner.RunText(text);
    if (passed) *passed = ok;
    return out.str();
}

}  // namespace testing_support
