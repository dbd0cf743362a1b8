/*
 * Adapts the quality level through two loops that share currentAverageFps. Update writes each
 * frame's rate into a ring buffer and refreshes the average, while the Adapt routine, launched by
 * Start, wakes at intervals, reads that average and moves the level by at most one step. Both
 * stand still while the quality level is held. Adapt ends by destroying the component, which also
 * ends the measuring.
 */
#include "app/runtime/QualityAdaption.h"

#include <climits>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"

namespace app {

PELLAR_COMPONENT(QualityAdaption) {
    t.Field("TimeIntervalToAdaptQualitySettings", &QualityAdaption::TimeIntervalToAdaptQualitySettings);
    t.Field("LowerFPSThreshold", &QualityAdaption::LowerFPSThreshold);
    t.Field("UpperFPSThreshold", &QualityAdaption::UpperFPSThreshold);
    // The average of ten seconds at 60 frames a second is as steady as it needs to be.
    t.Field("frameRange", &QualityAdaption::frameRange, {1, 600, "frames the average is taken over"});
}

namespace {
// Formatting allocates, and the adaption decides every few seconds of a steady wallpaper: format only
// when the line is written.
template <typename... Args>
void DebugLog(const engine::SceneObject* context, fmt::format_string<Args...> format, Args&&... args) {
    // Only the formatting is skipped in other builds; the caller's arguments are still evaluated.
    if (engine::Application::IsDebugBuild())
        engine::Log::Info(fmt::format(format, std::forward<Args>(args)...), context);
}

const std::string& LevelName() {
    const engine::QualitySettings& q = engine::QualitySettings::Current();
    return q.CurrentLevel().name;
}
}  // namespace

void QualityAdaption::Start() { StartRoutine(Adapt()); }

void QualityAdaption::Update() {
    // Runs on the first frame and again whenever frameRange changes. The buffer restarts at zeros
    // that count in the average, so with a range of 60, thirty frames at 50 give 25. Raising the
    // range to at least 1 keeps the modulo and the division below defined.
    if (frameRange <= 0 || fpsBuffer.size() != static_cast<std::size_t>(frameRange)) {
        if (frameRange <= 0) frameRange = 1;
        fpsBuffer.assign(static_cast<std::size_t>(frameRange), 0);
        fpsBufferIndex = 0;
    }
    if (engine::QualitySettings::Current().Held()) return;
    // A frame of no measurable cost has no finite rate: it counts as the fastest an int can say.
    const float cost = engine::Time::FrameCost();
    const float rate = cost > 0 ? 1.0f / cost : static_cast<float>(INT_MAX);
    // Converting a float beyond the range of int is undefined, so the limit is tested before the
    // cast.
    fpsBuffer[static_cast<std::size_t>(fpsBufferIndex)] =
        rate >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(rate);
    fpsBufferIndex = (fpsBufferIndex + 1) % frameRange;
    // Several INT_MAX entries would overflow an int sum.
    long long sum = 0;
    for (int v : fpsBuffer) sum += v;
    // The fraction is dropped before the thresholds are compared: 24.9 becomes 24 and is below 25,
    // while 40.9 becomes 40 and is not above 40.
    currentAverageFps = std::trunc(static_cast<float>(sum) / static_cast<float>(frameRange));
}

engine::Routine QualityAdaption::Adapt() {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    while (true) {
        co_await engine::WaitForSeconds(TimeIntervalToAdaptQualitySettings);
        if (quality.Held()) continue;
        DebugLog(GetSceneObject(), "Current Average Framerate is: {}", currentAverageFps);
        const int level = quality.GetQualityLevel();
        if (currentAverageFps < LowerFPSThreshold && level > 0) {
            quality.DecreaseLevel(true);
            --stability;
            if (!lastMovementWasDown) ++flickering;
            lastMovementWasDown = true;
            DebugLog(GetSceneObject(), "Reducing Quality Level, now {}", LevelName());
            // Tested only after a decrease, so the level kept is the lower one. The first decrease
            // counts as a reversal too: down, up, down takes flickering through 1, 2 and 3, and
            // stops here.
            if (flickering >= 2) {
                DebugLog(GetSceneObject(), "Flickering detected, staying at {} to stabilise.", LevelName());
                engine::Object::Destroy(this);
                co_return;
            }
        } else if (currentAverageFps > UpperFPSThreshold && level != quality.LevelCount() - 1) {
            quality.IncreaseLevel(true);
            --stability;
            if (lastMovementWasDown) ++flickering;
            lastMovementWasDown = false;
            DebugLog(GetSceneObject(), "Increasing Quality Level, now {}", LevelName());
        } else {
            // Also reached when the rate is too low at level 0 or high at the top level, as no
            // move is left to make.
            ++stability;
        }
        // A change costs one point, so one change followed by five quiet decisions gives -1 + 5 =
        // 4.
        if (stability >= 4) {
            DebugLog(GetSceneObject(), "Framerate is stable now, removing automatic adaptation.");
            engine::Object::Destroy(this);
            co_return;
        }
    }
}

}  // namespace app
