#pragma once
#include <map>
#include <string>
#include <vector>

namespace platform {

// What a load asks of the mobile ads SDK. The app sends the default request: no targeting, no extras.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

}  // namespace platform
