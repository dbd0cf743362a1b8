/*
 * Reports what the user does as app events of the social SDK. Each Log method first asks Ready,
 * then fills its parameters and passes them to Send, the one place that calls the SDK.
 */
#include "app/services/FbHelper.h"

#include "platform/analytics/EventParameters.h"
#include "platform/analytics/SocialSdk.h"

namespace app {

namespace {

// Asked anew for each event, so logging starts as soon as the SDK is up; events from before that
// are dropped, not queued.
bool Ready() { return platform::SocialSdk::Instance().IsInitialized(); }

void Send(const char* name, const platform::EventParameters& parameters) {
    platform::SocialSdk::Instance().LogAppEvent(name, std::nullopt, parameters);
}

}  // namespace

void FbHelper::LogScreenViewEvent(const std::string& screenName, const std::optional<std::string>& content) {
    if (!Ready()) return;
    platform::EventParameters p;
    p.Set("name", screenName);
    if (content) p.Set("content", *content);
    Send("screen_view", p);
}

void FbHelper::LogClickEvent(const std::string& screenName, const std::string& button) {
    if (!Ready()) return;
    platform::EventParameters p;
    // The button goes in before the screen, the reverse of the argument order.
    p.Set("button", button);
    p.Set("screen", screenName);
    Send("click", p);
}

void FbHelper::LogActionEvent(const std::string& actionName) {
    if (!Ready()) return;
    platform::EventParameters p;
    p.Set("name", actionName);
    Send("action", p);
}

void FbHelper::LogWallpaperChangeEvent(const std::optional<std::string>& wallpaperName) {
    if (!Ready()) return;
    platform::EventParameters p;
    if (wallpaperName) p.Set("name", *wallpaperName);
    Send("wallpaper_changed", p);
}

void FbHelper::LogStartupIntLoadTimeEvent(int valueSeconds) {
    if (!Ready()) return;
    platform::EventParameters p;
    p.Set("time", static_cast<int32_t>(valueSeconds));
    Send("int_startup_load_time", p);
}

void FbHelper::LogRemindApplyWallpaperShowEvent() {
    if (!Ready()) return;
    // FirebaseModule sends its analytics event under this same name, and likewise for the apply
    // event below; rename them in both places to keep the two services comparable.
    Send("remind_apply_wp_dlg_show", {});
}

void FbHelper::LogRemindApplyWallpaperClickOkEvent() {
    if (!Ready()) return;
    Send("remind_apply_wp_dlg_apply", {});
}

}  // namespace app
