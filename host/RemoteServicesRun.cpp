// The remote services stand-ins in every run: each run starts as a fresh process on the same
// phone (what the stand-ins persisted in the data folder stays, their settings come from
// --services) and ends with the service worker drained.
#include "app/core/Globals.h"
#include "host/HostRun.h"
#include "platform/DesktopServices.h"

namespace host {
namespace {

bool Start(HostRun&) {
    platform::DesktopServices::Reset();
    app::Globals::Reset();
    return true;
}

void Finish(HostRun&) { platform::DesktopServices::EndRun(); }

[[maybe_unused]] const bool registered =
    HostRun::RegisterExtension({"remote services", nullptr, Start, nullptr, Finish});

}  // namespace
}  // namespace host
