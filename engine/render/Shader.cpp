/*
 * Turns shader sources into a program on the current device and records what a draw must feed it.
 * Compile takes the program from the cache or links it, then Introspect reads back its uniforms
 * and storage blocks, and each further pass goes through Compile again as a Shader of its own.
 * Property names become process-wide integer ids under one mutex, so shaders and whoever sets
 * values by name meet on the same number. Programs belong to the device generation that made them,
 * which the destructor checks before deleting.
 */
#include "engine/render/Shader.h"

#include <fmt/format.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
// The transparent hash, with std::equal_to<>, lets PropertyToID look up a string_view without
// building a std::string; only a new name costs a copy.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// An id is the index of its name in names, so both containers must grow together under the mutex
// and nothing may be removed.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // stable references for PropertyName
};
PropertyNames& Names() {
    // Built on the first call, so statics in other files can ask for ids during their own
    // initialisation.
    static PropertyNames names;
    return names;
}

// The stored program, made by the backend from its binary; 0 when there is none or the driver refuses it.
unsigned int LoadCachedProgram(RenderBackend& backend, const ProgramCache& cache, std::uint64_t sourceHash) {
    const std::optional<ProgramCache::Binary> binary = cache.Read(sourceHash);
    if (!binary) return 0;
    const unsigned int program = backend.LoadProgramBinary(binary->format, binary->bytes);
    // The 0 returned after this makes Compile link from the sources and store the new binary under
    // the same hash.
    if (!program) cache.Refused(sourceHash);
    return program;
}

void StoreProgram(RenderBackend& backend, const ProgramCache& cache, std::uint64_t sourceHash, unsigned int program) {
    ProgramCache::Binary binary;
    // Without a binary nothing is written, and the linked program is used all the same.
    if (!backend.ProgramBinary(program, binary.format, binary.bytes)) return;
    cache.Write(sourceHash, binary);
}
} // namespace

int Shader::PropertyToID(std::string_view propertyName) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(propertyName);
    if (it != n.ids.end()) return it->second;
    // Taken before the append, so the first name gets 0 and the second 1. Lookup and insertion
    // share one lock, or two threads could give the same name two ids.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(propertyName);
    n.ids.emplace(std::string(propertyName), id);
    return id;
}

// The reference outlives the lock: appending to a deque does not move its elements, and names are
// never erased.
const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= n.names.size()) return unknown;
    return n.names[static_cast<std::size_t>(id)];
}

std::unique_ptr<Shader> Shader::Compile(const std::string& shaderName, const ShaderSource& source,
                                        std::string& error, const ProgramCache* cache, ProgramStats* stats) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) {
        error = fmt::format("Shader '{}': no graphics device", shaderName);
        return nullptr;
    }
    // Covers the two stage texts only, so sources that differ just in state or defaults share one
    // stored program. Each further pass hashes its own texts.
    const std::uint64_t sourceHash = cache ? ProgramCache::SourceHash(source.vertex, source.fragment) : 0;
    RenderBackend& backend = device->Backend();
    unsigned int program = cache ? LoadCachedProgram(backend, *cache, sourceHash) : 0;
    if (program) {
        if (stats) ++stats->fromCache;
    } else {
        // The flag is true just when StoreProgram will ask for the binary afterwards.
        program = backend.LinkProgram(shaderName, source.vertex, source.fragment, cache != nullptr, error);
        if (!program) return nullptr;
        if (stats) ++stats->linked;
        if (cache) StoreProgram(backend, *cache, sourceHash, program);
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->name = shaderName;
    shader->state = source.state;
    shader->program = program;
    shader->generation = device->Generation();
    // Needs program to be set already, since it queries that program.
    shader->Introspect(source);
    // A source with two further passes adds three to stats in all. passes[0] is called "<name>
    // pass 1" and is reached as Pass(1). If one fails, the whole shader is dropped, and its
    // destructors delete the programs made so far.
    for (std::size_t i = 0; i < source.passes.size(); ++i) {
        auto pass = Compile(fmt::format("{} pass {}", shaderName, i + 1), source.passes[i], error, cache, stats);
        if (!pass) return nullptr;
        shader->extraPasses.push_back(std::move(pass));
    }
    return shader;
}

// The pointer is owned by this shader. With two further passes, Pass(2) gives extraPasses[1] and
// Pass(3) gives nullptr.
Shader* Shader::Pass(int index) {
    if (index == 0) return this;
    if (index < 0 || index > static_cast<int>(extraPasses.size())) return nullptr;
    return extraPasses[static_cast<std::size_t>(index - 1)].get();
}

