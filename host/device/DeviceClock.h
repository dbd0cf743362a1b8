#pragma once

namespace host {

// The device host's steady clock, in seconds: what it reads the times of the wallpaper engine's
// deaths from and what it waits on for a restart's back-off. This one is the system's; a test gives
// its own, so a back-off takes no real time and a loaded machine cannot change what a script sees.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual double Now();
    virtual void Wait(double seconds);
};

}  // namespace host
