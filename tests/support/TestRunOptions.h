#pragma once
#include <string>

#include "host/run/RunOptions.h"

namespace testing_support {

// The content folder of the source tree.
std::string ShippedContent();

// The options an in-process test run starts from: headless, no run mode sent (a scene on its own),
// on dataDir with contentDir. A test sets what its case needs on top (scene, screen, fps, clock).
host::RunOptions TestRunOptions(const std::string& dataDir, const std::string& contentDir = ShippedContent());

}  // namespace testing_support
