/*
 * Keeps the list of loaded scenes and a queue of loads and unloads to carry out at set points of
 * the frame. A request is checked and queued, ProcessStartOfFrame or ProcessEndOfFrame picks those
 * that are due, and Carry does the work through DoLoad or DestroyScene and marks the operation
 * done. LoadSceneNow goes straight to DoLoad when the engine is not busy. Objects that survive
 * scene changes sit in a separate scene outside the list, so replacing the list does not touch
 * them.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Time.h"

namespace engine {

SceneManager::SceneManager(Engine* e) : owner(e) { current = this; }

SceneManager::~SceneManager() {
    UnloadEverything();
    // Cleared only if no newer manager has taken its place.
    if (current == this) current = nullptr;
}

std::string SceneManager::SceneNameFromPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/Ocean" has its dot at 1 and its name
    // starting at 4, so the result is "Ocean".
    if (dot == std::string::npos || dot < start) return path.substr(start);
    return path.substr(start, dot - start);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name, "", -1));
    if (!active) active = scenes.back().get();
    return scenes.back().get();
}

Scene* SceneManager::GetActiveScene() {
    // The active scene is null after it was destroyed; the first scene left in the list then takes
    // over.
    if (!active) {
        if (!scenes.empty()) active = scenes.front().get();
        else CreateScene("Untitled");
    }
    return active;
}

// Only compares pointers against the list, so null and the scene of the survivors are refused.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : scenes)
        if (s.get() == scene) { active = scene; return true; }
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
}

Scene* SceneManager::GetSceneAt(int i) const {
    return i >= 0 && i < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(i)].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    // Scenes made at run time share the index -1, so a negative index must match nothing.
    for (auto& s : scenes)
        if (s->BuildIndex() == buildIndex && buildIndex >= 0) return s.get();
    return nullptr;
}

// Tries each build entry in order as a full path, a bare name and a path ending. An ending must
// follow a "/": "Start.json" matches "scenes/Start.json", where the character at 17 - 10 - 1 = 6
// is the slash, but not "scenes/MyStart.json".
int SceneManager::GetBuildIndexByScenePath(const std::string& path) const {
    if (!source || path.empty()) return -1;
    for (int i = 0; i < source->BuildCount(); ++i) {
        std::string p = source->BuildPath(i);
        if (p == path || SceneNameFromPath(p) == path) return i;
        // "WallpaperThemes/Room.json" matches "scenes/WallpaperThemes/Room.json"
        if (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
            p[p.size() - path.size() - 1] == '/')
            return i;
    }
    return -1;
}

// Bare names are tried over the whole list first, so such a match wins over a path ending that
// matches an earlier entry.
int SceneManager::ResolveName(const std::string& name) const {
    if (!source) return -1;
    for (int i = 0; i < source->BuildCount(); ++i)
        if (SceneNameFromPath(source->BuildPath(i)) == name) return i;
    return GetBuildIndexByScenePath(name);
}

// DoLoad uses the source without a test of its own and relies on this check, so the source must
// stay set until queued loads are carried out.
bool SceneManager::ValidIndex(int buildIndex, const char* what) const {
    if (source && buildIndex >= 0 && buildIndex < source->BuildCount()) return true;
    Log::Error(std::string(what) + ": no scene with build index " + std::to_string(buildIndex) +
               " in the build list; the loaded scenes stay");
    return false;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    if (!dontDestroyOnLoad) dontDestroyOnLoad = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
    return dontDestroyOnLoad.get();
}

// Moves the whole tree that holds the object, since a scene owns only roots.
void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->Parent()) root = root->Parent();
    // The second test matters when no survivors' scene exists yet: a root without a scene would
    // then compare null with null and be taken as already moved.
    if (root->GetScene() == dontDestroyOnLoad.get() && dontDestroyOnLoad) return;
    std::unique_ptr<SceneObject> owned = root->DetachFromOwner();
    if (owned) DontDestroyOnLoadScene()->AddRootSilently(std::move(owned));
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = ResolveName(name);
    if (index < 0) {
        Log::Error("LoadScene: \"" + name + "\" is not a scene of the build list; the loaded scenes stay");
        failedLoads.push_back("\"" + name + "\"");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!ValidIndex(buildIndex, "LoadScene")) {
        failedLoads.push_back("build index " + std::to_string(buildIndex));
        return false;
    }
    pending.push_back({Pending::Single, buildIndex, std::make_shared<AsyncOperation>(), false});
    // Asked for in frame 20 this stores 19, and 19 < 20 lets ProcessEndOfFrame take it in the same
    // frame. The false above marks it as not asynchronous, which also lets ProcessStartOfFrame
    // take it.
    pending.back().op->requestedFrame = Time::FrameCount() - 1;  // this frame's end
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
    if (!ValidIndex(buildIndex, "LoadSceneAsync")) {
        failedLoads.push_back("build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Asked for in frame 20, this fails 20 < 20 at that frame's end, so the end of frame 21 is the
    // earliest.
    op->requestedFrame = Time::FrameCount();
    pending.push_back({additive ? Pending::Additive : Pending::Single, buildIndex, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    if (!GetSceneByBuildIndex(buildIndex)) {
        Log::Error("UnloadSceneAsync: no loaded scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->requestedFrame = Time::FrameCount();
    pending.push_back({Pending::Unload, buildIndex, op});
    return op;
}

// True means loaded when the engine was idle, but only queued when it was busy.
bool SceneManager::LoadSceneNow(int buildIndex, bool additive) {
    if (!ValidIndex(buildIndex, "LoadScene")) {
        failedLoads.push_back("build index " + std::to_string(buildIndex));
        return false;
    }
    // Replacing scenes destroys their objects at once, which the engine's walks cannot survive.
    if (owner && !PELLAR_ASSERT(!owner->Busy(), "LoadSceneNow called while the engine walks its lists; the scene loads at the end of the frame")) {
        if (additive) return LoadSceneAsync(buildIndex, true) != nullptr;
        return LoadScene(buildIndex);
    }
    return DoLoad(buildIndex, additive);
}

void SceneManager::DestroyScene(Scene* scene) {
    // The loop ends only if DestroyNow takes the root out of the scene's list.
    while (!scene->roots.empty()) {
        SceneObject* root = scene->roots.back().get();
        if (owner) owner->DestroyNow(root);
        else scene->roots.pop_back();
    }
    // Cleared before the erase frees the scene, so that active does not point to freed memory.
    if (active == scene) active = nullptr;
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == scene; }), scenes.end());
}

bool SceneManager::DoLoad(int buildIndex, bool additive) {
    // Must be read before the old scenes go, as the list is empty afterwards.
    const bool replacing = !additive && !scenes.empty();
    if (!additive) {
        while (!scenes.empty()) DestroyScene(scenes.back().get());
    }
    std::string path = source->BuildPath(buildIndex);
    auto scene = std::make_unique<Scene>(SceneNameFromPath(path), path, buildIndex);
    Scene* s = scene.get();
    scenes.push_back(std::move(scene));
    bool ok = source->Populate(buildIndex, *s);
    // A scene that fails to populate stays in the list with whatever it received, and is still
    // activated; the failure shows in the result and in failedLoads.
    if (!ok) failedLoads.push_back(path);
    // Set before ActivateAll, so that code run by waking objects sees the new scene as the active
    // one.
    if (!additive || !active) active = s;
    s->ActivateAll();
    // After the new scene took what it shares with the old ones, so that nothing is loaded twice.
    if (replacing) source->Released();
    return ok;
}

void SceneManager::ProcessEndOfFrame() {
    if (pending.empty()) return;
    std::vector<Pending> now;
    std::vector<Pending> later;
    for (auto& p : pending) {
        if (p.op->requestedFrame < Time::FrameCount() && p.op->allowSceneActivation) now.push_back(p);
        else {
            // Its frame has come and only the permission to activate is lacking; it stays queued
            // and is tested again at each frame's end.
            if (p.op->requestedFrame < Time::FrameCount()) p.op->waitingForActivation = true;
            later.push_back(p);
        }
    }
    // The queue is replaced before anything is carried out, because objects that wake or are
    // destroyed may ask for further loads. Those are added to the new queue and wait for a later
    // call.
    pending = std::move(later);
    for (auto& p : now) Carry(p);
}

void SceneManager::ProcessStartOfFrame() {
    if (pending.empty()) return;
    std::vector<Pending> now;
    std::vector<Pending> later;
    // Unloads count as asynchronous here and stay queued, in order, for the end of the frame.
    for (auto& p : pending) (p.async ? later : now).push_back(p);
    if (now.empty()) return;
    pending = std::move(later);
    for (auto& p : now) Carry(p);
}

void SceneManager::Carry(Pending& p) {
    if (p.kind == Pending::Unload) {
        // The scene may have gone since the request, for example through a replacing load. The
        // operation is then still marked done.
        if (Scene* s = GetSceneByBuildIndex(p.buildIndex)) {
            DestroyScene(s);
            if (source) source->Released();
        }
    } else {
        DoLoad(p.buildIndex, p.kind == Pending::Additive);
    }
    p.op->waitingForActivation = false;
    // Set after a failed load too, so done means finished, not successful.
    p.op->done = true;
}

SceneObject* SceneManager::FindObject(const std::string& name) const {
    // The first pass takes active objects in all scenes, the second takes inactive ones as well.
    // An active object in the last scene thus wins over an inactive one in the first.
    for (int pass = 0; pass < 2; ++pass) {
        bool activeOnly = pass == 0;
        for (auto& s : scenes)
            if (SceneObject* o = s->FindByName(name, activeOnly)) return o;
        if (dontDestroyOnLoad)
            if (SceneObject* o = dontDestroyOnLoad->FindByName(name, activeOnly)) return o;
    }
    return nullptr;
}

SceneObject* SceneManager::FindObjectWithTag(const std::string& tag) const {
    for (auto& s : scenes)
        if (SceneObject* o = s->FindByTag(tag)) return o;
    return dontDestroyOnLoad ? dontDestroyOnLoad->FindByTag(tag) : nullptr;
}

// The path search does not test for activity, so the result may be inactive.
SceneObject* SceneManager::FindObjectByPath(const std::string& path) const {
    for (auto& s : scenes)
        if (SceneObject* o = s->Find(path)) return o;
    if (dontDestroyOnLoad) return dontDestroyOnLoad->Find(path);
    return nullptr;
}

void SceneManager::UnloadEverything() {
    // Queued requests are dropped without being marked done.
    pending.clear();
    while (!scenes.empty()) DestroyScene(scenes.back().get());
    if (dontDestroyOnLoad) {
        // The survivors' scene is not in the list, so DestroyScene does not reach it; its roots
        // are emptied here in the same way before it is freed.
        while (!dontDestroyOnLoad->roots.empty()) {
            if (owner) owner->DestroyNow(dontDestroyOnLoad->roots.back().get());
            else dontDestroyOnLoad->roots.pop_back();
        }
        dontDestroyOnLoad.reset();
    }
    active = nullptr;
}

}  // namespace engine
