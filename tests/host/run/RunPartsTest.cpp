// The per-run parts of the registered extensions: made at the start of each run, owned by it, and
// ended in reverse order before the engine and the platform stand-ins go.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "host/run/HostRun.h"
#include "platform/PlatformServices.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

// What the probes saw, for the test that is looking; null otherwise (every run of the suite makes
// the probes, since they are registered for the whole process).
std::vector<std::string>* journal = nullptr;

void Note(const std::string& what) {
    if (journal) journal->push_back(what);
}

template <char NAME>
struct Probe : host::RunPart {
    explicit Probe(host::HostRun& run) : dataDir(run.DataDir()) { Note(std::string("make ") + NAME); }
    ~Probe() override {
        // The engine and the stand-ins outlive every part.
        const bool ok = engine::Engine::Current() && platform::PlatformServices::IsInstalled();
        Note(std::string("end ") + NAME + (ok ? "" : " too late"));
    }
    void Finish(host::HostRun&) override { Note(std::string("finish ") + NAME); }
    std::string dataDir;
};

[[maybe_unused]] const bool registered = [] {
    host::HostRun::RegisterExtension({"probe A", [](host::HostRun& r) { return std::make_unique<Probe<'A'>>(r); }});
    host::HostRun::RegisterExtension({"probe B", [](host::HostRun& r) { return std::make_unique<Probe<'B'>>(r); }});
    return true;
}();

class RunParts : public ::testing::Test {
protected:
    RunParts() : content("pellar-parts-content") {
        std::filesystem::create_directories(content.File("scenes"));
        std::ofstream(content.File("build.json")) << R"({"scenes": ["scenes/Start.json"]})";
        std::ofstream(content.File("scenes/Start.json")) << R"({"objects": []})";
        journal = &seen;
    }
    ~RunParts() override { journal = nullptr; }
    host::RunOptions Options(const testing_support::TempFolder& data) const {
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), content.Path());
        return o;
    }

    testing_support::TempFolder content;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(RunParts, AreMadeAtTheStartAndEndedInReverseOrderBeforeTheEngine) {
    testing_support::TempFolder data;
    host::HostRun run(Options(data));
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Part<Probe<'A'>>().dataDir, data.Path());
    run.Finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"make A", "make B", "finish B", "finish A", "end B", "end A"}));
}

TEST_F(RunParts, EachRunHasItsOwn) {
    testing_support::TempFolder first, second;
    {
        host::HostRun run(Options(first));
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.Part<Probe<'B'>>().dataDir, first.Path());
    }
    host::HostRun run(Options(second));
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Part<Probe<'B'>>().dataDir, second.Path());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "make B"), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "end B"), 1);
}