void Shader::Introspect(const ShaderSource& source) {
    RenderBackend& backend = *GraphicsDevice::CurrentBackend();
    // Setting a sampler's unit below acts on the program in use, so this one has to be bound
    // first.
    backend.UseProgram(program);
    std::vector<RenderBackend::UniformInfo> uniforms;
    backend.ProgramUniforms(program, uniforms);
    // Units are handed out in the order the backend reports samplers, starting from 0 in each
    // program.
    int nextUnit = 0;
    for (RenderBackend::UniformInfo& info : uniforms) {
        const int location = info.location;
        if (location < 0) continue;  // a member of a uniform block
        std::string& uniformName = info.name;
        // Arrays are reported as "name[0]".
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        // Names with this prefix never become material uniforms; one that the table lacks is
        // skipped, and a listed one the program does not report keeps location -1.
        if (uniformName.rfind("pellar_", 0) == 0) {
            static const std::pair<const char*, int Builtins::*> table[] = {
                {"pellar_ObjectToWorld", &Builtins::objectToWorld},
                {"pellar_NormalMatrix", &Builtins::normalMatrix},
                {"pellar_MatrixV", &Builtins::matrixV},
                {"pellar_MatrixP", &Builtins::matrixP},
                {"pellar_MatrixVP", &Builtins::matrixVP},
                {"pellar_InvViewProj", &Builtins::invViewProj},
                {"pellar_CameraPos", &Builtins::cameraPos},
                {"pellar_Time", &Builtins::time},
                {"pellar_Ambient", &Builtins::ambient},
                {"pellar_DirLightCount", &Builtins::dirLightCount},
                {"pellar_DirLightDir", &Builtins::dirLightDir},
                {"pellar_DirLightColor", &Builtins::dirLightColor},
                {"pellar_PointLightCount", &Builtins::pointLightCount},
                {"pellar_PointLightPos", &Builtins::pointLightPos},
                {"pellar_PointLightColor", &Builtins::pointLightColor},
            };
            for (const auto& [builtinName, member] : table) {
                if (uniformName == builtinName) builtins.*member = location;
            }
            continue;
        }
        MaterialUniform u;
        u.location = location;
        u.propertyId = PropertyToID(uniformName);
        switch (info.type) {
        case RenderBackend::UniformType::Float: u.kind = UniformKind::Float; break;
        case RenderBackend::UniformType::Vec2: u.kind = UniformKind::Vec2; break;
        case RenderBackend::UniformType::Vec3: u.kind = UniformKind::Vec3; break;
        case RenderBackend::UniformType::Vec4: u.kind = UniformKind::Vec4; break;
        case RenderBackend::UniformType::Int: u.kind = UniformKind::Int; break;
        case RenderBackend::UniformType::Mat4: u.kind = UniformKind::Mat4; break;
        case RenderBackend::UniformType::Sampler2D:
            u.kind = UniformKind::Texture;
            u.textureUnit = nextUnit++;
            // A program keeps its uniform values, so the unit is written once here.
            backend.SetUniform(location, u.textureUnit);
            break;
        case RenderBackend::UniformType::Other: continue;  // types no material sets stay at zero
        }
        // Texture transforms default to identity scale and no offset.
        if (uniformName.size() > 3 && uniformName.ends_with("_ST")) u.defaultValue = glm::vec4(1, 1, 0, 0);
        // Runs after the scale and offset default so that a declared value wins: "_MainTex_ST"
        // declared as (2, 2, 0, 0) ends up with that, not (1, 1, 0, 0). Of two entries with the
        // same name the later one holds.
        for (const auto& [defaultName, value] : source.defaults) {
            if (defaultName == uniformName) u.defaultValue = value;
        }
        materialUniforms.push_back(u);
    }
    std::vector<RenderBackend::StorageBlockInfo> blocks;
    backend.ProgramStorageBlocks(program, blocks);
    for (const RenderBackend::StorageBlockInfo& block : blocks) {
        // Block names share the id numbering of uniforms, so a buffer set under the block's name
        // is found by the same id.
        storageBlocks.push_back({block.binding, PropertyToID(block.name)});
    }
    backend.UseProgram(0);
}

Shader::~Shader() {
    // Once its device is gone, the number may name another program on a newer device, so it must
    // not be deleted there.
    if (program && GraphicsDevice::IsAlive(generation)) GraphicsDevice::CurrentBackend()->DeleteProgram(program);
}

} // namespace engine
