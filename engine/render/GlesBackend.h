#pragma once
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// The backend on a current GLES 3.1 context (Mesa's surfaceless EGL or an SDL window): every GL call
// of the renderer, the UI and the video player is here. Handles are GL names, but for render targets,
// which are an index into the frame buffers each is made of.
class GlesBackend : public RenderBackend {
public:
    // Expects the context current; sets the state every draw assumes (winding, depth test).
    GlesBackend();
    ~GlesBackend() override;
    GlesBackend(const GlesBackend&) = delete;
    GlesBackend& operator=(const GlesBackend&) = delete;

    [[nodiscard]] bool QueryCapabilities(Capabilities& caps, std::string& error) override;
    std::string TakeErrors(const char* call) override;

    Handle CreateBuffer() override;
    void AllocateBuffer(BufferKind kind, Handle buffer, std::size_t bytes, const void* data,
                        BufferUsage usage) override;
    void UpdateBuffer(BufferKind kind, Handle buffer, std::size_t bytes, const void* data) override;
    bool ReadBuffer(Handle buffer, std::span<std::byte> out) override;
    void DeleteBuffer(Handle buffer) override;
    void BindStorageBuffer(int binding, Handle buffer) override;

    Handle CreateVertexLayout(Handle vertexBuffer, Handle indexBuffer, std::size_t stride,
                              std::span<const VertexAttribute> attributes) override;
    void BindVertexLayout(Handle layout) override;
    void DeleteVertexLayout(Handle layout) override;

    Handle CreateTexture() override;
    void UploadTexture(Handle texture, int width, int height, const void* rgba, bool mipmaps) override;
    void AllocateTexture(Handle texture, int width, int height) override;
    void UpdateTexture(Handle texture, int width, int height, const void* rgba) override;
    void SetSampler(Handle texture, FilterMode filter, TextureWrapMode wrap, bool mipmaps) override;
    void BindTexture(int unit, Handle texture) override;
    void DeleteTexture(Handle texture) override;

    Handle CreateRenderTarget(const TargetDesc& desc, std::string& error) override;
    void DeleteRenderTarget(Handle target) override;
    void BindRenderTarget(Handle target) override;
    void ResolveRenderTarget(Handle target, int width, int height) override;
    [[nodiscard]] bool ReadPixels(Handle target, int width, int height, void* rgba, std::string& error) override;

    Handle LinkProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                       bool retrievable, std::string& error) override;
    Handle LoadProgramBinary(std::uint32_t format, std::string_view bytes) override;
    bool ProgramBinary(Handle program, std::uint32_t& format, std::string& bytes) override;
    void ProgramUniforms(Handle program, std::vector<UniformInfo>& out) override;
    void ProgramStorageBlocks(Handle program, std::vector<StorageBlockInfo>& out) override;
    int UniformLocation(Handle program, const char* name) override;
    void UseProgram(Handle program) override;
    void DeleteProgram(Handle program) override;

    void SetUniform(int location, float x) override;
    void SetUniform(int location, glm::vec2 v) override;
    void SetUniform(int location, glm::vec3 v) override;
    void SetUniform(int location, glm::vec4 v) override;
    void SetUniform(int location, int v) override;
    void SetUniform(int location, const glm::mat3& m) override;
    void SetUniform(int location, const glm::mat4& m) override;
    void SetUniform(int location, std::span<const glm::vec4> values) override;

    void SetViewport(PixelRect rect) override;
    void SetScissor(bool enabled, PixelRect rect) override;
    void SetRenderState(const RenderState& state) override;
    void Clear(bool color, bool depth, glm::vec4 clearColor) override;

    void DrawIndexed(std::uint32_t firstIndex, int count) override;
    void DrawFullScreenTriangle() override;

private:
    // A target's frame buffers: the one that holds the sampled colour, and the multisampled one
    // drawing goes to when there are samples.
    struct Target {
        bool used = false;
        unsigned int fbo = 0;
        unsigned int color = 0;  // its own colour buffer (no texture given)
        unsigned int depth = 0;
        unsigned int msaaFbo = 0;
        unsigned int msaaColor = 0;
        unsigned int msaaDepth = 0;
    };
    void ReleaseTarget(Target& t);

    std::vector<Target> targets;  // handle - 1
    unsigned int emptyVao = 0;
};

}  // namespace engine
