#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;
class SceneObject;
class SceneSource;

// The loaded scenes, the active one, and loads and unloads. Loads asked for during a frame happen
// at its end (step 7 of the frame); asynchronous ones complete on a later frame. A load asked for
// between frames (the host's messages, the Android side) happens at the start of the next frame,
// before its updates, so the first frame drawn of the new scene is a whole one. A name or index
// that names no built scene is logged and changes nothing.
class SceneManager {
public:
    // The engine whose objects these scenes hold: it destroys them when scenes go.
    explicit SceneManager(Engine* owner = nullptr);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current() { return current; }

    void SetSource(SceneSource* s) { source = s; }
    SceneSource* Source() const { return source; }

    // A new empty scene made at run time (build index -1).
    Scene* CreateScene(const std::string& name);
    // The active scene; new objects go there. Made on first use when nothing is loaded.
    Scene* GetActiveScene();
    bool SetActiveScene(Scene* scene);
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* GetSceneAt(int i) const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    // Build index of a scene by its path ("scenes/Start.json", "Start.json" or "Start"); -1 if none.
    int GetBuildIndexByScenePath(const std::string& path) const;
    // The text between the last "/" and the last "." after it: "a/b/Ocean.json" gives "Ocean" and
    // "a/.json" gives "" (stored wallpaper names are made by this rule). Without such a "." it is the
    // whole text after the last "/".
    static std::string SceneNameFromPath(const std::string& path);

    // Objects marked to survive scene changes live here.
    Scene* DontDestroyOnLoadScene();
    void DontDestroyOnLoad(SceneObject* object);

    // In place of every loaded scene (survivors stay), at the end of this frame.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Right now, outside the frame (the host's start scene, tests).
    bool LoadSceneNow(int buildIndex, bool additive = false);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, bool additive = true);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // First object with that name in any loaded scene, active ones before inactive ones.
    SceneObject* FindObject(const std::string& name) const;
    // First active object with that tag in any loaded scene (survivors last); null when none has it.
    SceneObject* FindObjectWithTag(const std::string& tag) const;
    // By path from a root in any loaded scene: "Canvas/ScreenPrepare".
    SceneObject* FindObjectByPath(const std::string& path) const;

    // Frame step 0, after the queued messages: loads (not asynchronous ones) asked for before it.
    void ProcessStartOfFrame();
    // Frame step 7.
    void ProcessEndOfFrame();
    // Destroys every scene, survivors too (engine shutdown).
    void UnloadEverything();

    // The loads asked for that failed (an unknown name or index, a scene file that did not load), by
    // the name or path asked for, in order: what a run reports at its end.
    const std::vector<std::string>& FailedLoads() const { return failedLoads; }

private:
    struct Pending {
        enum Kind { Single, Additive, Unload } kind;
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;
        bool async = true;
    };
    int ResolveName(const std::string& name) const;
    bool ValidIndex(int buildIndex, const char* what) const;
    void DestroyScene(Scene* scene);
    void Carry(Pending& p);
    bool DoLoad(int buildIndex, bool additive);

    static inline SceneManager* current = nullptr;
    Engine* owner = nullptr;
    SceneSource* source = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> dontDestroyOnLoad;
    Scene* active = nullptr;
    std::vector<Pending> pending;
    std::vector<std::string> failedLoads;
};

}  // namespace engine
