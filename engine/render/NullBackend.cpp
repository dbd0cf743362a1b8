/*
 * Stands in for a graphics device: it draws nothing, hands out numbered handles and keeps a record
 * of what was asked of it. Binding calls set the current program, target, layout, texture and
 * scissor, and each draw call copies that state into a Draw through Record. Live handles are
 * tracked per kind, so leftover objects and stray deletes can be counted. Shader sources are
 * scanned for their declarations, which gives callers uniform locations and storage blocks without
 * a compiler.
 */
#include "engine/render/NullBackend.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {
RenderBackend::UniformType TypeOf(const std::string& glslType) {
    using T = RenderBackend::UniformType;
    if (glslType == "float") return T::Float;
    if (glslType == "vec2") return T::Vec2;
    if (glslType == "vec3") return T::Vec3;
    if (glslType == "vec4") return T::Vec4;
    // A bool is listed as Int; types not named here, such as mat3, come out as Other.
    if (glslType == "int" || glslType == "bool") return T::Int;
    if (glslType == "mat4") return T::Mat4;
    if (glslType == "sampler2D") return T::Sampler2D;
    return T::Other;
}

// The source as words, with the punctuation that matters to declarations as words of its own.
std::vector<std::string> Words(const std::string& source) {
    // The text "uniform vec4 _Color;" becomes the words uniform, vec4, _Color and ;. Square
    // brackets are not split off, so "lights[8]" stays one word, which Declarations relies on.
    std::string spaced;
    spaced.reserve(source.size() * 2);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {  // a line comment
            while (i < source.size() && source[i] != '\n') ++i;
            // The inner loop stops on the newline and the outer one steps over it, so this space
            // is what keeps the words before and after the comment apart.
            spaced += ' ';
            continue;
        }
        if (std::strchr(";(){},=", c)) {
            spaced += ' ';
            spaced += c;
            spaced += ' ';
        } else {
            spaced += c;
        }
    }
    std::vector<std::string> words;
    std::istringstream in(spaced);
    for (std::string w; in >> w;) words.push_back(std::move(w));
    return words;
}

// Uniforms ("uniform [precision] type name[N];") and storage blocks ("layout(..., binding = N) ...
// buffer Name {") as a driver would list them.
void Declarations(const std::string& source, std::vector<RenderBackend::UniformInfo>& uniforms,
                  std::vector<RenderBackend::StorageBlockInfo>& blocks) {
    const std::vector<std::string> w = Words(source);
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == "uniform" && i + 2 < w.size()) {
            std::size_t t = i + 1;
            if (w[t] == "highp" || w[t] == "mediump" || w[t] == "lowp") ++t;
            // In "uniform Name {" the brace stands where a variable's name would be; the members
            // of such a block are not listed.
            if (t + 1 >= w.size() || w[t + 1] == "{") continue;  // a uniform block
            std::string name = w[t + 1];
            // Arrays are listed by their first element, as OpenGL does: "lights[8]" becomes
            // "lights[0]".
            if (auto bracket = name.find('['); bracket != std::string::npos) name = name.substr(0, bracket) + "[0]";
            // Both shader stages append to the same list, so a uniform declared in each gets one
            // entry and one location.
            const bool known = std::any_of(uniforms.begin(), uniforms.end(),
                                           [&](const RenderBackend::UniformInfo& u) { return u.name == name; });
            // The location is the position in the list: 0 for the first uniform, 1 for the next.
            if (!known) uniforms.push_back({name, static_cast<int>(uniforms.size()), TypeOf(w[t])});
        } else if (w[i] == "buffer" && i + 2 < w.size() && w[i + 2] == "{") {
            int binding = 0;
            // Walks back from "buffer" to the end of the previous statement looking for the
            // layout's binding. For "layout(std430, binding = 3) buffer Data {" it finds 3;
            // without a binding the block gets 0. The value has to be a number, as std::stoi
            // throws on a word.
            for (std::size_t j = i; j-- > 0 && w[j] != ";" && w[j] != "}";) {
                if (w[j] == "binding" && j + 2 < w.size() && w[j + 1] == "=") binding = std::stoi(w[j + 2]);
            }
            blocks.push_back({w[i + 1], binding});
        }
    }
}
}  // namespace

// Null when there is no current backend or it is of another kind.
NullBackend* NullBackend::Current() { return dynamic_cast<NullBackend*>(GraphicsDevice::CurrentBackend()); }

// Clears only the draws and counts. Live objects, current bindings and the stray delete count
// carry on, so a record can be restarted in the middle of a run.
void NullBackend::ClearRecord() {
    draws.clear();
    counts = Counts{};
}

