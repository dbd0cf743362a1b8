// `pellar components` and docs/content.md, which is made from it and must not fall behind the code.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Command.h"
#include "tests/support/ReadText.h"

namespace {

using testing_support::ReadText;
using testing_support::RunPellar;
using Result = testing_support::CommandResult;

// Holds what `components` prints against two yardsticks: the whole Markdown reference in the
// source tree, compared exactly, and a few single types, compared by chosen fragments. Both go
// through RunPellar and check the exit status before the text, so a failed command shows its error
// output instead of a long mismatch. The exact comparison means that a change to a registered
// type's printed entry also needs docs/content.md made again.
TEST(ContentReference, DocsContentIsWhatTheRegisteredTypesSay) {
    const Result r = RunPellar("components --markdown");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string docs = ReadText(std::string(PELLAR_SOURCE_DIR) + "/docs/content.md");
    EXPECT_TRUE(docs == r.out) << "docs/content.md is behind the registered types; make it again with\n"
                                  "  build/plain/host/pellar components --markdown > docs/content.md";
}

TEST(ContentReference, OneTypeByNameWithItsFieldsDefaultsAndMessages) {
    struct Case {
        const char* type;
        std::vector<std::string> lines;  // in this order
    };
    const Case cases[] = {
        {"Camera", {"Camera (component)", "  clearFlags ", "one of Skybox, SolidColor", "  fieldOfView ", "= 60"}},
        {"AndroidWallpaperManager", {"AndroidWallpaperManager (component)", "  messages: AndroidWallpaperChanged, "}},
        {"WallpaperItem", {"WallpaperItem (data asset)", "  preview ", "asset path (Texture2D)", "= null", "  scene "}},
        {"Lit", {"Lit (shader)", "  _Color ", "vec4", "  _Shininess ", "float"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Result r = RunPellar(std::string("components ") + c.type);
        ASSERT_EQ(r.status, 0) << r.err;
        // This cursor makes the fragments an ordered list: each search starts where the last match
        // ended. For Camera, "= 60" has to come after "  fieldOfView ", so a 60 printed for an
        // earlier field does not count.
        size_t at = 0;
        for (const std::string& line : c.lines) {
            const size_t found = r.out.find(line, at);
            ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after " << at << " in\n" << r.out;
            at = found + line.size();
        }
        // The search begins at the end of the first line, past the header of the type asked for,
        // so a hit would be a second component's header.
        EXPECT_EQ(r.out.find("(component)", r.out.find('\n')), std::string::npos) << "one type only: " << r.out;
    }
    const Result unknown = RunPellar("components Nope");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no component type, data asset type or shader named \"Nope\""), std::string::npos);
}

}  // namespace
