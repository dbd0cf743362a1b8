// `pellar colors`: the colours written beside each catalog preview are the ones its still gives, so a
// changed preview without new colours fails; a picture that cannot be read fails the command.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string text;
};

Output Colors(const std::string& args) {
    Output o;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("'" + std::string(PELLAR_BINARY) + "' colors " + args + " 2>&1").c_str(), "r"),
                                               pclose);
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe.get())) o.text += buffer;
    const int raw = pclose(pipe.release());
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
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
        const Output o = Colors("'" + e.path().string() + "'");
        ASSERT_EQ(o.status, 0) << o.text;
        const auto json = o.text.find(": {");
        ASSERT_NE(json, std::string::npos) << o.text;
        EXPECT_EQ(nlohmann::json::parse(o.text.substr(json + 2)), written);
        EXPECT_TRUE(written.contains("primary"));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ColorsCommand, APictureThatCannotBeReadFailsWithItsPath) {
    const Output o = Colors("/no/such/picture.png");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.text.find("/no/such/picture.png"), std::string::npos) << o.text;
}

}  // namespace
