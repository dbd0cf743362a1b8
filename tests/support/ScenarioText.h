#pragma once
#include <string>

namespace host {
class HostRun;
}

namespace testing_support {

// Runs scenario script text on a started run as the file "t.scn"; returns everything the runner
// printed and, when asked, whether every line passed.
std::string RunScenarioText(host::HostRun& run, const std::string& text, bool* passed = nullptr);

}  // namespace testing_support