const std::string& NullBackend::ProgramName(Handle p) const {
    // Gives the reference something lasting to point to when the handle is unknown or its program
    // has been deleted.
    static const std::string none;
    auto it = programs.find(p);
    return it == programs.end() ? none : it->second.name;
}

// Names are looked up now, not when the draw was recorded, so draws of a program deleted since
// then no longer count under its name.
int NullBackend::DrawsWith(const std::string& programName) const {
    return static_cast<int>(
        std::count_if(draws.begin(), draws.end(), [&](const Draw& d) { return ProgramName(d.program) == programName; }));
}

bool NullBackend::QueryCapabilities(Capabilities& caps, std::string&) {
    caps.rendererName = "null";
    caps.driverId = "null\nnull\nnull";
    caps.maxSamples = 8;
    caps.storageBuffers = true;
    caps.programBinaries = false;
    // Recording then allocates nothing for the first 1024 draws, and ClearRecord keeps that
    // capacity.
    draws.reserve(1024);
    return true;
}

std::string NullBackend::TakeErrors(const char*) { return {}; }

RenderBackend::Handle NullBackend::Make(std::set<Handle>& live) {
    // All kinds of object, programs included, draw from this one counter, so a handle given to the
    // wrong kind's delete is not found there and shows up as a stray.
    const Handle handle = nextName++;
    live.insert(handle);
    return handle;
}

void NullBackend::Forget(std::set<Handle>& live, Handle handle) {
    // Deleting handle 0 is allowed and ignored; a second delete of the same handle counts as
    // stray.
    if (handle != 0 && live.erase(handle) == 0) ++strayDeletes;
}

NullBackend::Live NullBackend::LiveObjects() const {
    return {static_cast<int>(buffers.size()), static_cast<int>(layouts.size()), static_cast<int>(textures.size()),
            static_cast<int>(targets.size()), static_cast<int>(programs.size())};
}

std::string NullBackend::Live::ToString() const {
    return std::to_string(buffers) + " buffers, " + std::to_string(vertexLayouts) + " vertex layouts, " +
           std::to_string(textures) + " textures, " + std::to_string(renderTargets) + " render targets, " +
           std::to_string(programs) + " programs";
}

RenderBackend::Handle NullBackend::CreateBuffer() { return Make(buffers); }

void NullBackend::AllocateBuffer(BufferKind, Handle, std::size_t, const void* data, BufferUsage) {
    // Allocating without data is not a write, so Mesh's pair of allocate and update counts once.
    if (data) ++counts.bufferWrites;
}

void NullBackend::UpdateBuffer(BufferKind, Handle, std::size_t, const void*) { ++counts.bufferWrites; }

bool NullBackend::ReadBuffer(Handle, std::span<std::byte>) { return false; }  // nothing is kept
void NullBackend::DeleteBuffer(Handle b) { Forget(buffers, b); }
void NullBackend::BindStorageBuffer(int, Handle) {}

RenderBackend::Handle NullBackend::CreateVertexLayout(Handle, Handle, std::size_t, std::span<const VertexAttribute>) {
    // The new layout also becomes the current one. Mesh::Upload depends on this, since it binds
    // only a layout that already existed.
    layout = Make(layouts);
    return layout;
}

void NullBackend::BindVertexLayout(Handle l) { layout = l; }
void NullBackend::DeleteVertexLayout(Handle l) { Forget(layouts, l); }

RenderBackend::Handle NullBackend::CreateTexture() { return Make(textures); }
void NullBackend::UploadTexture(Handle, int, int, const void*, bool) { ++counts.textureUploads; }
void NullBackend::AllocateTexture(Handle, int, int) {}
void NullBackend::UpdateTexture(Handle, int, int, const void*) { ++counts.textureUploads; }
void NullBackend::SetSampler(Handle, FilterMode, TextureWrapMode, bool) {}

void NullBackend::BindTexture(int unit, Handle texture) {
    // A Draw records just the texture of unit 0; other units are ignored.
    if (unit == 0) unit0 = texture;
}

void NullBackend::DeleteTexture(Handle t) { Forget(textures, t); }

RenderBackend::Handle NullBackend::CreateRenderTarget(const TargetDesc&, std::string&) { return Make(targets); }
void NullBackend::DeleteRenderTarget(Handle t) { Forget(targets, t); }
void NullBackend::BindRenderTarget(Handle t) { target = t; }
void NullBackend::ResolveRenderTarget(Handle, int, int) {}

