/*
 * Runs a wallpaper's own scene beside the app's and shows it through a render texture. Open keeps
 * the item and starts a routine that finds the scene's build index, loads the scene, waits for it
 * and then redirects its camera. The build index links the steps: setup finds the scene and its
 * camera by it, Back unloads by it, and a negative value means there is no preview.
 */
#include "app/catalog/ScreenDetail.h"

#include "app/catalog/WallpaperCaption.h"
#include "app/catalog/WallpapersUI.h"
#include "app/services/FbHelper.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/AudioListener.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace app {

PELLAR_COMPONENT(ScreenDetail) {
    t.Field("wallpapersUI", &ScreenDetail::wallpapersUI);
    t.Field("caption", &ScreenDetail::caption);
    t.Field("renderTexture", &ScreenDetail::renderTexture);
    t.Operation("Back", &ScreenDetail::Back);
    t.Operation("ApplyWallpaper", &ScreenDetail::ApplyWallpaper);
}

void ScreenDetail::Open(const std::shared_ptr<const WallpaperItem>& item) {
    wallpaper = item;
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    if (!wallpaper) return;
    if (caption) caption->Show(*wallpaper);
    FbHelper::LogScreenViewEvent("detail", wallpaper->SceneName());
    StartRoutine(LoadWallpaperScene(wallpaper->scene.ScenePath()));
}

// The path is taken by value, so the coroutine frame holds its own copy and does not depend on the
// caller's wallpaper.
engine::Routine ScreenDetail::LoadWallpaperScene(std::string scenePath) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) co_return;
    previewSceneBuildIndex = scenes->GetBuildIndexByScenePath(scenePath);
    if (previewSceneBuildIndex < 0) {
        engine::Log::Warning("Scene preview: \"" + scenePath + "\" is not in the build list; nothing to preview");
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> load = scenes->LoadSceneAsync(previewSceneBuildIndex, true);
    if (!load) co_return;
    load->allowSceneActivation = true;
    // The wait holds a plain pointer: `load` keeps the operation alive in this frame, and a
    // condition that owns a shared_ptr would be destroyed twice by this compiler's coroutines.
    engine::AsyncOperation* operation = load.get();
    co_await engine::WaitUntil([operation] { return operation->IsDone(); });
    co_await engine::NextFrame();
    SetupWallpaperScene();
}

void ScreenDetail::SetupWallpaperScene() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // The scene is looked up again after the wait, and setup does nothing if it is no longer
    // there.
    engine::Scene* preview = scenes ? scenes->GetSceneByBuildIndex(previewSceneBuildIndex) : nullptr;
    if (!preview) return;
    scenes->SetActiveScene(preview);
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        engine::Scene* scene = camera->GetSceneObject()->GetScene();
        // AllCameras also covers the app's own cameras, so the build index picks out the
        // preview's. Only the first match is redirected.
        if (!scene || scene->BuildIndex() != previewSceneBuildIndex) continue;
        camera->SetTargetTexture(renderTexture);
        if (auto* listener = camera->GetSceneObject()->GetComponent<engine::AudioListener>()) listener->SetEnabled(false);
        break;
    }
}

void ScreenDetail::Back() {
    // An index still at -1, or one left negative by a path outside the build list, has nothing to
    // unload, but the screen is left all the same.
    if (engine::SceneManager* scenes = engine::SceneManager::Current(); scenes && previewSceneBuildIndex >= 0)
        scenes->UnloadSceneAsync(previewSceneBuildIndex);
    if (wallpapersUI) wallpapersUI->ExitScreenDetail();
}

void ScreenDetail::ApplyWallpaper() {
    if (!wallpaper) return;
    // A copy of the name, which stays valid even if the call below changes this screen's
    // wallpaper.
    std::string name = wallpaper->SceneName();
    FbHelper::LogClickEvent("detail", "apply");
    if (wallpapersUI) wallpapersUI->ApplyWallpaperScene(name);
}

}  // namespace app
