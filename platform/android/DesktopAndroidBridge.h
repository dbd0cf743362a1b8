#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/android/AndroidBridge.h"
#include "platform/analytics/JsonLinesFile.h"

namespace platform {

// The desktop stand-in for the Android side's bridge. With a device host attached (the desktop
// stand-in for the phone, which runs this engine as one of its processes) every call crosses its
// control channel as one JSON object; without one (a lone `pellar run`) a call is logged and
// dropped. Either way it is recorded in "android.jsonl" in the data folder and kept in memory.
//
// Settings (section "android"): "activity" (the name of the current activity's handle) and
// "package" (prefix of the Android class names the stand-in knows of; other names are not found).
class DesktopAndroidBridge : public AndroidBridge {
public:
    using Channel = std::function<void(const nlohmann::json& message)>;

    explicit DesktopAndroidBridge(const std::string& dataFolder);

    // The device host's channel for this process; an empty function detaches it. Process-wide, so
    // it outlives the services of a run.
    static void AttachChannel(Channel channel);
    static bool HasChannel();

    AndroidHandle CurrentActivity() override;
    AndroidHandle FindClass(const std::string& className) override;
    void CallActivity(const AndroidHandle& activity, const std::string& operation) override;
    void CallStatic(const AndroidHandle& cls, const std::string& operation, const AndroidHandle& argument) override;
    void NotifyColorsChanged(const std::vector<std::string>& colors) override;
    void DeliverMessage(const std::string& objectName, const std::string& operation, const std::string& text) override;
    const std::vector<AndroidCall>& Calls() const override { return calls; }

private:
    void Record(AndroidCall call, const std::string& dropReason);
    static Channel& ChannelSlot();

    std::string activityName;
    std::string package;
    JsonLinesFile record;
    std::vector<AndroidCall> calls;
};

}  // namespace platform
