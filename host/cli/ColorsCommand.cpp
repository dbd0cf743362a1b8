// `pellar colors PNG... [--write]`: the primary, secondary and tertiary colours of pictures, as the
// phone's framework asks a wallpaper for them; with --write, into PICTURE.colors.json beside each.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/render/Image.h"
#include "engine/render/WallpaperColors.h"
#include "host/cli/HostCommands.h"

namespace host {
namespace {

// The options write into shared storage and the returned lambda holds a share of it, because the
// lambda runs after Setup has returned and locals of Setup would be gone by then.
std::function<int()> Setup(CLI::App& sub) {
    auto files = std::make_shared<std::vector<std::string>>();
    auto write = std::make_shared<bool>(false);
    sub.add_option("pictures", *files, "PNG pictures (catalog previews, rendered frames)")->required();
    sub.add_flag("--write", *write, "Write PICTURE.colors.json beside each picture");
    return [files, write] {
        // One bad picture does not stop the rest: each failure sets 1 and moves on, and nothing
        // sets it back. With three pictures of which the second cannot be read, the first and
        // third are still printed and the exit status is 1.
        int status = 0;
        for (const std::string& file : *files) {
            engine::Image image;
            std::string error;
            if (!image.LoadPng(file, error)) {
                fmt::print(stderr, "{}\n", error);
                status = 1;
                continue;
            }
            const auto colors = engine::WallpaperColors::FromImage(image);
            if (!colors) {
                fmt::print(stderr, "{}: an empty picture has no colours\n", file);
                status = 1;
                continue;
            }
            nlohmann::ordered_json out;
            const std::vector<std::string> texts = colors->Texts();
            const char* keys[] = {"primary", "secondary", "tertiary"};
            // Pairs texts with keys by position, so a picture that yields a single colour gets
            // only "primary". Texts must not hold more than three entries, the length of keys.
            for (size_t i = 0; i < texts.size(); ++i) out[keys[i]] = texts[i];
            const std::string text = engine::JsonText::Dump(out, 2) + "\n";
            if (*write) {
                // Only the last extension is replaced: shots/rain.png gives
                // shots/rain.colors.json, in the same folder.
                const std::string target = std::filesystem::path(file).replace_extension(".colors.json").string();
                if (!engine::FileUtil::WriteAtomic(target, text, &error)) {
                    fmt::print(stderr, "{}: {}\n", target, error);
                    status = 1;
                    continue;
                }
                fmt::print("{}: {}\n", target, engine::JsonText::Dump(out));
            } else {
                fmt::print("{}: {}\n", file, engine::JsonText::Dump(out));
            }
        }
        return status;
    };
}

// Initialising this constant runs the registration; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool registered = HostCommands::Register(
    {"colors", "The primary, secondary and tertiary colours of pictures, as a wallpaper reports them", Setup});

}  // namespace
}  // namespace host
