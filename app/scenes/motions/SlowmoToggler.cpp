/*
 * Sets the engine-wide time scale, with a text form for callers that pass strings.
 */
#include "app/scenes/motions/SlowmoToggler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

void SlowmoToggler::Slowmo(bool on) { engine::Time::SetTimeScale(on ? SLOW : 1.0f); }

void SlowmoToggler::SlowmoText(const std::string& on) {
    // The match is exact: "True" or an empty text only logs the warning and leaves the time scale
    // alone.
    if (on == "true" || on == "false") {
        Slowmo(on == "true");
        return;
    }
    engine::Log::Warning("SlowmoToggler: Slowmo takes \"true\" or \"false\", not \"" + on + "\"", GetSceneObject());
}

PELLAR_COMPONENT(SlowmoToggler) { t.Operation("Slowmo", &SlowmoToggler::SlowmoText); }

}  // namespace app
