#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/run/RunPart.h"

namespace host {

class HostRun;

// An area that takes part in every run: it registers (from a static initialiser) a factory of its
// per-run object. The run calls every factory once the engine, its input and data folder and the
// platform stand-ins are set up, before the start scene loads, and owns what they make. The order of
// registration does not matter: what a part may use (engine, stand-ins, renderer) is made before any
// part and goes after all of them.
struct RunExtension {
    std::string name;
    // The area's object for this run; null (after logging why) stops the run.
    std::function<std::unique_ptr<RunPart>(HostRun&)> create;
};

}  // namespace host
