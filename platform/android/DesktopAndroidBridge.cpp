/*
 * Turns calls to the Android side into JSON messages for an attached channel and keeps a record of
 * them. CallActivity, CallStatic and NotifyColorsChanged fill in an AndroidCall and hand it to
 * Record, which decides whether it is forwarded or dropped. The channel is shared by the whole
 * process, while the recorded calls belong to one bridge. Messages in the other direction go
 * through DeliverMessage to the running engine.
 */
#include "platform/android/DesktopAndroidBridge.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "platform/ServiceSettings.h"

namespace platform {

DesktopAndroidBridge::DesktopAndroidBridge(const std::string& dataFolder)
    : activityName(ServiceSettings::Get<std::string>("android", "activity", "com.pellar.live.MainActivity")),
      package(ServiceSettings::Get<std::string>("android", "package", "com.pellar.live.")),
      record(engine::FileUtil::Join(dataFolder, "android.jsonl")) {}

// A function-local static is built on first use, so a channel can be attached before any bridge
// exists.
DesktopAndroidBridge::Channel& DesktopAndroidBridge::ChannelSlot() {
    static Channel channel;
    return channel;
}

void DesktopAndroidBridge::AttachChannel(Channel channel) { ChannelSlot() = std::move(channel); }

bool DesktopAndroidBridge::HasChannel() { return static_cast<bool>(ChannelSlot()); }

AndroidHandle DesktopAndroidBridge::CurrentActivity() { return AndroidHandle{activityName}; }

AndroidHandle DesktopAndroidBridge::FindClass(const std::string& className) {
    // rfind from position 0 is a prefix test: with package "com.pellar.live." the class
    // "com.pellar.live.MainActivity" is found, and "com.other.Main" gives an empty handle.
    if (className.empty() || className.rfind(package, 0) != 0) {
        engine::Log::Warning("Android class " + className + " not found");
        return AndroidHandle{};
    }
    return AndroidHandle{className};
}

void DesktopAndroidBridge::CallActivity(const AndroidHandle& activity, const std::string& operation) {
    AndroidCall call{"activity", activity.name, operation, "", false};
    Record(std::move(call), activity.IsNull() ? "there is no current activity" : "");
}

void DesktopAndroidBridge::CallStatic(const AndroidHandle& cls, const std::string& operation, const AndroidHandle& argument) {
    AndroidCall call{"static", cls.name, operation, argument.name, false};
    Record(std::move(call), cls.IsNull() ? "the class was not found" : "");
}

void DesktopAndroidBridge::NotifyColorsChanged(const std::vector<std::string>& colors) {
    std::string text;
    // The space depends on the text so far, so "#112233" and "#445566" give "#112233 #445566" with
    // none in front.
    for (const std::string& c : colors) text += (text.empty() ? "" : " ") + c;
    Record(AndroidCall{"wallpaper", "", "notifyColorsChanged", text, false}, "");
}

// A reason from the caller comes before the missing host, and any reason means the call is
// dropped.
void DesktopAndroidBridge::Record(AndroidCall call, const std::string& dropReason) {
    std::string reason = dropReason;
    if (reason.empty() && !HasChannel()) reason = "no device host is attached";
    call.forwarded = reason.empty();
    nlohmann::json message = {{"call", call.kind}, {"target", call.target}, {"operation", call.operation}};
    if (!call.argument.empty()) message["argument"] = call.argument;
    // Copied before "forwarded" is added, so the channel gets the message without that flag.
    nlohmann::json line = message;
    line["forwarded"] = call.forwarded;
    record.Append(line);
    std::string what = call.kind == "activity"    ? "Android call " + call.operation + " on the current activity"
                       : call.kind == "wallpaper" ? "Android call " + call.operation + " (" + call.argument + ") on the wallpaper service"
                                                  : "Android call " + call.target + "." + call.operation;
    if (call.forwarded) {
        engine::Log::Info(what);
        ChannelSlot()(message);
    } else {
        engine::Log::Info(what + ": " + reason + "; the call is dropped");
    }
    // Moved last, because the steps above still read the call.
    calls.push_back(std::move(call));
}

void DesktopAndroidBridge::DeliverMessage(const std::string& objectName, const std::string& operation, const std::string& text) {
    // Recorded before the engine is looked up, so a dropped message is in the file too; it does
    // not enter Calls.
    record.Append({{"message", operation}, {"object", objectName}, {"text", text}});
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Warning("Android message " + operation + " arrived with no engine running; dropped");
        return;
    }
    engine->SendMessage(objectName, operation, text);
}

}  // namespace platform
