#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { Android, Editor, Desktop };

// Facts about the running application; all are host settings, held by the running engine's context.
class Application {
public:
    static RuntimePlatform Platform() { return S().platform; }
    static void SetPlatform(RuntimePlatform p) { S().platform = p; }
    static bool IsEditor() { return S().platform == RuntimePlatform::Editor; }
    static bool IsDebugBuild() { return S().debugBuild; }
    static void SetDebugBuild(bool on) { S().debugBuild = on; }

    // The writable data folder; created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The engine calls OnApplicationQuit on every component and stops stepping.
    static void Quit() { S().quitRequested = true; }
    static bool IsQuitRequested() { return S().quitRequested; }

    static int TargetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

    static const char* PlatformName(RuntimePlatform p);
    static bool ParsePlatform(const std::string& text, RuntimePlatform& out);

    struct State {
        RuntimePlatform platform = RuntimePlatform::Desktop;
        bool debugBuild = false;
        bool quitRequested = false;
        int targetFrameRate = -1;
        std::string dataPath;
        bool dataPathCreated = false;
    };

private:
    static State& S();
};

}  // namespace engine
