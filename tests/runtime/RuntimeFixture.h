/*
 * Builds an engine for each test and steps it by hand, so that results depend on the number of
 * frames and not on real time. The engine is created last in the constructor and destroyed first
 * in the destructor, so it lives entirely between the setup and the restoring of the shared state.
 * The Near helpers compare vectors within a tolerance.
 */
#pragma once
// An engine with scripted input and a log capture, stepped at a fixed frame time, for the runtime's
// component tests. Restores the process-wide facades (input, screen, platform) afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"

namespace runtimetest {

constexpr float kFrame = 1.0f / 60.0f;

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() {
        engine::Input::Reset();
        engine::Input::SetSource(&input);
        savedWidth = engine::Screen::Width();
        savedHeight = engine::Screen::Height();
        savedPlatform = engine::Application::Platform();
        eng = std::make_unique<engine::Engine>();
    }
    ~RuntimeFixture() override {
        eng.reset();
        // Input was given the address of a member of this fixture. Members are destroyed after
        // this body, so the reset happens while that object still exists.
        engine::Input::Reset();
        engine::Screen::SetSize(savedWidth, savedHeight);
        engine::Application::SetPlatform(savedPlatform);
    }

    engine::SceneObject* Make(const char* name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(name, parent);
    }
    void Step(int frames = 1) { eng->StepFrames(frames, kFrame); }

    engine::ScriptedInput input;
    engine::CaptureLogSink log;
    std::unique_ptr<engine::Engine> eng;

private:
    int savedWidth = 0, savedHeight = 0;
    engine::RuntimePlatform savedPlatform = engine::RuntimePlatform::Desktop;
};

// gtest output for vectors.
inline ::testing::AssertionResult Near(const engine::Vector3& got, const engine::Vector3& want, float tol = 1e-4f) {
    // The tolerance applies to each component, not to the distance, so a vector off by tol on all
    // three axes still passes. A NaN component fails, since its comparison is false.
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), engine::Vector3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
inline ::testing::AssertionResult Near(const engine::Vector2& got, const engine::Vector2& want, float tol = 1e-4f) {
    return Near(engine::Vector3(got, 0.0f), engine::Vector3(want, 0.0f), tol);
}

}  // namespace runtimetest
