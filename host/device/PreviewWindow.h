#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "host/run/RunOptions.h"

namespace host {

// The phone's part in a lone window run of the app (`pellar run --window --mode application`):
// when the app asks the Android side to apply a wallpaper, the system's live-wallpaper preview opens
// as it would on a phone, in a window of its own, as a process of its own (`pellar run --window
// --mode preview`) on the same data folder, so it shows the wallpaper the app has just stored. A new
// apply replaces the open preview; the preview ends with the app's window. Main thread only.
class PreviewWindow {
public:
    explicit PreviewWindow(const RunOptions& appOptions);
    ~PreviewWindow();
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    // The preview's command line: the app's data, content, screen, platform, sensors and services.
    static std::vector<std::string> PreviewArguments(const std::string& program, const RunOptions& appOptions);

private:
    void Open();
    void Close();

    RunOptions options;
    std::string program;
    pid_t child = -1;
};

}  // namespace host
