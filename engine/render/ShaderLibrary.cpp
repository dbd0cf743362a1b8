/*
 * Keeps the registered shader sources for the whole process and compiles them on demand for each
 * library. Sources sit in one locked table with a version that every registration raises; Find
 * compares it with the version of its compiled entry and rebuilds when they differ. Results are
 * kept even when they are failures or fallbacks, so a broken shader is not compiled again on each
 * lookup. Missing and Blit are shortcuts that Find itself fills in.
 */
#include "engine/render/ShaderLibrary.h"

#include <fmt/format.h>

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>

#include "engine/render/BuiltinShaders.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LogOnce.h"
#include "engine/render/ProgramCache.h"

namespace engine {

namespace {
// Starts out with the built-in shaders. The mutex guards both the map and the version, and
// std::less<> allows lookup by string_view.
struct Sources {
    Sources() {
        for (auto& [name, source] : BuiltinShaders::All()) byName.emplace(name, std::move(source));
    }
    std::mutex mutex;
    std::map<std::string, ShaderSource, std::less<>> byName;
    unsigned int version = 1;
};
Sources& GetSources() {
    static Sources sources;
    return sources;
}
// Relaxed order is enough, since only uniqueness matters and no other data is published with the
// number. Counting starts at 1, so no library begins with serial 0.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

ShaderLibrary::ShaderLibrary() : serial(NextSerial()) {}
ShaderLibrary::~ShaderLibrary() = default;

bool ShaderLibrary::UseProgramCache(const std::string& folder) {
    // Dropped first, so a call that returns false leaves the library without a cache rather than
    // with the previous one.
    programCache.reset();
    const GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    if (!device->SupportsProgramBinaries()) {
        Log::Info(fmt::format("Shader program cache off: the driver ({}) gives no program binaries; every start "
                              "links its shaders",
                              device->RendererName()));
        return false;
    }
    programCache = std::make_unique<ProgramCache>(folder, device->DriverId());
    programCache->Prune();
    return true;
}

// Replaces a source of the same name. The version is shared by all names, so going from 1 to 2
// makes every library rebuild each of its shaders at its next Find, not only this one.
void ShaderLibrary::RegisterSource(const std::string& name, ShaderSource source) {
    Sources& s = GetSources();
    std::lock_guard lock(s.mutex);
    s.byName[name] = std::move(source);
    ++s.version;
}

bool ShaderLibrary::HasSource(std::string_view name) {
    Sources& s = GetSources();
    std::lock_guard lock(s.mutex);
    return s.byName.find(name) != s.byName.end();
}

std::vector<std::string> ShaderLibrary::SourceNames() {
    Sources& s = GetSources();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (const auto& [name, source] : s.byName) names.push_back(name);
    return names;
}

int ShaderLibrary::SourceQueue(std::string_view name) {
    Sources& s = GetSources();
    std::lock_guard lock(s.mutex);
    auto it = s.byName.find(name);
    // An unknown shader is sorted like the missing shader, which FindOrMissing gives in its place.
    if (it == s.byName.end()) it = s.byName.find(std::string_view(BuiltinShaders::MISSING));
    return it != s.byName.end() ? it->second.state.queue : RenderState::QUEUE_GEOMETRY;
}

namespace {
// The cast is needed because std::isalnum is undefined for negative char values, such as bytes of
// UTF-8 text.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads "uniform TYPE _Name" declarations; the engine's own uniforms are not "_"-prefixed.
void AddUniforms(const std::string& text, std::vector<ShaderLibrary::Property>& out) {
    constexpr std::string_view keyword = "uniform";
    for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + keyword.size())) {
        // Rejects a match that is only the tail of a longer identifier.
        if (at > 0 && IsWordChar(text[at - 1])) continue;
        size_t i = at + keyword.size();
        auto word = [&] {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            const size_t begin = i;
            while (i < text.size() && IsWordChar(text[i])) ++i;
            return text.substr(begin, i - begin);
        };
        std::string type = word();
        // In "uniform highp vec4 _Color;" the first word is the precision, so the type is the one
        // after it: vec4, then the name _Color.
        if (type == "lowp" || type == "mediump" || type == "highp") type = word();
        const std::string name = word();
        if (name.size() < 2 || name[0] != '_') continue;
        // A uniform declared in both stages, or in several passes, is listed once, with the type
        // seen first.
        bool known = false;
        for (const auto& p : out) known = known || p.name == name;
        if (!known) out.push_back({name, type});
    }
}
}  // namespace

