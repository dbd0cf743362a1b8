/*
 * Carries out the renderer's requests as OpenGL ES 3.1 calls on the current context, which must
 * stay current from construction to destruction. Buffers, textures, vertex layouts and programs go
 * out under their GL names, with 0 for none or failure. A render target needs several GL objects,
 * so its handle is instead its place in targets plus one. Drawing works on GL's own bound state: a
 * caller binds a target, sets viewport and render state, uses a program, sets its uniforms and
 * binds a layout before DrawIndexed. Creation failures come back as text in error, with whatever
 * was half made deleted.
 */
#include "engine/render/GlesBackend.h"

#include <GLES3/gl31.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

#include "engine/render/GlDebug.h"

namespace engine {

namespace {
GLenum BufferTarget(RenderBackend::BufferKind kind) {
    switch (kind) {
    case RenderBackend::BufferKind::Vertex: return GL_ARRAY_BUFFER;
    case RenderBackend::BufferKind::Index: return GL_ELEMENT_ARRAY_BUFFER;
    case RenderBackend::BufferKind::Storage: return GL_SHADER_STORAGE_BUFFER;
    }
    // Reached only by a value outside the enumeration, since the switch returns for each named
    // kind.
    return GL_ARRAY_BUFFER;
}

GLenum Usage(RenderBackend::BufferUsage usage) {
    switch (usage) {
    case RenderBackend::BufferUsage::Static: return GL_STATIC_DRAW;
    case RenderBackend::BufferUsage::Dynamic: return GL_DYNAMIC_DRAW;
    case RenderBackend::BufferUsage::Stream: return GL_STREAM_DRAW;
    }
    return GL_DYNAMIC_DRAW;
}

// Creating and resolving happen in the middle of passes (a texture sampled while drawing elsewhere):
// they put the framebuffer bindings back as they found them.
class FramebufferBindingGuard {
public:
    // Draw and read bindings are saved apart because they can differ, while binding GL_FRAMEBUFFER
    // inside the guarded scope overwrites both.
    FramebufferBindingGuard() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    ~FramebufferBindingGuard() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    }
    FramebufferBindingGuard(const FramebufferBindingGuard&) = delete;
    FramebufferBindingGuard& operator=(const FramebufferBindingGuard&) = delete;

private:
    GLint draw = 0;
    GLint read = 0;
};

// Texture work binds the texture it works on; this puts the active unit's texture back, so that making a
// texture while a material binds its units leaves the units already bound as they were.
class TextureBindingGuard {
public:
    // Covers only the unit that is active now, so the guarded scope must not switch units: the
    // destructor would put this texture on the other one.
    TextureBindingGuard() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound); }
    ~TextureBindingGuard() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound)); }
    TextureBindingGuard(const TextureBindingGuard&) = delete;
    TextureBindingGuard& operator=(const TextureBindingGuard&) = delete;

private:
    GLint bound = 0;
};

// The length GL reports for a log counts its closing null, which would otherwise end up inside the
// error message; trailing newlines go as well.
std::string TrimLog(std::string log) {
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string StageLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so that a driver reporting a length of 0 still gets a valid string,
    // which TrimLog then reduces to an empty one.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return TrimLog(std::move(log));
}

// Returns a shader object the caller must delete, or 0 with the driver's log in error and nothing
// left to delete.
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
} // namespace

GlesBackend::GlesBackend() {
    // OpenGL ES can draw without any vertex attributes; DrawFullScreenTriangle binds this array so
    // that no mesh's layout takes part.
    glGenVertexArrays(1, &emptyVao);
    glFrontFace(GL_CW);  // left-handed world: front faces wind clockwise on screen
    // With less-or-equal a fragment at exactly the cleared depth of 1.0 still passes, and so does
    // a second pass over the same geometry; GL's default of less would reject both.
    glDepthFunc(GL_LEQUAL);
}

