/*
 * Records social SDK calls and simulates an initialisation that completes after a delay. Both Init
 * forms lead to StartInit, which queues the callback and lets Schedule post a timer that ends in
 * Complete. Changing the delay or the failure switch while initialisation is pending reschedules
 * it, and a generation counter makes older timers do nothing. App events are recorded even before
 * initialisation, with a warning.
 */
#include "platform/analytics/DesktopSocialSdk.h"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettings.h"

namespace platform {

DesktopSocialSdk& DesktopSocialSdk::Get() { return DesktopPlatformServices::Current().DesktopSocial(); }

DesktopSocialSdk::DesktopSocialSdk(const std::string& dataFolder)
    : log(engine::FileUtil::Join(dataFolder, EVENT_FILE)),
      echo(ServiceSettings::Get<bool>("social", "echo", false)),
      initDelay(ServiceSettings::Number("social", "initDelaySeconds", 0.5, 0, 3600)),
      failInit(ServiceSettings::Get<bool>("social", "failInit", false)) {}

void DesktopSocialSdk::Record(EventRecord record) {
    log.Append(std::move(record));
    if (echo) engine::Log::Info("Social: " + engine::JsonText::Dump(log.Records().back().ToJson()));
}

void DesktopSocialSdk::Init() { StartInit(nullptr); }

void DesktopSocialSdk::Init(std::function<void()> onInitComplete) { StartInit(std::move(onInitComplete)); }

void DesktopSocialSdk::StartInit(std::function<void()> onInitComplete) {
    EventRecord r;
    r.Call = "Init";
    Record(std::move(r));
    if (initialized) {
        // Already initialised, so no timer is needed; the callback goes through the dispatcher
        // instead of being called from inside Init.
        if (onInitComplete) engine::MainThreadDispatcher::Post(std::move(onInitComplete));
        return;
    }
    if (onInitComplete) callbacks.push_back(std::move(onInitComplete));
    if (initPending) return;  // a second Init joins the first
    initPending = true;
    initStartedAt = engine::Time::UnscaledTime();
    Schedule();
}

void DesktopSocialSdk::Schedule() {
    // Advance the generation before the early return, so that switching failure on also cancels a
    // timer already posted. Callbacks then stay queued until a later Schedule can finish.
    int mine = ++generation;
    if (!initPending || failInit) return;
    // The delay counts from the first Init, not from now: started at 10.0 and changed to 2 seconds
    // at 10.2, 1.8 remain. If the new delay has already passed, the result is 0.
    double left = std::max(0.0, initStartedAt + initDelay - engine::Time::UnscaledTime());
    // The timer holds the SDK weakly, so it neither keeps it alive nor touches it after
    // destruction.
    std::weak_ptr<DesktopSocialSdk> weak = weak_from_this();
    engine::MainThreadDispatcher::PostDelayed(left, [weak, mine] {
        auto self = weak.lock();
        if (self && self->generation == mine) self->Complete();
    });
}

void DesktopSocialSdk::Complete() {
    // Set the state before running callbacks, so one that calls Init again takes the already
    // initialised path.
    initialized = true;
    initPending = false;
    engine::Log::Info("Social SDK: initialised");
    // Run from a local list so the member is already empty while callbacks execute; clear() gives
    // the moved-from vector a definite state.
    auto run = std::move(callbacks);
    callbacks.clear();
    for (auto& cb : run) cb();
}

void DesktopSocialSdk::SetInitDelay(double seconds) {
    initDelay = std::max(0.0, seconds);
    if (initPending) Schedule();
}

void DesktopSocialSdk::SetFailInit(bool fail) {
    failInit = fail;
    if (initPending) Schedule();
}

void DesktopSocialSdk::ActivateApp() {
    if (!initialized) engine::Log::Warning("Social SDK: ActivateApp called before initialisation");
    EventRecord r;
    r.Call = "ActivateApp";
    Record(std::move(r));
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const EventParameters& parameters) {
    if (!initialized) engine::Log::Warning("Social SDK: app event \"" + name + "\" sent before initialisation");
    EventRecord r;
    r.Call = "LogAppEvent";
    r.Name = name;
    r.Parameters = parameters;
    r.ValueToSum = valueToSum;
    Record(std::move(r));
}

}  // namespace platform
