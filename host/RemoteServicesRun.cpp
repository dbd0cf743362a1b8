// The remote side and the app's service globals in every run: each run starts as a fresh process on
// the same phone talking to a service that starts from its defaults (scenarios steer it from there).
// The stand-ins themselves belong to the run (HostRun::Services).
#include "app/core/Globals.h"
#include "host/HostRun.h"
#include "platform/DesktopPlatformServices.h"

namespace host {
namespace {

bool Start(HostRun&) {
    platform::DesktopPlatformServices::ResetRemoteSide();
    app::Globals::Reset();
    return true;
}

// The globals point into the run's stand-ins, which go with the run.
void Finish(HostRun&) { app::Globals::Reset(); }

[[maybe_unused]] const bool registered =
    HostRun::RegisterExtension({"remote services", nullptr, Start, nullptr, Finish});

}  // namespace
}  // namespace host
