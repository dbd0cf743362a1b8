// A steady frame of each shipped wallpaper allocates nothing on the heap, with the logic alone and
// rendered headless: counted by this program's replaced operator new (the GL driver's own mallocs
// are not counted), so a regression fails the suite rather than only a benchmark number.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "bench/support/HeapAllocations.h"
#include "bench/support/ShippedScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

struct Case {
    const char* scene;
    bool render;
};

std::string Name(const Case& c) { return std::string(c.scene) + (c.render ? "_Rendered" : "_Logic"); }
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return Name(info.param); }
// ctest's names carry the printed parameter too: the name, not the struct's bytes (a pointer that
// differs per build, so no timing would ever be matched to its test again).
void PrintTo(const Case& c, std::ostream* os) { *os << Name(c); }

class SteadyFrame : public ::testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, AllocatesNothing) {
    engine::CaptureLogSink log;
    // A small screen: the GL work is the driver's, and its mallocs are not what is counted.
    bench_support::ShippedScene scene(GetParam().scene, GetParam().render, 108, 234, ::testing::TempDir());
    ASSERT_EQ(scene.failure, "");
    ASSERT_EQ(scene.engine->Scenes().GetActiveScene()->Name(), GetParam().scene);
    ASSERT_GT(scene.engine->ComponentCount(), 5u);
    {
        const long counted = bench_support::HeapAllocations();
        auto probe = std::make_unique<long>(counted);
        ASSERT_GT(bench_support::HeapAllocations(), *probe) << "the counting operator new is not in this program";
    }
    // The trace moves the phone all the time, so every frame parallaxes and redraws.
    const long before = bench_support::HeapAllocations();
    for (int i = 0; i < 120; ++i) scene.Step();
    EXPECT_EQ(bench_support::HeapAllocations() - before, 0) << "heap allocations in 120 steady frames";
    if (GetParam().render) {
        EXPECT_EQ(scene.renderer->FramesRendered(), 150);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SteadyFrame,
                         ::testing::Values(Case{"FloatingRoom", false}, Case{"FloatingRoom", true},
                                           Case{"Planets", false}, Case{"Planets", true},
                                           Case{"Knives", false}, Case{"Knives", true}),
                         CaseName);

}  // namespace
