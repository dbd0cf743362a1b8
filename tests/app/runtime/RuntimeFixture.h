#pragma once
// An engine with scripted input and a log capture, stepped at a fixed frame time, for the runtime's
// component tests. The engine's own context holds its input, screen and platform, so nothing leaks
// into the next test.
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
    RuntimeFixture() : eng(std::make_unique<engine::Engine>()) { engine::Input::SetSource(&input); }

    engine::SceneObject* Make(const char* name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(name, parent);
    }
    void Step(int frames = 1) { eng->StepFrames(frames, kFrame); }

    engine::ScriptedInput input;
    engine::CaptureLogSink log;
    std::unique_ptr<engine::Engine> eng;
};

// gtest output for vectors.
inline ::testing::AssertionResult Near(const engine::Vector3& got, const engine::Vector3& want, float tol = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), engine::Vector3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
inline ::testing::AssertionResult Near(const engine::Vector2& got, const engine::Vector2& want, float tol = 1e-4f) {
    return Near(engine::Vector3(got, 0.0f), engine::Vector3(want, 0.0f), tol);
}

}  // namespace runtimetest
