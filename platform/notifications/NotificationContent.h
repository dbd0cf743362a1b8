#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

// One value of a notification's user information.
using NotificationValue = std::variant<std::string, int64_t, double, bool>;
// The user information a notification carries back to the app when it is delivered or opened.
using NotificationUserInfo = std::map<std::string, NotificationValue>;

// What a local notification shows and carries, as the app hands it to the notification service.
struct NotificationContent {
    std::string Title;
    std::string Body;
    NotificationUserInfo UserInfo;
    std::string Category;

    // The text under key, or nullptr when there is none or the value is not a text.
    const std::string* UserInfoText(const std::string& key) const {
        auto it = UserInfo.find(key);
        return it == UserInfo.end() ? nullptr : std::get_if<std::string>(&it->second);
    }
};

}  // namespace platform
