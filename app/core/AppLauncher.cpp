/*
 * Takes the app from the loading screen to its first screen while a second routine sets up remote
 * services, the social SDK, ads and notifications. The two routines do not wait on each other
 * directly: they meet in shared state such as the run mode in Globals, the ad manager's loaded
 * checks and the clock origin that Start records. An opened reminder enters through
 * isStartupFromNotificationRemindApply, which cuts the ad waits short and is acted on after the
 * first screen opens. Awake has to run before Launch, which uses the module created there.
 */
#include "app/core/AppLauncher.h"

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativeLoader.h"
#include "app/ads/NativeAdPlacement.h"
#include "app/ads/Session.h"
#include "app/catalog/WallpapersUI.h"
#include "app/core/Globals.h"
#include "app/core/StorageHelper.h"
#include "app/services/Constants.h"
#include "app/services/FbHelper.h"
#include "app/services/FirebaseModule.h"
#include "app/services/NotificationHelper.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "platform/ads/AdsHelper.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/notifications/CloudMessaging.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/remoteconfig/RemoteServicesApp.h"
#include "platform/analytics/SocialSdk.h"

namespace app {

// The strings are the names the members are registered under, so renaming a member in C++ should
// leave its string as it is for whatever refers to it by name.
PELLAR_COMPONENT(AppLauncher) {
    t.Field("wallpapersUI", &AppLauncher::wallpapersUI);
    t.Field("loadingScreen", &AppLauncher::loadingScreen);
    t.Field("LoadingMaxTimeSeconds", &AppLauncher::LoadingMaxTimeSeconds);
    t.Field("adManager", &AppLauncher::adManager);
    t.Field("startupAdEnabled", &AppLauncher::startupAdEnabled);
    t.Field("startupNativeRoot", &AppLauncher::startupNativeRoot);
    t.Field("nativePlacementStartup", &AppLauncher::nativePlacementStartup);
    t.Operation("RunModeUpdated", &AppLauncher::RunModeUpdated);
}

namespace {
// Nothing is cached here: the polling loops ask the remote config client again on every pass.
bool ReadRemoteBool(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).BooleanValue(); }
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// held by unique_ptr, and destroying those needs the complete types included above.
AppLauncher::AppLauncher() = default;
AppLauncher::~AppLauncher() = default;

void AppLauncher::Awake() {
    if (auto* scenes = engine::SceneManager::Current()) scenes->DontDestroyOnLoad(GetSceneObject());
    firebaseModule = std::make_unique<FirebaseModule>();
    platform::AdsHelper& ads = platform::AdsHelper::Instance();
    if (!ads.IsInitialized(platform::AdNetwork::AdMob)) ads.Initialize();
    platform::SocialSdk& social = platform::SocialSdk::Instance();
    // An SDK that is already up only needs activating. Otherwise this starts it without a
    // callback, so facebookInitialized is left for InitializeFacebook to settle.
    if (social.IsInitialized()) social.ActivateApp();
    else social.Init();
    // Made for the placement now; the start-up sequence itself does not load it.
    startupNativeLoader = std::make_unique<AdmobNativeLoader>(nativePlacementStartup ? nativePlacementStartup->placementId : "");
}

void AppLauncher::Start() {
    // Recorded before ShowLoading starts, because both ad waits and the load-time measurement
    // count from this moment.
    timeSinceStart = engine::Time::TimeSinceStart();
    StartRoutine(ShowLoading());
    if (startupNativeRoot) startupNativeRoot->SetActive(false);
    if (engine::Application::IsEditor()) {
        // A development run has no Android side to report the run mode.
        Globals::SetRunMode("application");
        // Setting the mode after ShowLoading was started is early enough: that routine reads the
        // run mode only after its first wait.
        StartRoutine(Launch());
    }
}

void AppLauncher::OnEnable() {
    platform::LocalNotifications::Instance().NotificationOpened().Add(this, &AppLauncher::OnLocalNotificationOpened);
    subscribedToNotifications = true;
}

void AppLauncher::OnDisable() {
    // The flag pairs each Remove with an earlier Add, so a disable without a matching enable does
    // nothing.
    if (subscribedToNotifications)
        platform::LocalNotifications::Instance().NotificationOpened().Remove(this, &AppLauncher::OnLocalNotificationOpened);
    subscribedToNotifications = false;
}

void AppLauncher::OnDestroy() {
    // The messaging client lives on after the launcher; it must not call into a launcher that went.
    if (!subscribedToMessaging) return;
    subscribedToMessaging = false;
    platform::CloudMessaging& messaging = platform::CloudMessaging::Instance();
    messaging.TokenReceived.Remove(this, &AppLauncher::OnTokenReceived);
    messaging.MessageReceived.Remove(this, &AppLauncher::OnMessageReceived);
}

// Repeated messages do no harm: Launch returns at once when setup is running or done.
void AppLauncher::RunModeUpdated() { StartRoutine(Launch()); }

double AppLauncher::SecondsSinceStart() const { return engine::Time::TimeSinceStart() - timeSinceStart; }

// True while it is still worth holding the loading screen for the interstitial. The limit is
// strict: with the default 7 seconds, 6.9 keeps waiting and 7.0 stops. It does not look at whether
// the ad has loaded; the caller's loop does that.
bool AppLauncher::WaitFewSecondsForFirstInterstitialAd() const {
    return startupAdEnabled && ReadRemoteBool(Constants::RC_INT_STARTUP_ENABLED) &&
           SecondsSinceStart() < static_cast<double>(LoadingMaxTimeSeconds);
}

bool AppLauncher::WaitFewSecondsForNativeAd() const {
    // The detail key decides, not the home one: the start-up wait has always read it.
    return startupAdEnabled && ReadRemoteBool(Constants::RC_NATIVE_DETAIL_ENABLED) &&
           SecondsSinceStart() < static_cast<double>(LoadingMaxTimeSeconds);
}

bool AppLauncher::IsHomeCategoriesEnabled() { return ReadRemoteBool(Constants::RC_HOME_CATEGORIES_ENABLED); }

bool AppLauncher::IsLoadingScreenShowing() const { return loadingScreen && loadingScreen->ActiveSelf(); }

// A missing ad manager counts as not loaded, so a true result also proves that adManager can be
// dereferenced.
bool AppLauncher::IsStartupInterstitialLoaded() const { return adManager && adManager->IsStartupInterstitialLoaded(); }

bool AppLauncher::IsHomeNativeLoaded() const { return adManager && adManager->IsHomeNativeLoaded(); }

void AppLauncher::InitializeFacebook() {
    platform::SocialSdk& social = platform::SocialSdk::Instance();
    if (social.IsInitialized()) {
        // No callback is coming in this case, so the flag is set here for Launch to find after its
        // wait.
        facebookInitialized = true;
        return;
    }
    // The SDK may answer after this launcher is gone: reach it by id, which then reads as empty.
    engine::Ref<AppLauncher> self(this);
    social.Init([self] {
        if (AppLauncher* launcher = self.Get()) launcher->FacebookInitComplete();
    });
}

// Handles the SDK's answer, early or late. The test comes before facebookInitialized is set, so a
// second answer finds it true and does not activate again. An early answer only sets the flag and
// leaves activation to Launch.
void AppLauncher::FacebookInitComplete() {
    // Launch gave up waiting: the app is activated here, once.
    if (!facebookInitialized && facebookSkipInit) platform::SocialSdk::Instance().ActivateApp();
    facebookInitialized = true;
}

void AppLauncher::InitializeAds() {
    if (adManager) adManager->InitializeAds();
}

// Runs the setup steps in a fixed order, giving up control at each co_await. Outside the
// application run mode it skips the SDK, messaging and ad steps but still goes on to local
// notifications.
engine::Routine AppLauncher::Launch() {
    if (isSetupComplete || isSetupInProgress) co_return;
    // Set before the first suspension, so a second Launch started while this one waits leaves at
    // the guard above.
    isSetupInProgress = true;
    const bool application = Globals::IsRunModeApplication();
    if (application) {
        Session::ResetAdClickCount();
        Session::RestoreLastAdClickTime();
        InitializeFacebook();
        platform::CloudMessaging& messaging = platform::CloudMessaging::Instance();
        messaging.TokenReceived.Add(this, &AppLauncher::OnTokenReceived);
        messaging.MessageReceived.Add(this, &AppLauncher::OnMessageReceived);
        subscribedToMessaging = true;
        firebaseModule->InitializeFirebase();
    } else {
        // Marking an error stands in for an initialization that is not attempted here: it lets the
        // wait loop below end at once.
        firebaseModule->IsInitError = true;
        facebookInitialized = false;
        facebookSkipInit = true;
    }
    while (!firebaseModule->IsInitialized && !firebaseModule->IsInitError) co_await engine::NextFrame{};

    // Reached only after the remote services module has reported success or an error, so ads start
    // after that outcome, whichever it was.
    if (application) InitializeAds();
    if (firebaseModule->IsInitialized) {
        // From here Globals::IsFirebaseInitialized() is true, which opens the analytics calls that
        // are gated on it, including those for opened notifications.
        Globals::SetFirebaseInstance(&platform::RemoteServicesApp::Instance());
        platform::AnalyticsClient& analytics = platform::AnalyticsClient::Instance();
        analytics.LogEvent(platform::AnalyticsClient::EVENT_APP_OPEN);
        analytics.SetUserProperty(USER_PROPERTY_DAILY_NOTIF_SYSTEM, platform::RemoteConfigClient::Instance()
                                                                        .GetValue(Constants::RC_NOTIFICATIONS_DAILY_SYSTEM)
                                                                        .StringValue());
    }

    // A fixed wait, not a poll. An SDK answer after 1 second is activated just below; one after 3
    // seconds finds facebookSkipInit set and is activated in FacebookInitComplete.
    co_await engine::WaitForSeconds(FACEBOOK_WAIT_SECONDS);
    if (facebookInitialized) {
        platform::SocialSdk::Instance().ActivateApp();
        FbHelper::LogActionEvent(ACTION_APP_LAUNCH);
    } else {
        facebookSkipInit = true;
    }

    notificationsHelper = std::make_unique<NotificationHelper>();
    notificationsHelper->Initialize();
    notificationsHelper->ScheduleNotifications();
    // Both flags change with no suspension between them, so no other Launch can see a moment when
    // neither is set.
    isSetupComplete = true;
    isSetupInProgress = false;
}

// Holds the loading screen through the ad waits, then opens the first screen. References are
// tested again after waits because their objects may go away in the meantime.
engine::Routine AppLauncher::ShowLoading() {
    if (!loadingScreen) co_return;
    loadingScreen->SetActive(true);
    co_await engine::WaitForSeconds(LOADING_FIRST_WAIT_SECONDS);
    // Read after the wait, not at entry, because the run mode is set from outside this routine and
    // may arrive after it starts.
    if (!Globals::IsRunModeApplication()) {
        if (loadingScreen) loadingScreen->SetActive(false);
        co_return;
    }

    // Both ad loops measure from Start and so share one budget: with a limit of 7 seconds, an
    // interstitial that loads at 5 leaves the native ad about 2. A loop can overrun by roughly one
    // 0.2 second poll.
    while (!isStartupFromNotificationRemindApply && !IsStartupInterstitialLoaded() && WaitFewSecondsForFirstInterstitialAd())
        co_await engine::WaitForSeconds(AD_POLL_INTERVAL_SECONDS);

    bool interstitialShown = false;
    if (!isStartupFromNotificationRemindApply) {
        while (!isStartupFromNotificationRemindApply && !IsHomeNativeLoaded() && WaitFewSecondsForNativeAd())
            co_await engine::WaitForSeconds(AD_POLL_INTERVAL_SECONDS);
        // Everything is checked afresh: a reminder may have been opened during the native wait,
        // and an interstitial that missed the first loop may have loaded since.
        if (!isStartupFromNotificationRemindApply && IsStartupInterstitialLoaded()) {
            if (!StorageHelper::ReadIntStartupProfilingDone()) LogStartupIntLoadTimeEvent();
            // No null test is needed, since IsStartupInterstitialLoaded() just returned true and
            // nothing has suspended in between.
            adManager->ShowInterstitialStartup();
            co_await engine::WaitForSeconds(AFTER_STARTUP_INTERSTITIAL_SECONDS);
            interstitialShown = true;
        }
    }
    // Without a shown interstitial the load time is still unmeasured, so a separate routine keeps
    // polling while the first screen opens.
    if (!interstitialShown && !StorageHelper::ReadIntStartupProfilingDone()) StartRoutine(ProfileStartupIntLoadTime());

    if (loadingScreen) loadingScreen->SetActive(false);
    FbHelper::LogScreenViewEvent(SCREEN_VIEW_WALLPAPERS);
    if (wallpapersUI) {
        if (IsHomeCategoriesEnabled()) wallpapersUI->OpenScreenHomeCategories();
        else wallpapersUI->OpenScreenWallpapers();
    }
    // Runs after the first screen has opened, so the reminder's own action comes last. There is no
    // suspension since the loading screen was hidden; later reminders skip the flag and are
    // handled directly.
    if (isStartupFromNotificationRemindApply) HandleNotificationRemindApplyOpen();
}

engine::Routine AppLauncher::ProfileStartupIntLoadTime() {
    // No time limit: an interstitial that never loads is polled for the rest of the run.
    while (true) {
        if (IsStartupInterstitialLoaded()) {
            LogStartupIntLoadTimeEvent();
            co_return;
        }
        co_await engine::WaitForSeconds(PROFILING_POLL_INTERVAL_SECONDS);
    }
}

void AppLauncher::LogStartupIntLoadTimeEvent() {
    // The cast drops the fraction, so 4.9 seconds is reported as 4.
    int seconds = static_cast<int>(SecondsSinceStart());
    engine::Log::Info("Startup int loaded in " + std::to_string(seconds) + "s");
    FbHelper::LogStartupIntLoadTimeEvent(seconds);
    // Stored across runs, so later starts skip the measurement.
    StorageHelper::SaveIntStartupProfilingDone();
}

void AppLauncher::OnTokenReceived(const platform::CloudMessaging*, const platform::MessagingToken&) {
    // The token identifies this install to the push service: it stays out of the log.
    engine::Log::Info(LOG_TOKEN_RECEIVED);
}

void AppLauncher::OnMessageReceived(const platform::CloudMessaging*, const platform::MessagingMessage& e) {
    // Only the sender is logged, not the message content.
    engine::Log::Info(std::string(LOG_MESSAGE_RECEIVED) + e.From);
}

// Sorts a notification by category, then by whether the user opened it or it was merely delivered
// while the app ran. Delivered ones are only logged.
void AppLauncher::OnLocalNotificationOpened(const platform::LocalNotification& localNotification) {
    const platform::NotificationContent& content = localNotification.Content;
    const bool opened = localNotification.Opened;
    const std::string* tag = content.UserInfoText(NotificationHelper::USER_INFO_TAG);
    if (content.Category == NotificationHelper::CATEGORY_DAILY) {
        if (!opened) {
            engine::Log::Info(LOG_NOTIFICATION_DELIVERED);
            return;
        }
        if (Globals::IsFirebaseInitialized()) {
            platform::AnalyticsClient& analytics = platform::AnalyticsClient::Instance();
            analytics.LogEvent(EVENT_NOTIF_DAILY_OPEN);
            // Sent in addition to the general event: a tag "x" gives "notif_daily_open_x".
            if (tag) analytics.LogEvent(EVENT_NOTIF_DAILY_OPEN_PREFIX + *tag);
        }
    } else if (content.Category == NotificationHelper::CATEGORY_REMINDER) {
        if (!opened) {
            engine::Log::Info(LOG_NOTIFICATION_DELIVERED);
            return;
        }
        if (Globals::IsFirebaseInitialized()) {
            platform::AnalyticsClient::Instance().LogEvent(EVENT_NOTIF_REMIND_APPLY_OPEN);
            // Decides between the two reminder actions. A missing tag or any other tag gives
            // false, which means opening the detail screen instead of applying the wallpaper.
            doApplyFromRemindNotification = tag && *tag == NotificationHelper::REMIND_APPLY_2_TAG;
            // While the loading screen is up the action is only noted: ShowLoading sees the flag
            // at its next poll, drops the remaining ad waits and handles it at the end.
            if (IsLoadingScreenShowing()) isStartupFromNotificationRemindApply = true;
            else HandleNotificationRemindApplyOpen();
        }
    }
    engine::Log::Info(opened ? LOG_NOTIFICATION_OPENED : LOG_NOTIFICATION_DELIVERED);
}

void AppLauncher::HandleNotificationRemindApplyOpen() {
    // Each flag is cleared before the screen call it leads to, so one opened reminder is acted on
    // once.
    isStartupFromNotificationRemindApply = false;
    if (doApplyFromRemindNotification) {
        doApplyFromRemindNotification = false;
        if (wallpapersUI) wallpapersUI->ApplyFirstWallpaper();
    } else if (wallpapersUI) {
        wallpapersUI->OpenScreenDetailFirstWallpaper();
    }
}

}  // namespace app