std::vector<ShaderLibrary::Property> ShaderLibrary::Properties(std::string_view name) {
    Sources& s = GetSources();
    std::lock_guard lock(s.mutex);
    std::vector<Property> properties;
    auto it = s.byName.find(name);
    if (it == s.byName.end()) return properties;
    // Every pass's, and the fallback's: a material may be drawn with any of them.
    auto add = [&properties](const ShaderSource& source, auto& self) -> void {
        AddUniforms(source.vertex, properties);
        AddUniforms(source.fragment, properties);
        // Defaults no source declares are listed as well, as vec4 because that is how default
        // values are stored.
        for (const auto& [property, value] : source.defaults) {
            bool known = false;
            for (const auto& p : properties) known = known || p.name == property;
            if (!known) properties.push_back({property, "vec4"});
        }
        // A lambda cannot name itself, so it is handed itself as self to walk nested passes.
        for (const ShaderSource& pass : source.passes) self(pass, self);
    };
    add(it->second, add);
    // Only one step is followed: the fallback's own fallback is not looked at.
    if (!it->second.fallback.empty() && it->second.fallback != name) {
        if (auto fallback = s.byName.find(it->second.fallback); fallback != s.byName.end()) add(fallback->second, add);
    }
    return properties;
}

unsigned int ShaderLibrary::SourceVersion() {
    Sources& s = GetSources();
    std::lock_guard lock(s.mutex);
    return s.version;
}

// Returns nullptr when the shader is unknown, does not compile, or has no usable fallback. The
// pointer belongs to the library and lasts until its entry is rebuilt.
Shader* ShaderLibrary::Find(std::string_view name) {
    const unsigned int version = SourceVersion();
    auto it = compiled.find(name);
    if (it != compiled.end() && it->second.version == version) {
        return it->second.shader ? it->second.shader.get() : it->second.fallback;
    }
    Entry entry;
    // The version was read before the source is copied. If a registration falls in between, the
    // entry carries the older number and is simply rebuilt at the next call.
    entry.version = version;
    ShaderSource source;
    bool known = false;
    {
        Sources& s = GetSources();
        std::lock_guard lock(s.mutex);
        auto src = s.byName.find(name);
        if (src != s.byName.end()) {
            // Copied so the lock can be released before compiling. The recursive Find for a
            // fallback takes the same mutex, which would deadlock if it were still held.
            source = src->second;
            known = true;
        }
    }
    const GraphicsDevice* device = GraphicsDevice::Current();
    if (!known) {
        LogOnce::Error(fmt::format("shader:{}", name), fmt::format("Shader not found: {}", name));
        entry.failed = true;
    } else if (source.usesStorageBuffers && device && !device->SupportsStorageBuffers()) {
        LogOnce::Warning(fmt::format("shader-fallback:{}", name),
                         fmt::format("Shader '{}' reads structured buffers, which this device does not have; "
                                     "drawing with '{}'",
                                     name, source.fallback.empty() ? BuiltinShaders::MISSING : source.fallback));
        // The fallback is owned by its own entry; this one only points to it. A shader naming
        // itself is skipped, as the recursion would not end.
        if (!source.fallback.empty() && source.fallback != name) entry.fallback = Find(source.fallback);
    } else {
        std::string error;
        entry.shader = Shader::Compile(std::string(name), source, error, programCache.get(), &programStats);
        if (!entry.shader) {
            // The version is part of the key, so a newly registered source that fails is logged
            // again.
            LogOnce::Error(fmt::format("shader-compile:{}:{}", name, version), error);
            entry.failed = true;
        }
    }
    // Taken before the move empties entry; the Shader stays at the same address when its
    // unique_ptr moves.
    Shader* result = entry.shader ? entry.shader.get() : entry.fallback;
    compiled[std::string(name)] = std::move(entry);
    if (std::string_view(BuiltinShaders::MISSING) == name) missing = result;
    if (std::string_view(BuiltinShaders::BLIT) == name) blit = result;
    return result;
}

Shader* ShaderLibrary::Missing() {
    // Called for its side effect: Find sets missing when it is asked for this name.
    if (!missing) Find(BuiltinShaders::MISSING);
    return missing;
}

Shader* ShaderLibrary::Blit() {
    if (!blit) Find(BuiltinShaders::BLIT);
    return blit;
}

// Can still be nullptr, if the missing shader itself cannot be made.
Shader* ShaderLibrary::FindOrMissing(std::string_view name) {
    Shader* s = Find(name);
    return s ? s : Missing();
}

} // namespace engine
