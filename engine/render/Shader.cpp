/*
 * Turns GLSL sources into linked GL programs and records how to feed them. Shader::Compile takes a
 * program from the cache if it can, otherwise links it and stores the binary, then Introspect asks
 * the linked program for its uniforms and storage blocks. Further passes go through the same path
 * recursively and are owned by the first. Property names are interned in one table shared by the
 * whole process, so an id means the same name in every shader. The GL work needs a live device,
 * and the destructor checks that the same device is still there.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl31.h>
#include <fmt/format.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ProgramCache.h"

namespace engine {

namespace {
// With is_transparent and std::equal_to<> the map can be searched by string_view, so looking up a
// known name builds no std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The two containers mirror each other: names[id] is the text whose entry in ids is id. Entries
// are added to both under the mutex and never removed, so an id stays valid for the life of the
// process.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // stable references for PropertyName
};
// Built on first use, so static initialisers elsewhere can intern names without depending on
// initialisation order.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// GL counts the terminating zero in the length and reports 0 for no log, hence the buffer of at
// least one byte. The trim removes that zero and trailing newlines: "bad\n" has length 5 and comes
// back as "bad".
std::string StageLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns 0 with error filled in on failure; otherwise the caller owns the stage and must delete
// it.
GLuint CompileStage(GLenum type, const std::string& source, const std::string& shaderName, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = fmt::format("Shader '{}': {} shader does not compile:\n{}", shaderName,
                            type == GL_VERTEX_SHADER ? "vertex" : "fragment", StageLog(s));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 with error set if a stage or the link fails, having deleted whatever was created up to
// then.
GLuint LinkProgram(const std::string& shaderName, const ShaderSource& source, bool retrievable, std::string& error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, source.vertex, shaderName, error);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, source.fragment, shaderName, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    // Asked before linking: a driver may keep no binary it was not told would be read back.
    if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached stages are only marked for deletion here and go when the program does, so neither
    // the success nor the failure path below has to delete them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        error = fmt::format("Shader '{}': program does not link:\n{}", shaderName, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The stored program, linked by the driver from its binary; 0 when there is none or the driver refuses it.
GLuint LoadCachedProgram(const ProgramCache& cache, std::uint64_t sourceHash) {
    // A refusal is no error to the caller, which links from the sources instead.
    const std::optional<ProgramCache::Binary> binary = cache.Read(sourceHash);
    if (!binary) return 0;
    GLuint program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A format the driver no longer has is an error of the call, not of a later one.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (ok) return program;
    glDeleteProgram(program);
    // Reported so that the cache knows this entry did not load with the driver.
    cache.Refused(sourceHash);
    return 0;
}

// Every failure here is silent, since the program already works; the cost is only that it must be
// linked again next time.
void StoreProgram(const ProgramCache& cache, std::uint64_t sourceHash, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;  // the driver keeps no binary of this program
    ProgramCache::Binary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    // The driver may write fewer bytes than it announced, so the buffer is cut to what is really
    // there.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    cache.Write(sourceHash, binary);
}
} // namespace

// Ids are handed out from 0 in order of first use. They depend on that order, so they may differ
// between runs and must not be saved.
int Shader::PropertyToID(std::string_view propertyName) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(propertyName);
    if (it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(propertyName);
    n.ids.emplace(std::string(propertyName), id);
    return id;
}

// The reference outlives the lock because a deque does not move its elements when it grows at the
// end. An id never handed out, including -1, gives the empty string.
const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= n.names.size()) return unknown;
    return n.names[static_cast<std::size_t>(id)];
}

// All or nothing: if a later pass fails, returning nullptr destroys the shader with the passes
// already made. Each pass counts separately in stats, so a source with two further passes adds
// three.
std::unique_ptr<Shader> Shader::Compile(const std::string& shaderName, const ShaderSource& source,
                                        std::string& error, const ProgramCache* cache, ProgramStats* stats) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) {
        error = fmt::format("Shader '{}': no graphics device", shaderName);
        return nullptr;
    }
    const std::uint64_t sourceHash = cache ? ProgramCache::SourceHash(source.vertex, source.fragment) : 0;
    GLuint program = cache ? LoadCachedProgram(*cache, sourceHash) : 0;
    if (program) {
        if (stats) ++stats->fromCache;
    } else {
        // An empty or refused cache entry ends up here too. Asking for a retrievable binary only
        // makes sense when there is a cache to store it in.
        program = LinkProgram(shaderName, source, cache != nullptr, error);
        if (!program) return nullptr;
        if (stats) ++stats->linked;
        if (cache) StoreProgram(*cache, sourceHash, program);
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->name = shaderName;
    shader->state = source.state;
    shader->program = program;
    // Remembers which device the program belongs to; the destructor compares against it.
    shader->generation = device->Generation();
    shader->Introspect(source);
    for (std::size_t i = 0; i < source.passes.size(); ++i) {
        auto pass = Compile(fmt::format("{} pass {}", shaderName, i + 1), source.passes[i], error, cache, stats);
        if (!pass) return nullptr;
        shader->extraPasses.push_back(std::move(pass));
    }
    return shader;
}

// Index 1 is extraPasses[0]. With two extra passes 0, 1 and 2 are valid, and 3 or a negative index
// gives nullptr.
Shader* Shader::Pass(int index) {
    if (index == 0) return this;
    if (index < 0 || index > static_cast<int>(extraPasses.size())) return nullptr;
    return extraPasses[static_cast<std::size_t>(index - 1)].get();
}

void Shader::Introspect(const ShaderSource& source) {
    // glUniform1i below writes to the program in use, so it must be bound for the whole loop.
    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    char buffer[256];
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string uniformName(buffer, static_cast<std::size_t>(length));
        const int location = glGetUniformLocation(program, uniformName.c_str());
        if (location < 0) continue;  // a member of a uniform block
        // Arrays are reported as "name[0]".
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        // The prefix is reserved: a uniform carrying it that is not in the table is skipped and
        // never becomes a material property.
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
        switch (type) {
        case GL_FLOAT: u.kind = UniformKind::Float; break;
        case GL_FLOAT_VEC2: u.kind = UniformKind::Vec2; break;
        case GL_FLOAT_VEC3: u.kind = UniformKind::Vec3; break;
        case GL_FLOAT_VEC4: u.kind = UniformKind::Vec4; break;
        case GL_INT:
        case GL_BOOL: u.kind = UniformKind::Int; break;
        case GL_FLOAT_MAT4: u.kind = UniformKind::Mat4; break;
        case GL_SAMPLER_2D:
            u.kind = UniformKind::Texture;
            // Samplers get units 0, 1, 2 and so on in the order GL lists them. The program keeps
            // the assignment, so drawing only has to bind textures to those units.
            u.textureUnit = nextUnit++;
            glUniform1i(location, u.textureUnit);
            break;
        // This continue moves on to the next uniform, not just out of the switch, so no entry is
        // recorded.
        default: continue;  // types no material sets stay at GL's zero
        }
        // Texture transforms default to identity scale and no offset.
        if (uniformName.size() > 3 && uniformName.ends_with("_ST")) u.defaultValue = glm::vec4(1, 1, 0, 0);
        // Runs after the "_ST" rule so that a default given by the source wins over the identity
        // transform.
        for (const auto& [defaultName, value] : source.defaults) {
            if (defaultName == uniformName) u.defaultValue = value;
        }
        materialUniforms.push_back(u);
    }
    GLint blocks = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        GLsizei length = 0;
        glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof(buffer), &length,
                                 buffer);
        // GLES cannot rebind a block from outside: the source gives each its binding.
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &property, 1, nullptr,
                               &binding);
        // The block name is interned like a uniform name, which is how a buffer property of that
        // name finds its binding.
        storageBlocks.push_back({binding, PropertyToID(std::string_view(buffer, static_cast<std::size_t>(length)))});
    }
    glUseProgram(0);
}

Shader::~Shader() {
    // Program names are only valid on the device that made them; on a later one the same number
    // could be another program.
    if (program && GraphicsDevice::IsAlive(generation)) glDeleteProgram(program);
}

} // namespace engine
