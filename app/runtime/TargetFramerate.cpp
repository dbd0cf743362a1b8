/*
 * Picks the rate once in Start, testing for the editor first, so EditorFPS applies there whatever
 * platform is reported; outside it only Android sets a rate.
 */
#include "app/runtime/TargetFramerate.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

PELLAR_COMPONENT(TargetFramerate) {
    t.Field("EditorFPS", &TargetFramerate::EditorFPS);
    t.Field("AndroidFPS", &TargetFramerate::AndroidFPS);
}

void TargetFramerate::Start() {
    using engine::Application;
    if (Application::IsEditor()) Application::SetTargetFrameRate(EditorFPS);
    else if (Application::Platform() == engine::RuntimePlatform::Android) Application::SetTargetFrameRate(AndroidFPS);
}

}  // namespace app
