#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A content folder of its own, written file by file, and an engine whose scenes come from its
// build list. Forgets every cached asset before and after, so tests do not share templates.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() : content("pellar-content") {
        previousRoot = engine::Content::Root();
        engine::AssetDatabase::Instance().Clear();
        engine::Content::SetRoot(content.Path());
    }
    ~ContentFixture() override {
        engine::AssetDatabase::Instance().Clear();
        if (!previousRoot.empty()) engine::Content::SetRoot(previousRoot);
    }

    void Write(const std::string& contentPath, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / contentPath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Writes build.json and reads it into the engine's scene source.
    void Build(const std::string& scenesJsonArray) {
        Write("build.json", "{\"scenes\": " + scenesJsonArray + "}");
        ASSERT_TRUE(source.Load());
        engine.Get().Scenes().SetSource(&source);
    }
    engine::SceneManager& Scenes() { return engine.Get().Scenes(); }
    std::string Logs() const {
        std::string all;
        for (const auto& l : const_cast<TestEngine&>(engine).Log().Lines()) all += l.text + "\n";
        return all;
    }

    TempFolder content;
    std::string previousRoot;
    TestEngine engine;
    engine::BuildListSource source;
};

}  // namespace testing_support
