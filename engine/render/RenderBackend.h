#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle in pixels from the bottom-left corner of a target.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Everything the renderer asks of a graphics API, below the resources and the render context: buffers,
// textures, programs, render targets, state, draws and read-back. The device owns one (GLES on a
// headless or window context, or the null backend that draws nothing and records what it was asked).
// Objects are named by handles; 0 is none, and as a render target the window's own frame buffer.
// Calls bind what they work on, so a caller never assumes a binding but the vertex layout it bound
// for the draw that follows. Main thread only.
class RenderBackend {
public:
    using Handle = std::uint32_t;

    struct Capabilities {
        std::string rendererName;
        std::string driverId;  // vendor, renderer and version, one a line
        int maxSamples = 0;
        bool storageBuffers = false;
        bool programBinaries = false;
    };

    enum class BufferKind { Vertex, Index, Storage };
    enum class BufferUsage { Static, Dynamic, Stream };
    struct VertexAttribute {
        int location = 0;
        int components = 0;
        bool normalizedBytes = false;  // unsigned bytes scaled to 0..1, else floats
        std::size_t offset = 0;
    };

    enum class UniformType { Float, Vec2, Vec3, Vec4, Int, Mat4, Sampler2D, Other };
    struct UniformInfo {
        std::string name;  // arrays as "name[0]"
        int location = -1;
        UniformType type = UniformType::Other;
    };
    struct StorageBlockInfo {
        std::string name;
        int binding = 0;
    };

    // depthBits 0, 16 or 24 (24 with stencil). colorTexture 0: the target has a colour buffer of its own.
    struct TargetDesc {
        int width = 0;
        int height = 0;
        Handle colorTexture = 0;
        int depthBits = 24;
        int samples = 1;
    };

    virtual ~RenderBackend() = default;

    // What the device offers; false with why when it is not enough to draw with.
    [[nodiscard]] virtual bool QueryCapabilities(Capabilities& caps, std::string& error) = 0;
    // Reads and clears pending API errors: "" when none, else "<call> failed: <NAMES>".
    virtual std::string TakeErrors(const char* call) = 0;

    // Buffers. Allocate sizes the storage (with data, or undefined when data is null); Update writes
    // from the start of it.
    virtual Handle CreateBuffer() = 0;
    virtual void AllocateBuffer(BufferKind kind, Handle buffer, std::size_t bytes, const void* data,
                                BufferUsage usage) = 0;
    virtual void UpdateBuffer(BufferKind kind, Handle buffer, std::size_t bytes, const void* data) = 0;
    // A storage buffer's contents into out; false when it cannot be read.
    virtual bool ReadBuffer(Handle buffer, std::span<std::byte> out) = 0;
    virtual void DeleteBuffer(Handle buffer) = 0;
    virtual void BindStorageBuffer(int binding, Handle buffer) = 0;

    // A vertex buffer's attributes and an index buffer, drawn together; bound once made.
    virtual Handle CreateVertexLayout(Handle vertexBuffer, Handle indexBuffer, std::size_t stride,
                                      std::span<const VertexAttribute> attributes) = 0;
    // Binds a layout for the draws that follow (0: none).
    virtual void BindVertexLayout(Handle layout) = 0;
    virtual void DeleteVertexLayout(Handle layout) = 0;

    // Textures (RGBA8). Upload replaces the pixels (rows from the bottom) and the size; Allocate gives
    // a render target's texture fixed storage; Update rewrites the pixels of a texture of that size
    // (rows 4-byte aligned). None of them changes what the texture units hold.
    virtual Handle CreateTexture() = 0;
    virtual void UploadTexture(Handle texture, int width, int height, const void* rgba, bool mipmaps) = 0;
    virtual void AllocateTexture(Handle texture, int width, int height) = 0;
    virtual void UpdateTexture(Handle texture, int width, int height, const void* rgba) = 0;
    virtual void SetSampler(Handle texture, FilterMode filter, TextureWrapMode wrap, bool mipmaps) = 0;
    virtual void BindTexture(int unit, Handle texture) = 0;
    virtual void DeleteTexture(Handle texture) = 0;

    // Render targets; 0 with why when the target cannot be made. Creating and resolving keep the
    // target bindings as they were (they happen in the middle of passes).
    virtual Handle CreateRenderTarget(const TargetDesc& desc, std::string& error) = 0;
    virtual void DeleteRenderTarget(Handle target) = 0;
    // Draws go to target (its multisampled buffer when it has one).
    virtual void BindRenderTarget(Handle target) = 0;
    // Copies a multisampled target's samples into its colour texture.
    virtual void ResolveRenderTarget(Handle target, int width, int height) = 0;
    // width x height RGBA8 pixels of target (resolved), rows from the bottom; false with why.
    [[nodiscard]] virtual bool ReadPixels(Handle target, int width, int height, void* rgba, std::string& error) = 0;

    // Programs. Link: 0 with error naming the shader, the stage and the compiler log.
    virtual Handle LinkProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                               bool retrievable, std::string& error) = 0;
    // A program from a stored binary; 0 when the driver refuses it.
    virtual Handle LoadProgramBinary(std::uint32_t format, std::string_view bytes) = 0;
    // The program's binary, for a cache; false when the driver keeps none.
    virtual bool ProgramBinary(Handle program, std::uint32_t& format, std::string& bytes) = 0;
    virtual void ProgramUniforms(Handle program, std::vector<UniformInfo>& out) = 0;
    virtual void ProgramStorageBlocks(Handle program, std::vector<StorageBlockInfo>& out) = 0;
    virtual int UniformLocation(Handle program, const char* name) = 0;
    virtual void UseProgram(Handle program) = 0;
    virtual void DeleteProgram(Handle program) = 0;

    // Uniforms of the program in use.
    virtual void SetUniform(int location, float x) = 0;
    virtual void SetUniform(int location, glm::vec2 v) = 0;
    virtual void SetUniform(int location, glm::vec3 v) = 0;
    virtual void SetUniform(int location, glm::vec4 v) = 0;
    virtual void SetUniform(int location, int v) = 0;
    virtual void SetUniform(int location, const glm::mat3& m) = 0;
    virtual void SetUniform(int location, const glm::mat4& m) = 0;
    virtual void SetUniform(int location, std::span<const glm::vec4> values) = 0;

    // Fixed-function state.
    virtual void SetViewport(PixelRect rect) = 0;
    virtual void SetScissor(bool enabled, PixelRect rect = {}) = 0;
    virtual void SetRenderState(const RenderState& state) = 0;
    // Clears the bound target within the scissor: colour, and depth with stencil.
    virtual void Clear(bool color, bool depth, glm::vec4 clearColor) = 0;

    // Triangles of the bound vertex layout: count indices from firstIndex.
    virtual void DrawIndexed(std::uint32_t firstIndex, int count) = 0;
    // One triangle that covers the viewport, made by the vertex shader with no vertex data.
    virtual void DrawFullScreenTriangle() = 0;
};

}  // namespace engine