// Only the render targets and the empty vertex array are released here; buffers, textures and
// programs are deleted through their own Delete calls.
GlesBackend::~GlesBackend() {
    // Called while the context is still current; it takes whatever is left with it.
    for (Target& t : targets) ReleaseTarget(t);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

// Must succeed before the rest is used. On false, caps may already be partly filled and error says
// why.
bool GlesBackend::QueryCapabilities(Capabilities& caps, std::string& error) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Both numbers start at 0, so a context too old to know these queries is refused as well; 3.0
    // fails, 3.1 and 3.2 pass.
    if (!version || major < 3 || (major == 3 && minor < 1)) {
        error = fmt::format("OpenGL ES 3.1 or later is required; the context is {}",
                            version ? version : "unknown (glGetString(GL_VERSION) returned nothing)");
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    caps.rendererName = fmt::format("{} / {}", version, renderer ? renderer : "?");
    glGetIntegerv(GL_MAX_SAMPLES, &caps.maxSamples);
    // GLES 3.1 lets a device offer no storage blocks to fragment shaders (many phones' GPUs do not).
    GLint fragmentBlocks = 0;
    glGetIntegerv(GL_MAX_FRAGMENT_SHADER_STORAGE_BLOCKS, &fragmentBlocks);
    caps.storageBuffers = fragmentBlocks > 0;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    // Vendor, renderer and version together, one per line, so the text differs as soon as one of
    // them does. Program binaries belong to the driver that made them and may be refused by
    // another.
    caps.driverId = fmt::format("{}\n{}\n{}", vendor ? vendor : "?", renderer ? renderer : "?", version);
    // Mesa offers none when its own shader disk cache is off.
    GLint binaryFormats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
    caps.programBinaries = binaryFormats > 0;
    const std::string glError = TakeErrors("context query");
    if (!glError.empty()) {
        error = glError;
        return false;
    }
    return true;
}

std::string GlesBackend::TakeErrors(const char* call) { return GlDebug::TakeGlErrors(call); }

// Only reserves a name: the buffer has no storage until AllocateBuffer gives it some, and
// UpdateBuffer needs that storage.
RenderBackend::Handle GlesBackend::CreateBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
}

// Gives the buffer new storage of this size, dropping what it held; null data leaves the contents
// undefined. The index binding is part of the bound vertex array, so an index buffer passed here
// also becomes the index buffer of whichever layout is bound at the time.
void GlesBackend::AllocateBuffer(BufferKind kind, Handle buffer, std::size_t bytes, const void* data,
                                 BufferUsage usage) {
    const GLenum target = BufferTarget(kind);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, Usage(usage));
    if (kind == BufferKind::Storage) glBindBuffer(target, 0);
}

// Overwrites the start of existing storage without resizing it: bytes may not exceed what
// AllocateBuffer last set, or GL raises an error and changes nothing.
void GlesBackend::UpdateBuffer(BufferKind kind, Handle buffer, std::size_t bytes, const void* data) {
    const GLenum target = BufferTarget(kind);
    glBindBuffer(target, buffer);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    if (kind == BufferKind::Storage) glBindBuffer(target, 0);
}

// Copies the first out.size() bytes back to the CPU. The buffer must be at least that large; when
// mapping fails, as it does for an empty span, the result is false and out is untouched.
bool GlesBackend::ReadBuffer(Handle buffer, std::span<std::byte> out) {
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer);
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(out.size()), GL_MAP_READ_BIT);
    if (mapped) {
        std::memcpy(out.data(), mapped, out.size());
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    return mapped != nullptr;
}

void GlesBackend::DeleteBuffer(Handle buffer) {
    if (buffer) glDeleteBuffers(1, &buffer);
}

void GlesBackend::BindStorageBuffer(int binding, Handle buffer) {
    // Attaches the buffer to the numbered slot that a shader's storage block names as its binding;
    // handle 0 empties the slot.
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(binding), buffer);
}

// Records in one vertex array how interleaved vertices are read, so a draw later needs only
// BindVertexLayout. The new layout is still bound on return.
RenderBackend::Handle GlesBackend::CreateVertexLayout(Handle vertexBuffer, Handle indexBuffer, std::size_t stride,
                                                      std::span<const VertexAttribute> attributes) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array remembers this index buffer directly, but remembers the vertex buffer only
    // through the glVertexAttribPointer calls below, so both must be bound before the loop.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (const VertexAttribute& a : attributes) {
        const auto location = static_cast<GLuint>(a.location);
        glEnableVertexAttribArray(location);
        // Normalized bytes reach the shader as 0 to 1, so 255 becomes 1.0; other attributes are
        // read as floats. The offset counts bytes from the start of a vertex and travels as a
        // pointer because GL's signature asks for one.
        glVertexAttribPointer(location, a.components, a.normalizedBytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                              a.normalizedBytes ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
    }
    return vao;
}

void GlesBackend::BindVertexLayout(Handle layout) { glBindVertexArray(layout); }

void GlesBackend::DeleteVertexLayout(Handle layout) {
    if (layout) glDeleteVertexArrays(1, &layout);
}

RenderBackend::Handle GlesBackend::CreateTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

