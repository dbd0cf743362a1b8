// A steady frame of each shipped wallpaper allocates nothing on the heap, with the logic alone and
// rendered headless: counted by this program's replaced operator new (the GL driver's own mallocs
// are not counted), so a regression fails the suite rather than only a benchmark number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bench/support/HeapAllocations.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "host/SensorTrace.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 30.0f;

struct Case {
    const char* scene;
    bool render;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.scene) + (info.param.render ? "_Rendered" : "_Logic");
}

class SteadyFrame : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(::testing::TempDir());
        Screen::SetSize(108, 234);
        RenderSettings::Reset();
        QualitySettings::Current() = QualitySettings();
        Content::SetRoot(std::string(PELLAR_SOURCE_DIR) + "/content");
        AssetDatabase::Instance().Clear();
        std::string error;
        auto loaded = host::SensorTrace::Load(std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_tilts.csv", error);
        ASSERT_TRUE(loaded) << error;
        trace = std::move(*loaded);
        input.SetSensors(true, true);
        eng = std::make_unique<Engine>();
        Input::SetSource(&input);
        if (GetParam().render) {  // before the scene, as a run does
            device = GraphicsDevice::CreateHeadless(108, 234, error);
            ASSERT_NE(device, nullptr) << error;
            renderer = std::make_unique<SceneRenderer>(*device);
            eng->SetFrameRenderer(renderer.get());
        }
        ASSERT_TRUE(list.Load());
        eng->Scenes().SetSource(&list);
        int index = -1;
        for (int i = 0; i < list.BuildCount(); ++i)
            if (SceneManager::SceneNameFromPath(list.BuildPath(i)) == GetParam().scene) index = i;
        ASSERT_GE(index, 0) << GetParam().scene << " is not in content/build.json";
        ASSERT_TRUE(eng->Scenes().LoadSceneNow(index));
        // Starts, the motion source's choice and its log line, first uploads and warm caches.
        for (int i = 0; i < 30; ++i) Step();
    }
    void TearDown() override {
        if (eng) eng->SetFrameRenderer(nullptr);
        renderer.reset();
        device.reset();
        eng.reset();
        AssetDatabase::Instance().Clear();  // materials cache the shaders of the device that drew them
        Input::Reset();
        RenderSettings::Reset();
    }
    void Step() {
        const host::SensorTrace::Sample m = trace.At(static_cast<double>(++frame) * kFrame);
        input.SetGyro(m.gyro);
        input.SetAcceleration(m.acceleration);
        eng->Step(kFrame);
    }

    CaptureLogSink log;
    host::SensorTrace trace;
    ScriptedInput input;
    BuildListSource list;
    std::unique_ptr<Engine> eng;
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
    long frame = 0;
};

TEST_P(SteadyFrame, AllocatesNothing) {
    ASSERT_EQ(eng->Scenes().GetActiveScene()->Name(), GetParam().scene);
    ASSERT_GT(eng->ComponentCount(), 5u);
    {
        const long counted = bench_support::HeapAllocations();
        auto probe = std::make_unique<long>(counted);
        ASSERT_GT(bench_support::HeapAllocations(), *probe) << "the counting operator new is not in this program";
    }
    // The trace moves the phone all the time, so every frame parallaxes and redraws.
    const long before = bench_support::HeapAllocations();
    for (int i = 0; i < 90; ++i) Step();
    EXPECT_EQ(bench_support::HeapAllocations() - before, 0) << "heap allocations in 90 steady frames";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SteadyFrame,
                         ::testing::Values(Case{"FloatingRoom", false}, Case{"FloatingRoom", true},
                                           Case{"Planets", false}, Case{"Planets", true}),
                         CaseName);

}  // namespace
