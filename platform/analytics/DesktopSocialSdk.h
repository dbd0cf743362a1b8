#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/EventLog.h"
#include "platform/analytics/SocialSdk.h"

namespace platform {

// The desktop social SDK. Initialisation completes "initDelaySeconds" of engine time after the
// first Init call, or never when "failInit" is true ("social" settings; SetInitDelay and
// SetFailInit change them while it runs, counting from that first call). Every call is recorded
// in EVENT_FILE in the data folder and in memory, also calls made before initialisation (a real
// SDK would reject those; a warning is logged).
class DesktopSocialSdk : public SocialSdk, public std::enable_shared_from_this<DesktopSocialSdk> {
public:
    static constexpr const char* EVENT_FILE = "social.jsonl";

    explicit DesktopSocialSdk(const std::string& dataFolder);
    static DesktopSocialSdk& Get();

    bool IsInitialized() const override { return initialized; }
    void Init() override;
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventParameters& parameters) override;

    void SetInitDelay(double seconds);
    void SetFailInit(bool fail);
    bool IsInitPending() const { return initPending; }
    const EventLog& Events() const { return log; }

private:
    void StartInit(std::function<void()> onInitComplete);
    void Schedule();
    void Complete();
    void Record(EventRecord record);

    EventLog log;
    bool echo = false;
    bool initialized = false;
    bool initPending = false;
    double initStartedAt = 0;  // unscaled engine time of the first Init
    double initDelay = 0.5;
    bool failInit = false;
    int generation = 0;  // scheduled completions of older generations are void
    std::vector<std::function<void()>> callbacks;
};

}  // namespace platform