// The caller's buffer must hold width * height * 4 bytes: 1024 for 16 by 16. The sizes are widened
// before multiplying so that a large image cannot overflow int.
bool NullBackend::ReadPixels(Handle, int width, int height, void* rgba, std::string&) {
    // Nothing was drawn: transparent black.
    std::memset(rgba, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    ++counts.readBacks;
    return true;
}

RenderBackend::Handle NullBackend::LinkProgram(const std::string& name, const std::string& vertex,
                                               const std::string& fragment, bool, std::string&) {
    const Handle handle = nextName++;
    Program& p = programs[handle];
    p.name = name;
    // The vertex source goes first, so its uniforms take the lowest locations and the fragment
    // source adds only new ones.
    Declarations(vertex, p.uniforms, p.blocks);
    Declarations(fragment, p.uniforms, p.blocks);
    for (const UniformInfo& u : p.uniforms) {
        // These two locations are remembered so that SetUniform can recognise the values worth
        // recording by number alone.
        if (u.name == "pellar_ObjectToWorld") p.objectToWorld = u.location;
        if (u.name == "_Color") p.color = u.location;
    }
    ++counts.programsLinked;
    return handle;
}

// In line with programBinaries being false: no binary can be loaded or fetched, and programs come
// only from LinkProgram.
RenderBackend::Handle NullBackend::LoadProgramBinary(std::uint32_t, std::string_view) { return 0; }
bool NullBackend::ProgramBinary(Handle, std::uint32_t&, std::string&) { return false; }

void NullBackend::ProgramUniforms(Handle p, std::vector<UniformInfo>& out) {
    auto it = programs.find(p);
    // Appends to the list without clearing it; an unknown program adds nothing.
    if (it != programs.end()) out.insert(out.end(), it->second.uniforms.begin(), it->second.uniforms.end());
}

void NullBackend::ProgramStorageBlocks(Handle p, std::vector<StorageBlockInfo>& out) {
    auto it = programs.find(p);
    if (it != programs.end()) out.insert(out.end(), it->second.blocks.begin(), it->second.blocks.end());
}

int NullBackend::UniformLocation(Handle p, const char* name) {
    auto it = programs.find(p);
    if (it == programs.end()) return -1;
    for (const UniformInfo& u : it->second.uniforms) {
        if (u.name == name) return u.location;
    }
    return -1;
}

void NullBackend::UseProgram(Handle p) { program = p; }
void NullBackend::DeleteProgram(Handle p) {
    if (p != 0 && programs.erase(p) == 0) ++strayDeletes;
}

// Null when no program is in use or the one in use has been deleted, as DeleteProgram leaves the
// current handle in place.
NullBackend::Program* NullBackend::InUse() {
    auto it = programs.find(program);
    return it == programs.end() ? nullptr : &it->second;
}

void NullBackend::SetUniform(int, float) {}
void NullBackend::SetUniform(int, glm::vec2) {}
void NullBackend::SetUniform(int, glm::vec3) {}
void NullBackend::SetUniform(int location, glm::vec4 v) {
    // The value is kept with the program, not the backend, so it is still there when the program
    // is used again after another.
    if (Program* p = InUse(); p && location == p->color) p->colorValue = v;
}
void NullBackend::SetUniform(int, int) {}
void NullBackend::SetUniform(int, const glm::mat3&) {}
void NullBackend::SetUniform(int location, const glm::mat4& m) {
    if (Program* p = InUse(); p && location == p->objectToWorld) p->objectToWorldValue = m;
}
void NullBackend::SetUniform(int, std::span<const glm::vec4>) {}

void NullBackend::SetViewport(PixelRect) {}

void NullBackend::SetScissor(bool enabled, PixelRect rect) { scissor = enabled ? rect : PixelRect{}; }

void NullBackend::SetRenderState(const RenderState&) {}

void NullBackend::Clear(bool color, bool depth, glm::vec4) {
    // Counts calls, not buffers: clearing colour and depth together is one clear.
    if (color || depth) ++counts.clears;
}

// Values are copied, so later uniform or binding changes do not alter draws already recorded. With
// no program in use, the matrix and colour keep the defaults of Draw.
void NullBackend::Record(Handle drawnLayout, int indexCount) {
    Draw d;
    d.program = program;
    d.target = target;
    d.layout = drawnLayout;
    d.texture0 = unit0;
    d.indexCount = indexCount;
    d.scissor = scissor;
    if (const Program* p = InUse()) {
        d.objectToWorld = p->objectToWorldValue;
        d.color = p->colorValue;
    }
    draws.push_back(d);
}

void NullBackend::DrawIndexed(std::uint32_t, int count) { Record(layout, count); }

// Recorded with layout 0 and 3 indices, whatever layout is bound, as the triangle uses no mesh.
void NullBackend::DrawFullScreenTriangle() { Record(0, 3); }

}  // namespace engine
