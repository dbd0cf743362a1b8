#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// A backend that draws nothing and records what it was asked: the draws with their program, target,
// texture and object matrix, and how many uploads, clears and read-backs there were. Programs are
// "linked" from their sources' declarations, so materials find their properties as with a real
// driver. Logic and layout tests run on it; a test reads the record to check what a frame drew.
class NullBackend : public RenderBackend {
public:
    // One draw as it was issued.
    struct Draw {
        Handle program = 0;
        Handle target = 0;      // the bound render target (the device's back buffer for the screen)
        Handle layout = 0;      // 0: the full-screen triangle
        Handle texture0 = 0;    // the texture on unit 0
        int indexCount = 0;
        glm::mat4 objectToWorld{1.0f};  // the program's pellar_ObjectToWorld
        glm::vec4 color{0.0f};          // the program's _Color
        PixelRect scissor;              // width 0 when the scissor test is off
    };
    struct Counts {
        int textureUploads = 0;  // pixels given to a texture (uploads and updates)
        int bufferWrites = 0;    // allocations with data and updates of buffers
        int programsLinked = 0;
        int clears = 0;
        int readBacks = 0;
        bool operator==(const Counts&) const = default;
    };

    // The objects made and not yet deleted: what the device would hold.
    struct Live {
        int buffers = 0;
        int vertexLayouts = 0;
        int textures = 0;
        int renderTargets = 0;
        int programs = 0;
        bool operator==(const Live&) const = default;
        std::string ToString() const;
    };

    // The null backend of the current device; nullptr when there is none or it is not this kind.
    static NullBackend* Current();

    const std::vector<Draw>& Draws() const { return draws; }
    const Counts& Totals() const { return counts; }
    // Forgets the draws and counts so far (what a test does before the frame it checks).
    void ClearRecord();
    // Kept across ClearRecord: the objects alive now, and how many deletes named an object that was not
    // (deleted twice, or never made by this backend).
    Live LiveObjects() const;
    int StrayDeletes() const { return strayDeletes; }
    // The name a program was linked with ("" for none).
    const std::string& ProgramName(Handle program) const;
    // Draws with the named program.
    int DrawsWith(const std::string& programName) const;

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
    struct Program {
        std::string name;
        std::vector<UniformInfo> uniforms;
        std::vector<StorageBlockInfo> blocks;
        int objectToWorld = -1;
        int color = -1;
        glm::mat4 objectToWorldValue{1.0f};
        glm::vec4 colorValue{0.0f};
    };
    Program* InUse();
    void Record(Handle layout, int indexCount);
    Handle Make(std::set<Handle>& live);
    void Forget(std::set<Handle>& live, Handle handle);

    Handle nextName = 1;
    std::map<Handle, Program> programs;
    Handle program = 0;
    Handle target = 0;
    Handle layout = 0;
    Handle unit0 = 0;
    PixelRect scissor;
    std::vector<Draw> draws;
    Counts counts;
    std::set<Handle> buffers, layouts, textures, targets;
    int strayDeletes = 0;
};

}  // namespace engine
