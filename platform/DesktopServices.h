#pragma once

namespace platform {

// The desktop stand-ins of the outside services taken together, for hosts and tests that run
// several engines one after the other in one process.
class DesktopServices {
public:
    DesktopServices() = delete;

    // The end of a run on the phone: waits for the service worker, then drops every client (each is
    // created again on first use, on the data folder and settings of that moment). What the clients
    // persisted in the data folder stays, and so does the remote side.
    static void EndRun();
    // EndRun, and the remote side back to its defaults too: no served values, no failure, no
    // throttling or latency, the dependency check as the settings say.
    static void Reset();
};

}  // namespace platform
