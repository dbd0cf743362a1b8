/*
 * Carries the reminder from offer to answer: Show keeps the wallpaper, fills the preview, reveals
 * the card and logs the showing, while Apply logs the click, closes the card and passes the
 * wallpaper's scene path to WallpapersUI. References are tested before use, so a part that is not
 * wired is skipped.
 */
#include "app/catalog/DialogApplyReminder.h"

#include "app/catalog/WallpapersUI.h"
#include "app/services/FbHelper.h"
#include "app/services/FirebaseModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace app {

PELLAR_COMPONENT(DialogApplyReminder) {
    t.Field("wallpapersUI", &DialogApplyReminder::wallpapersUI);
    t.Field("dialogCard", &DialogApplyReminder::dialogCard);
    t.Field("imagePreview", &DialogApplyReminder::imagePreview);
    t.Field("dialogAnimator", &DialogApplyReminder::dialogAnimator);
    t.Operation("Dismiss", &DialogApplyReminder::Dismiss);
    t.Operation("Apply", &DialogApplyReminder::Apply);
}

void DialogApplyReminder::Start() { Dismiss(); }

void DialogApplyReminder::Show(const std::shared_ptr<const WallpaperItem>& wallpaperItem) {
    wallpaper = wallpaperItem;
    if (imagePreview && wallpaper) imagePreview->SetTexture(wallpaper->preview);
    if (dialogCard) dialogCard->SetActive(true);
    if (dialogAnimator) dialogAnimator->SetBool("Visible", true);
    FbHelper::LogRemindApplyWallpaperShowEvent();
    FirebaseModule::LogRemindApplyWallpaperShowEvent();
}

// Leaves the offer in place: Apply calls this first and still needs the wallpaper afterwards, and
// Offered returns it until the next Show replaces it.
void DialogApplyReminder::Dismiss() {
    if (dialogAnimator) dialogAnimator->SetBool("Visible", false);
    if (dialogCard) dialogCard->SetActive(false);
}

void DialogApplyReminder::Apply() {
    FbHelper::LogRemindApplyWallpaperClickOkEvent();
    FirebaseModule::LogRemindApplyWallpaperClickOkEvent();
    Dismiss();
    if (wallpapersUI && wallpaper) wallpapersUI->ApplyWallpaperFromScenePath(wallpaper->scene.ScenePath());
}

}  // namespace app
