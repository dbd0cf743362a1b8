#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/catalog/ScreenPrepareViewHolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Text;
}
class Animator;
class SceneObject;
}  // namespace engine

namespace platform {
class NativeAd;
}

namespace app {

class AdManager;
class AdmobNativeLoader;

class WallpaperCaption;
struct WallpaperItem;
class WallpapersUI;

// Between choosing a wallpaper and applying it: a progress bar fills over a random five to seven
// seconds while four step texts run and complete in turn; only then does the apply button work.
// Carries the setup native ad or banner, by the remote layout name.
class ScreenPrepare : public engine::Behaviour {
public:
    static constexpr float TASKS_COUNT = 4.0f;
    static constexpr float MIN_PREPARE_TIME = 5.0f;
    static constexpr float MAX_PREPARE_TIME = 7.0f;

    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<AdManager> adManager;
    engine::Ref<WallpaperCaption> caption;  // the header: the name of the wallpaper being prepared
    engine::Ref<ScreenPrepareViewHolder> layoutBannerBottom, layoutNativeBottom, layoutNativeMid;
    // What the screen says once the wallpaper is ready, in place of the words it says while working:
    // the header's second line, the card's heading and its hint. Empty keeps those words.
    engine::Ref<engine::ui::Text> headerSubtitle;
    std::string readySubtitle, readyHero, readyHint;

    void OnDestroy() override;

    // Prepares the wallpaper the user chose (null: the header keeps its own words).
    void Open(const std::shared_ptr<const WallpaperItem>& item = nullptr);
    void Back();
    void OnClickApply();

    // 3u² - 2u³ of u clamped to 0..1: the bar starts and ends slowly.
    static float SmoothProgress(float u);
    // The layout names that carry a native ad; others (unknown ones too) show the banner.
    static bool IsNativeAdEnabled(const std::string& layoutName);

    ScreenPrepareViewHolder* ViewHolder() const { return viewHolder.Get(); }
    float Duration() const { return duration; }
    float Elapsed() const { return elapsed; }
    engine::SceneObject* NativeView() const { return nativeView.Get(); }

private:
    enum class StepState { Idle, Running, Completed };

    void BindViewHolder(const std::string& layoutName);
    void SetStep(int index, StepState state);
    void ShowReady(bool ready);
    engine::Routine RunTasks();
    void DisplayNativeWhenReady();
    void OnNativeAdLoaded(AdmobNativeLoader* sender, const std::shared_ptr<platform::NativeAd>& nativeAd);
    AdmobNativeLoader* SetupLoader() const;

    std::array<engine::Ref<engine::Animator>, 4> textAnimators;  // text1Animator .. text4Animator
    std::string firebaseLayoutType;
    // The working words as the layout wrote them, taken at the first opening.
    struct Words {
        std::string subtitle, hero, hint;
    };
    std::array<Words, 3> workingWords;  // banner bottom, native bottom, native mid
    bool wordsTaken = false;
    engine::Ref<ScreenPrepareViewHolder> viewHolder;
    engine::Ref<engine::SceneObject> nativeView;
    float duration = 0;
    float elapsed = 0;
};

}  // namespace app
