// `pellar colors`: the colours written beside each catalog preview are the ones its still gives, so a
// changed preview without new colours fails; a picture that cannot be read fails the command.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Command.h"

namespace {

namespace fs = std::filesystem;

// The colors command with standard error merged: its faults are read where its output is.
testing_support::CommandResult Colors(const std::string& args) {
    return testing_support::RunPellar("colors " + args, testing_support::CommandSettings().MergeErrors());
}

TEST(ColorsCommand, EveryCatalogPreviewCarriesTheColoursOfItsStill) {
    const fs::path previews = fs::path(PELLAR_SOURCE_DIR) / "content/catalog/previews";
    int checked = 0;
    for (const auto& e : fs::directory_iterator(previews)) {
        if (e.path().extension() != ".png") continue;
        SCOPED_TRACE(e.path().filename().string());
        const fs::path stored = fs::path(e.path()).replace_extension(".colors.json");
        ASSERT_TRUE(fs::exists(stored)) << "run scripts/make_previews, or pellar colors --write";
        std::ifstream in(stored);
        const nlohmann::json written = nlohmann::json::parse(in);
        const testing_support::CommandResult o = Colors("'" + e.path().string() + "'");
        ASSERT_EQ(o.status, 0) << o.out;
        const auto json = o.out.find(": {");
        ASSERT_NE(json, std::string::npos) << o.out;
        EXPECT_EQ(nlohmann::json::parse(o.out.substr(json + 2)), written);
        EXPECT_TRUE(written.contains("primary"));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ColorsCommand, APictureThatCannotBeReadFailsWithItsPath) {
    const testing_support::CommandResult o = Colors("/no/such/picture.png");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("/no/such/picture.png"), std::string::npos) << o.out;
}

}  // namespace
