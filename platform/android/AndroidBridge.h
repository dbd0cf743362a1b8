#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A handle to an object or class of the Android side; empty when there is none.
struct AndroidHandle {
    std::string name;
    bool IsNull() const { return name.empty(); }
};

// One call that the app made to the Android side, as recorded.
struct AndroidCall {
    std::string kind;       // "activity" (operation of the current activity), "static" (of a class) or
                            // "wallpaper" (of the live-wallpaper service hosting this engine)
    std::string target;     // the activity or class name ("" for an absent handle)
    std::string operation;  // "applyWallpaper", "clearWallpaper", ...
    std::string argument;   // the handle passed as argument, "" when none
    bool forwarded = false; // reached an Android side (the device host) rather than being dropped
};

// The app's way to the Android side that hosts the engine: the current activity, calls of its
// operations and of static operations of named classes, and the messages the Android side sends to
// a named object of the engine. No result of a call is used. Main thread only.
class AndroidBridge {
public:
    // The bridge of the installed platform services (PlatformServices).
    static AndroidBridge& Instance();

    virtual ~AndroidBridge() = default;

    // The activity that hosts the engine; empty when there is no Android side to ask.
    virtual AndroidHandle CurrentActivity() = 0;
    // A class of the Android side by its full name.
    virtual AndroidHandle FindClass(const std::string& className) = 0;
    // Calls an operation without arguments on an activity.
    virtual void CallActivity(const AndroidHandle& activity, const std::string& operation) = 0;
    // Calls a static operation of a class with one object argument.
    virtual void CallStatic(const AndroidHandle& cls, const std::string& operation, const AndroidHandle& argument) = 0;
    // Tells the live-wallpaper service hosting this engine that the wallpaper's colours changed, with
    // them ("#RRGGBB", primary first, at most three), as the phone's framework asks a wallpaper for
    // them to theme its bars and menus.
    virtual void NotifyColorsChanged(const std::vector<std::string>& colors) = 0;
    // A message of the Android side to the engine: the operation of that name on the named object.
    virtual void DeliverMessage(const std::string& objectName, const std::string& operation, const std::string& text) = 0;

    // Every call made so far (kept for tests and scenario expectations).
    virtual const std::vector<AndroidCall>& Calls() const = 0;
};

}  // namespace platform
