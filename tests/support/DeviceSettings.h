#pragma once
#include <string>

#include "host/device/DeviceHost.h"

namespace testing_support {

// A device host whose engines are the pellar executable under test, on one data and content folder,
// at one screen size; the script is named "t.dev" in failure lines.
inline host::DeviceHost::Settings DeviceSettings(const std::string& data, const std::string& content, const std::string& screen) {
    host::DeviceHost::Settings s;
    s.program = PELLAR_BINARY;
    s.engineArgs = {"--data", data, "--content", content, "--screen", screen};
    s.dataDir = data;
    s.contentDir = content;
    s.script = "t.dev";
    return s;
}

}  // namespace testing_support