// Replaces level 0 whole, so the same texture may be uploaded again at another size. The smaller
// levels are derived from the new pixels only when mipmaps is set.
void GlesBackend::UploadTexture(Handle texture, int width, int height, const void* rgba, bool mipmaps) {
    TextureBindingGuard keepBinding;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// Storage made this way is immutable and has a single level: the pixels can change through
// UpdateTexture, but another size needs a new texture.
void GlesBackend::AllocateTexture(Handle texture, int width, int height) {
    TextureBindingGuard keepBinding;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
}

void GlesBackend::UpdateTexture(Handle texture, int width, int height, const void* rgba) {
    TextureBindingGuard keepBinding;
    glBindTexture(GL_TEXTURE_2D, texture);
    // A row of RGBA bytes is a multiple of four whatever the width (3 pixels take 12 bytes), so
    // this alignment adds no padding. It is set each time because UploadTexture leaves it at 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Filter and wrap are stored in the texture itself, so one call lasts until the next. Pass mipmaps
// only for a texture that has its smaller levels: a mipmap filter on an uploaded texture without
// them makes it incomplete, and it samples as black.
void GlesBackend::SetSampler(Handle texture, FilterMode filter, TextureWrapMode wrap, bool mipmaps) {
    TextureBindingGuard keepBinding;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (filter) {
    case FilterMode::Point:
        minFilter = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
        break;
    // Bilinear takes the nearest mipmap level and Trilinear blends the two nearest; without
    // mipmaps the two are the same. Magnifying reads level 0 alone, so magFilter has no mipmap
    // variants.
    case FilterMode::Bilinear: minFilter = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
    case FilterMode::Trilinear: minFilter = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    GLint glWrap = GL_REPEAT;
    if (wrap == TextureWrapMode::Clamp) glWrap = GL_CLAMP_TO_EDGE;
    if (wrap == TextureWrapMode::Mirror) glWrap = GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
}

// The unit stays active afterwards, and the texture functions above do their work on it and then
// restore its texture.
void GlesBackend::BindTexture(int unit, Handle texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlesBackend::DeleteTexture(Handle texture) {
    if (texture) glDeleteTextures(1, &texture);
}

// A colour texture supplied by the caller is not deleted, since t.color is set only for a
// renderbuffer made here. Resetting the entry marks its slot free and makes a second release do
// nothing.
void GlesBackend::ReleaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.msaaFbo) glDeleteFramebuffers(1, &t.msaaFbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.msaaColor) glDeleteRenderbuffers(1, &t.msaaColor);
    if (t.msaaDepth) glDeleteRenderbuffers(1, &t.msaaDepth);
    t = Target{};
}

// Builds a single-sample framebuffer that can be sampled or read and, for more than one sample, a
// second multisampled one that is drawn into. Returns 0 with error set if either is incomplete or
// GL reports an error.
RenderBackend::Handle GlesBackend::CreateRenderTarget(const TargetDesc& desc, std::string& error) {
    FramebufferBindingGuard keepBindings;
    TakeErrors("before render target creation");  // earlier work's errors are not this one's
    Target t;
    t.used = true;
    // 16 bits gives plain depth; other positive values give 24-bit depth with 8 bits of stencil.
    // The attachment point has to match the format, or the stencil part would stay unattached.
    const GLenum depthFormat = desc.depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
    const GLenum depthAttachment = desc.depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // The texture must already have storage of the target's size. Without one, a renderbuffer
    // takes the colour, which ReadPixels can read but no shader can sample.
    if (desc.colorTexture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, desc.colorTexture, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    // With multisampling the depth buffer goes on the framebuffer that is drawn into, further
    // down; this one then only receives resolved colour and needs none.
    if (desc.depthBits > 0 && desc.samples <= 1) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, t.depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The multisampled half is tried only after the first is complete, and its status replaces the
    // first, so the single test below covers both.
    if (status == GL_FRAMEBUFFER_COMPLETE && desc.samples > 1) {
        glGenFramebuffers(1, &t.msaaFbo);
        glGenRenderbuffers(1, &t.msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, GL_RGBA8, desc.width, desc.height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaaColor);
        if (desc.depthBits > 0) {
            glGenRenderbuffers(1, &t.msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, depthFormat, desc.width, desc.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, t.msaaDepth);
        }
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Taken in either case: an error left pending would fail the next, sound creation.
    const std::string glError = TakeErrors("render target creation");
    if (status != GL_FRAMEBUFFER_COMPLETE || !glError.empty()) {
        error = glError.empty() ? fmt::format("glCheckFramebufferStatus failed: 0x{:04X}", status) : glError;
        ReleaseTarget(t);  // no half-made target to draw into
        return 0;
    }
    // Freed slots are filled first and entries never move to another index, so live handles stay
    // valid. If handles 1 to 3 exist and 2 is deleted, the next target takes index 1 and is handle
    // 2 again; owners must therefore drop a handle once they delete it.
    auto slot = std::find_if(targets.begin(), targets.end(), [](const Target& e) { return !e.used; });
    if (slot == targets.end()) slot = targets.insert(targets.end(), Target{});
    *slot = t;
    return static_cast<Handle>(slot - targets.begin()) + 1;
}

void GlesBackend::DeleteRenderTarget(Handle target) {
    if (target == 0 || target > targets.size()) return;
    ReleaseTarget(targets[target - 1]);
}

// 0 stands for the window's framebuffer, and a handle past the end of the table is treated the
// same way.
void GlesBackend::BindRenderTarget(Handle target) {
    if (target == 0 || target > targets.size()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const Target& t = targets[target - 1];
    // Drawing goes to the multisampled framebuffer where there is one, so its picture reaches the
    // texture only after ResolveRenderTarget.
    glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFbo ? t.msaaFbo : t.fbo);
}

// Call it after drawing and before the target is sampled or read. Targets without multisampling
// return at once, as their drawing is already in place.
void GlesBackend::ResolveRenderTarget(Handle target, int width, int height) {
    if (target == 0 || target > targets.size()) return;
    const Target& t = targets[target - 1];
    if (!t.msaaFbo) return;
    FramebufferBindingGuard keepBindings;
    GLint scissor = GL_FALSE;
    glGetIntegerv(GL_SCISSOR_TEST, &scissor);
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by the scissor
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
    // Blitting from many samples to one averages them. GL requires source and destination
    // rectangles of the same size for that, and only colour is carried over, not depth.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Fills rgba, which must hold width * height * 4 bytes, with tightly packed rows starting at the
// bottom. The read binding stays on the framebuffer that was read.
bool GlesBackend::ReadPixels(Handle target, int width, int height, void* rgba, std::string& error) {
    const bool window = target == 0 || target > targets.size();
    // The single-sample framebuffer is read because glReadPixels refuses multisampled ones, so a
    // multisampled target must have been resolved first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window ? 0 : targets[target - 1].fbo);
    if (window) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    error = TakeErrors("glReadPixels");
    return error.empty();
}

// Returns a program the caller owns, or 0 with error naming the shader and the stage that failed.
RenderBackend::Handle GlesBackend::LinkProgram(const std::string& shaderName, const std::string& vertex,
                                               const std::string& fragment, bool retrievable, std::string& error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, shaderName, error);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, shaderName, error);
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
    // Attached shaders are only marked for deletion here and disappear together with the program,
    // so neither outcome of the link leaves them behind.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = fmt::format("Shader '{}': program does not link:\n{}", shaderName, TrimLog(std::move(log)));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Returns 0 when the driver refuses the binary, for instance after a driver update; that is an
// ordinary outcome, so no error text is produced and the caller can link from source.
RenderBackend::Handle GlesBackend::LoadProgramBinary(std::uint32_t format, std::string_view bytes) {
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, bytes.data(), static_cast<GLsizei>(bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A format the driver no longer has is an error of the call, not of a later one.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (ok) return program;
    glDeleteProgram(program);
    return 0;
}

// On success format and bytes are what LoadProgramBinary needs. On false format is unchanged, but
// bytes may already have been resized.
bool GlesBackend::ProgramBinary(Handle program, std::uint32_t& format, std::string& bytes) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return false;  // the driver keeps no binary of this program
    bytes.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum binaryFormat = 0;
    glGetProgramBinary(program, length, &written, &binaryFormat, bytes.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return false;
    // The driver may write less than it announced, so the unused tail is cut off.
    bytes.resize(static_cast<std::size_t>(written));
    format = binaryFormat;
    return true;
}

// Appends to out without clearing it. An array is one entry, named with a trailing [0] and located
// at its first element; members of uniform blocks have location -1.
void GlesBackend::ProgramUniforms(Handle program, std::vector<UniformInfo>& out) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    char buffer[256];
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        UniformInfo u;
        u.name.assign(buffer, static_cast<std::size_t>(length));
        u.location = glGetUniformLocation(program, u.name.c_str());
        switch (type) {
        case GL_FLOAT: u.type = UniformType::Float; break;
        case GL_FLOAT_VEC2: u.type = UniformType::Vec2; break;
        case GL_FLOAT_VEC3: u.type = UniformType::Vec3; break;
        case GL_FLOAT_VEC4: u.type = UniformType::Vec4; break;
        case GL_INT:
        // A bool uniform is set through glUniform1i just like an int, so the two share a kind.
        case GL_BOOL: u.type = UniformType::Int; break;
        case GL_FLOAT_MAT4: u.type = UniformType::Mat4; break;
        case GL_SAMPLER_2D: u.type = UniformType::Sampler2D; break;
        // Types without a kind of their own, mat3 among them, are still listed, so the caller sees
        // that the uniform exists.
        default: u.type = UniformType::Other; break;
        }
        out.push_back(std::move(u));
    }
}

// Appends each storage block with the binding number its shader source declares, the number to
// pass to BindStorageBuffer.
void GlesBackend::ProgramStorageBlocks(Handle program, std::vector<StorageBlockInfo>& out) {
    GLint blocks = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    char buffer[256];
    for (GLint i = 0; i < blocks; ++i) {
        GLsizei length = 0;
        glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof(buffer), &length,
                                 buffer);
        // GLES cannot rebind a block from outside: the source gives each its binding.
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &property, 1, nullptr,
                               &binding);
        out.push_back({std::string(buffer, static_cast<std::size_t>(length)), binding});
    }
}

// Gives -1 for a name the program does not use, including one the driver optimised away; the
// SetUniform calls silently ignore that location.
int GlesBackend::UniformLocation(Handle program, const char* uniformName) {
    return glGetUniformLocation(program, uniformName);
}

void GlesBackend::UseProgram(Handle program) { glUseProgram(program); }

void GlesBackend::DeleteProgram(Handle program) {
    if (program) glDeleteProgram(program);
}

// These setters write to the program last passed to UseProgram, which keeps the values until they
// are set again or it is relinked.
void GlesBackend::SetUniform(int location, float x) { glUniform1f(location, x); }
void GlesBackend::SetUniform(int location, glm::vec2 v) { glUniform2f(location, v.x, v.y); }
void GlesBackend::SetUniform(int location, glm::vec3 v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
void GlesBackend::SetUniform(int location, glm::vec4 v) { glUniform4fv(location, 1, glm::value_ptr(v)); }
void GlesBackend::SetUniform(int location, int v) { glUniform1i(location, v); }
void GlesBackend::SetUniform(int location, const glm::mat3& m) {
    // glm stores matrices column by column, as GL expects, so no transpose is asked for.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void GlesBackend::SetUniform(int location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
// Fills consecutive elements of a vec4 array starting at location. The span must not be empty,
// because its first element is read to get the address.
void GlesBackend::SetUniform(int location, std::span<const glm::vec4> values) {
    glUniform4fv(location, static_cast<GLsizei>(values.size()), glm::value_ptr(values[0]));
}

void GlesBackend::SetViewport(PixelRect rect) { glViewport(rect.x, rect.y, rect.width, rect.height); }

// rect is ignored when the test is turned off. While on, it limits clears as well as draws.
void GlesBackend::SetScissor(bool enabled, PixelRect rect) {
    if (!enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
}

// Sets depth, culling and blending in full on each call, so nothing carries over from the previous
// material.
void GlesBackend::SetRenderState(const RenderState& s) {
    if (s.zTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // GL writes depth only while the depth test is enabled, so zWrite has no effect when zTest is
    // off.
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    switch (s.cull) {
    case CullMode::Back:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    case CullMode::Front:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    case CullMode::Off: glDisable(GL_CULL_FACE); break;
    }
    switch (s.blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha is blended with its own factors so that it adds up as coverage: 0.5 over an opaque
        // 1.0 gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75 and
        // leave the target partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // The destination keeps its full weight, so this can only brighten, and additive draws
        // give the same sum in whatever order they come, until a channel saturates.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        // The source colour has already been multiplied by its alpha, so it is added as it is;
        // GL_SRC_ALPHA would darken it a second time.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// Clears the bound target within the scissor rectangle if that test is on; the viewport does not
// limit it. With both flags false nothing happens.
void GlesBackend::Clear(bool color, bool depth, glm::vec4 c) {
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.x, c.y, c.z, c.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the write masks, so a material that turned depth writes off would
        // otherwise leave the old depth in place. The mask stays on until the next SetRenderState.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// firstIndex and count are in indices, not triangles or bytes: starting at index 6 means byte
// offset 24. Indices are 32-bit and come from the bound layout's index buffer.
void GlesBackend::DrawIndexed(std::uint32_t firstIndex, int count) {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)));
}

// The vertex shader has to produce the three positions itself, as no attributes are supplied. No
// layout is bound afterwards, so the next mesh must bind its own.
void GlesBackend::DrawFullScreenTriangle() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace engine
