/*
 * Gives in-process tests their starting run options, with the shipped content folder located
 * through the PELLAR_SOURCE_DIR macro.
 */
#include "tests/support/TestRunOptions.h"

namespace testing_support {

std::string ShippedContent() { return std::string(PELLAR_SOURCE_DIR) + "/content"; }

host::RunOptions TestRunOptions(const std::string& dataDir, const std::string& contentDir) {
    host::RunOptions o;
    o.mode = "none";
    o.dataDir = dataDir;
    o.contentDir = contentDir;
    return o;
}

}  // namespace testing_support
