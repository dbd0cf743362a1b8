#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { Android, Editor, Desktop };

// Process-wide facts about the running application; all are host settings.
class Application {
public:
    static RuntimePlatform Platform() { return platform; }
    static void SetPlatform(RuntimePlatform p) { platform = p; }
    static bool IsEditor() { return platform == RuntimePlatform::Editor; }
    static bool IsDebugBuild() { return debugBuild; }
    static void SetDebugBuild(bool on) { debugBuild = on; }

    // The writable data folder; created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The engine calls OnApplicationQuit on every component and stops stepping.
    static void Quit() { quitRequested = true; }
    static bool IsQuitRequested() { return quitRequested; }
    static void ClearQuitRequest() { quitRequested = false; }

    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    static const char* PlatformName(RuntimePlatform p);
    static bool ParsePlatform(const std::string& text, RuntimePlatform& out);

private:
    static inline RuntimePlatform platform = RuntimePlatform::Desktop;
    static inline bool debugBuild = false;
    static inline bool quitRequested = false;
    static inline int targetFrameRate = -1;
    static inline std::string dataPath;
    static inline bool dataPathCreated = false;
};

}  // namespace engine
