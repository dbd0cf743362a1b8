/*
 * Finds edited content by comparing two snapshots of file modification times, then pushes each
 * changed file into the running engine. Poll sets the pace, Changed yields the paths and replaces
 * the snapshot, and Reload tries a path as a loaded scene, then as a material, then as a texture,
 * until one succeeds. Snapshot keys are relative to the content root with forward slashes, the
 * form Reload compares with scene paths and passes to the asset database.
 */
#include "host/run/HotReload.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/render/MaterialLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace host {

namespace fs = std::filesystem;
using engine::Log;

// This first snapshot is the baseline; with an empty one, the first look would report every file
// as changed.
HotReload::HotReload(std::string contentRoot) : root(std::move(contentRoot)), lastScan(Clock::now()) { Scan(seen); }

void HotReload::Scan(std::map<std::string, fs::file_time_type>& into) const {
    std::error_code ec;
    // Errors arrive in ec instead of being thrown: a missing root gives no entries, and a failure
    // midway ends the walk with what was gathered so far.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        const std::string extension = file.extension().string();
        if (extension != ".json" && extension != ".png") continue;
        std::error_code timeError;
        const fs::file_time_type time = fs::last_write_time(file, timeError);
        // A file that vanishes between being listed and being timed is left out.
        if (!timeError) into[fs::relative(file, root, timeError).generic_string()] = time;
    }
}

std::vector<std::string> HotReload::Changed() {
    std::map<std::string, fs::file_time_type> now;
    Scan(now);
    std::vector<std::string> changed;
    for (const auto& [path, time] : now) {
        auto before = seen.find(path);
        // Any different time counts, not just a later one, so restoring an older copy is noticed
        // too. Deleted files are not reported, since only the new snapshot is walked.
        if (before == seen.end() || before->second != time) changed.push_back(path);
    }
    // The new times are kept whether or not the reload succeeds, so a file that fails is tried
    // again only after its time changes again.
    seen = std::move(now);
    return changed;
}

void HotReload::Poll(Clock::time_point now) {
    // With polls 0.2, 0.4 and 0.6 s after the last scan, the first two return here; the third
    // scans and starts the next interval.
    if (std::chrono::duration<double>(now - lastScan).count() < SCAN_INTERVAL_SECONDS) return;
    lastScan = now;
    const std::vector<std::string> changed = Changed();
    if (!changed.empty()) Reload(changed);
}

int HotReload::Reload(const std::vector<std::string>& contentPaths) {
    int reloaded = 0;
    engine::AssetDatabase& assets = engine::AssetDatabase::Instance();
    for (const std::string& path : contentPaths) {
        bool done = false;
        if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
            // Stops at the first success, so a path shared by several loaded scenes is loaded
            // once.
            for (int i = 0; i < scenes->SceneCount() && !done; ++i)
                if (scenes->GetSceneAt(i)->Path() == path) done = ReloadScene(path);
        }
        if (!done && assets.IsLoaded(path, typeid(engine::Material))) done = ReloadMaterial(path);
        if (!done && assets.IsLoaded(path, typeid(engine::Texture2D))) done = ReloadTexture(path);
        if (done) ++reloaded;
    }
    return reloaded;
}

bool HotReload::ReloadScene(const std::string& contentPath) {
    // A file that does not read as a scene would leave nothing: the scene on screen stays.
    engine::LoadReport report(contentPath);
    std::optional<nlohmann::json> document = engine::JsonFile::Read(engine::Content::FilePath(contentPath), report);
    // The order matters: the document must exist before it is dereferenced, and "objects" must be
    // present before [] is used, which would insert a missing key.
    if (!document || !document->is_object() || !document->contains("objects") || !(*document)["objects"].is_array()) {
        if (document) report.FileError("expected a scene {\"objects\": [...]}");
        Log::Warning("Hot reload: " + contentPath + " does not load; the running scene stays");
        return false;
    }
    engine::SceneManager& scenes = *engine::SceneManager::Current();
    const int index = scenes.GetBuildIndexByScenePath(contentPath);
    if (index < 0 || !scenes.LoadScene(index)) return false;
    Log::Info("Hot reload: " + contentPath + " loads again");
    return true;
}

bool HotReload::ReloadMaterial(const std::string& contentPath) {
    engine::LoadReport report(contentPath);
    std::optional<nlohmann::json> document = engine::JsonFile::Read(engine::Content::FilePath(contentPath), report);
    std::shared_ptr<engine::Material> fresh =
        document ? engine::MaterialLoader::Load(*document, report, fs::path(contentPath).stem().string()) : nullptr;
    // Errors in the report reject the file even when the loader returned a material.
    if (!fresh || report.Errors() > 0) {
        Log::Warning("Hot reload: " + contentPath + " has faults; the material in use stays as it was");
        return false;
    }
    // The one shared material: every renderer that draws with it sees the change.
    auto existing = std::const_pointer_cast<engine::Material>(engine::AssetDatabase::Instance().Load<engine::Material>(contentPath));
    if (!existing) return false;
    *existing = *fresh;
    Log::Info("Hot reload: " + contentPath + " read again");
    return true;
}

bool HotReload::ReloadTexture(const std::string& contentPath) {
    engine::Image image;
    std::string error;
    // Decoding goes into a local image, so a half-saved PNG leaves the texture's pixels untouched.
    if (!image.LoadPng(engine::Content::FilePath(contentPath), error)) {
        Log::Warning("Hot reload: " + contentPath + ": " + error + "; the texture in use stays as it was");
        return false;
    }
    auto existing = std::const_pointer_cast<engine::Texture2D>(engine::AssetDatabase::Instance().Load<engine::Texture2D>(contentPath));
    if (!existing) return false;
    existing->SetPixels(image);  // uploaded again before it is next drawn
    Log::Info("Hot reload: " + contentPath + " read again");
    return true;
}

}  // namespace host
