#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class ProgramCache;

// Shaders by name. The sources are process-wide (the built-ins plus any that content registers); each
// library compiles them for its device on first request.
class ShaderLibrary {
public:
    // A property a material can set: a uniform of the source named "_..." (or a default it declares).
    struct Property {
        std::string name;
        std::string type;  // the GLSL type: float, vec4, sampler2D, ...
    };

    // Adds or replaces a source; a library compiles it again on the next request.
    static void RegisterSource(const std::string& name, ShaderSource source);
    static bool HasSource(std::string_view name);
    static std::vector<std::string> SourceNames();
    // The queue of the registered source, without compiling; a name without a source gives the
    // placeholder's, as drawing it would.
    static int SourceQueue(std::string_view name);
    // The material properties the named source declares (its passes' and its fallback's too), in the
    // order they appear; empty when no source has the name.
    static std::vector<Property> Properties(std::string_view name);

    ShaderLibrary();
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // The compiled shader, or nullptr when the name is unknown or its source does not compile (both
    // logged once per name: "Shader not found: <name>", or the compile error with the compiler log).
    // A shader that reads structured buffers gives its fallback on a device without them (said once).
    Shader* Find(std::string_view name);
    // Like Find, but falls back to the magenta placeholder.
    Shader* FindOrMissing(std::string_view name);
    Shader* Missing();
    Shader* Blit();
    // Keeps linked programs in folder (of the data folder) for the next start, for the current device's
    // driver. False, saying why once, when the driver cannot give its programs back (the library then
    // links every program from its sources, as without a cache).
    bool UseProgramCache(const std::string& folder);
    bool HasProgramCache() const { return programCache != nullptr; }
    // How the programs compiled so far were made.
    const Shader::ProgramStats& ProgramStats() const { return programStats; }

    // Incremented whenever a source is registered, so cached lookups know to look again.
    static unsigned int SourceVersion();
    // Never the same for two libraries of one process (unlike an address, which a later library may
    // reuse): what a cache of this library's shaders is keyed by.
    std::uint64_t Serial() const { return serial; }

private:
    struct Entry {
        std::unique_ptr<Shader> shader;
        Shader* fallback = nullptr;  // drawn instead when the device cannot run the shader
        unsigned int version = 0;
        bool failed = false;
    };
    const std::uint64_t serial;
    std::map<std::string, Entry, std::less<>> compiled;
    Shader* missing = nullptr;
    Shader* blit = nullptr;
    std::unique_ptr<ProgramCache> programCache;
    Shader::ProgramStats programStats;
};

} // namespace engine
