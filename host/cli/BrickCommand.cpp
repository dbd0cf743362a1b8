// `pellar brick OUT.obj --length L --width W --height H`: the box mesh of one brick of a destructible
// wall, as the wall generator builds it, written as OBJ for the scene scripts that lay out the wall.
#include <memory>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/scenes/brickwall/DWGCreateBrick.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ObjWriter.h"
#include "host/cli/HostCommands.h"

namespace host {
namespace {

struct BrickSize {
    std::string out;
    float length = 0.5f;
    float width = 0.24f;
    float height = 0.22f;
};

std::function<int()> Setup(CLI::App& sub) {
    auto size = std::make_shared<BrickSize>();
    sub.add_option("out", size->out, "OBJ file to write")->required();
    sub.add_option("--length", size->length, "Along x")->check(CLI::PositiveNumber);
    sub.add_option("--width", size->width, "Along y (the wall's depth)")->check(CLI::PositiveNumber);
    sub.add_option("--height", size->height, "Along z")->check(CLI::PositiveNumber);
    return [size] {
        engine::Engine engine;  // scene objects live in an engine
        engine::SceneObject* brick = engine::SceneObject::Create("Brick");
        app::DWGCreateBrick::CreateBrick(brick, size->length, size->width, size->height);
        const std::string text = engine::ObjWriter::ToString(
            *brick->GetComponent<engine::MeshFilter>()->SharedMesh(),
            fmt::format("a brick {} long, {} wide, {} high; made by pellar brick", size->length, size->width,
                        size->height));
        std::string error;
        if (!engine::FileUtil::WriteAtomic(size->out, text, &error)) {
            fmt::print(stderr, "{}: {}\n", size->out, error);
            return 1;
        }
        fmt::print("wrote {}\n", size->out);
        return 0;
    };
}

[[maybe_unused]] const bool registered =
    HostCommands::Register({"brick", "Write the mesh of one wall brick (length x width x height) as OBJ", Setup});

}  // namespace
}  // namespace host
