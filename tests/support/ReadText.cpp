/*
 * Reads a file through its stream buffer in binary mode, without translating line endings.
 */
#include "tests/support/ReadText.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
