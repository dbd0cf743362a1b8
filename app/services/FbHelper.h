#pragma once
#include <optional>
#include <string>

namespace app {

// The social SDK's app events. Each operation sends nothing while the SDK is not initialised;
// otherwise one app event, without a value to sum, with its parameters in a fixed order.
class FbHelper {
public:
    FbHelper() = delete;

    // "content" is sent only when given (an empty text is still sent).
    static void LogScreenViewEvent(const std::string& screenName, const std::optional<std::string>& content = std::nullopt);
    static void LogClickEvent(const std::string& screenName, const std::string& button);
    static void LogActionEvent(const std::string& actionName);
    // No "name" parameter when there is no name (a null stored name).
    static void LogWallpaperChangeEvent(const std::optional<std::string>& wallpaperName);
    static void LogStartupIntLoadTimeEvent(int valueSeconds);
    static void LogRemindApplyWallpaperShowEvent();
    static void LogRemindApplyWallpaperClickOkEvent();
};

}  // namespace app
