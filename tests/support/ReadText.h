#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// The whole file as text; empty when it is missing or cannot be read.
std::string ReadText(const std::filesystem::path& path);

}  // namespace testing_support
