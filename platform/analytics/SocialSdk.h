#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/analytics/EventParameters.h"

namespace platform {

// The social SDK: initialisation, app activation and app events. Main thread only; the
// initialisation completes on the main thread after the configured delay ("social" settings),
// or never when configured to fail.
class SocialSdk {
public:
    // The SDK of the installed platform services (PlatformServices).
    static SocialSdk& Instance();
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    // onInitComplete runs on the main thread once the SDK is initialised (soon after the call when
    // it already is).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventParameters& parameters) = 0;
};

}  // namespace platform
