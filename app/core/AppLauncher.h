#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace platform {
class CloudMessaging;
struct LocalNotification;
struct MessagingMessage;
struct MessagingToken;
}  // namespace platform

namespace app {

class AdManager;
class AdmobNativeLoader;
class FirebaseModule;
class NotificationHelper;
class WallpapersUI;
struct NativeAdPlacement;

// Brings the catalog app up. It sits beside the bridge on a start-scene object that survives scene
// changes and runs two stepped routines side by side: ShowLoading (from its first frame, in every
// run mode: the loading screen, a few seconds for the start-up interstitial and the home native ad,
// then the first screen) and Launch (started by the bridge on the application run mode: remote
// services, social SDK, ads and local notifications, once per process). It also turns opened local
// notifications into events and screens, and measures once per install how long the start-up
// interstitial took to load. Main thread only.
class AppLauncher : public engine::Behaviour {
public:
    static constexpr float LOADING_FIRST_WAIT_SECONDS = 1.3f;
    static constexpr float AD_POLL_INTERVAL_SECONDS = 0.2f;
    static constexpr float AFTER_STARTUP_INTERSTITIAL_SECONDS = 1.4f;
    static constexpr float PROFILING_POLL_INTERVAL_SECONDS = 0.4f;
    static constexpr float FACEBOOK_WAIT_SECONDS = 2.0f;
    static constexpr float LOADING_MAX_TIME_SECONDS_DEFAULT = 7.0f;

    static constexpr const char* SCREEN_VIEW_WALLPAPERS = "wallpapers";
    static constexpr const char* ACTION_APP_LAUNCH = "app_launch";
    static constexpr const char* USER_PROPERTY_DAILY_NOTIF_SYSTEM = "daily_notif_system";
    static constexpr const char* EVENT_NOTIF_DAILY_OPEN = "notif_daily_open";
    static constexpr const char* EVENT_NOTIF_DAILY_OPEN_PREFIX = "notif_daily_open_";
    static constexpr const char* EVENT_NOTIF_REMIND_APPLY_OPEN = "notif_remindapply_open";
    static constexpr const char* LOG_NOTIFICATION_DELIVERED = "Notification Delivered In-App";
    static constexpr const char* LOG_NOTIFICATION_OPENED = "Notification Opened";
    static constexpr const char* LOG_TOKEN_RECEIVED = "Received a cloud messaging registration token";
    static constexpr const char* LOG_MESSAGE_RECEIVED = "Received a new message from: ";

    AppLauncher();
    ~AppLauncher() override;

    // Set in the scene.
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<engine::SceneObject> loadingScreen;
    float LoadingMaxTimeSeconds = LOADING_MAX_TIME_SECONDS_DEFAULT;
    engine::Ref<AdManager> adManager;
    bool startupAdEnabled = true;
    engine::Ref<engine::SceneObject> startupNativeRoot;
    // The start-up native placement: its ad unit is a setting of the app.
    std::shared_ptr<const NativeAdPlacement> nativePlacementStartup;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Routine Launch();
    engine::Routine ShowLoading();
    engine::Routine ProfileStartupIntLoadTime();
    // Starts Launch. Kept for the Android side's message; nothing in the app calls it.
    void RunModeUpdated();

    bool WaitFewSecondsForFirstInterstitialAd() const;
    bool WaitFewSecondsForNativeAd() const;
    static bool IsHomeCategoriesEnabled();

    void InitializeFacebook();
    void FacebookInitComplete();
    void InitializeAds();

    void OnTokenReceived(const platform::CloudMessaging* sender, const platform::MessagingToken& token);
    void OnMessageReceived(const platform::CloudMessaging* sender, const platform::MessagingMessage& e);
    void OnLocalNotificationOpened(const platform::LocalNotification& localNotification);
    void HandleNotificationRemindApplyOpen();
    void LogStartupIntLoadTimeEvent();

    // The run's state, for the host and tests.
    bool IsSetupComplete() const { return isSetupComplete; }
    bool IsSetupInProgress() const { return isSetupInProgress; }
    bool FacebookInitialized() const { return facebookInitialized; }
    bool FacebookSkipInit() const { return facebookSkipInit; }
    bool IsStartupFromNotificationRemindApply() const { return isStartupFromNotificationRemindApply; }
    const FirebaseModule* GetFirebaseModule() const { return firebaseModule.get(); }
    const AdmobNativeLoader* StartupNativeLoader() const { return startupNativeLoader.get(); }

private:
    bool IsLoadingScreenShowing() const;
    bool IsStartupInterstitialLoaded() const;
    bool IsHomeNativeLoaded() const;
    double SecondsSinceStart() const;

    std::unique_ptr<FirebaseModule> firebaseModule;
    std::unique_ptr<NotificationHelper> notificationsHelper;
    std::unique_ptr<AdmobNativeLoader> startupNativeLoader;
    bool isSetupComplete = false;
    bool isSetupInProgress = false;
    bool facebookInitialized = false;
    bool facebookSkipInit = false;
    double timeSinceStart = 0;
    bool isStartupFromNotificationRemindApply = false;
    bool doApplyFromRemindNotification = false;
    bool subscribedToNotifications = false;
    bool subscribedToMessaging = false;
};

}  // namespace app
