/*
 * Holds a buffer's bytes in main memory and copies them to a GL storage buffer only when a draw
 * needs them. SetData replaces the bytes and marks them dirty; PrepareForBinding creates or
 * updates the GL buffer and returns its name. The kept bytes are the master copy, so the buffer
 * can be made again after its device went away. Release ends this for good: later SetData calls
 * are refused and binding yields 0.
 */
#include "engine/render/GraphicsBuffer.h"

#include <GLES3/gl31.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlDebug.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

// The sizes are raised before bytes is sized from them, so 0 elements of 16 bytes become one
// zeroed element of 16. The product is taken in size_t, where two large ints do not overflow.
GraphicsBuffer::GraphicsBuffer(int elementCount, int elementStride)
    : count(std::max(1, elementCount)), stride(std::max(1, elementStride)),
      bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride)) {}

GraphicsBuffer::~GraphicsBuffer() { DestroyGl(); }

void GraphicsBuffer::DestroyGl() {
    // A name from a device that is gone is only forgotten: the present device may have given the
    // same number to another buffer.
    if (glBuffer && GraphicsDevice::IsAlive(glGeneration)) glDeleteBuffers(1, &glBuffer);
    glBuffer = 0;
    glGeneration = 0;
    gpuMemory.Clear();
}

bool GraphicsBuffer::SetData(std::span<const std::byte> data) {
    if (released) {
        Log::Error("GraphicsBuffer::SetData: the buffer was released");
        return false;
    }
    if (data.size() != bytes.size()) {
        Log::Error(fmt::format("GraphicsBuffer::SetData: {} bytes for a buffer of {} x {} bytes", data.size(), count,
                               stride));
        return false;
    }
    if (!data.empty()) std::memcpy(bytes.data(), data.data(), data.size());
    dirty = true;
    return true;
}

void GraphicsBuffer::Release() {
    DestroyGl();
    bytes.clear();
    bytes.shrink_to_fit();
    released = true;
}

unsigned int GraphicsBuffer::PrepareForBinding() {
    if (released) return 0;
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device || !device->SupportsStorageBuffers()) return 0;
    if (glBuffer && !GraphicsDevice::IsAlive(glGeneration)) {
        glBuffer = 0;  // its device went away, and the buffer with it
        gpuMemory.Clear();
        dirty = true;
    }
    if (glBuffer && !dirty) return glBuffer;
    const auto size = static_cast<GLsizeiptr>(bytes.size());
    if (!glBuffer) {
        glGenBuffers(1, &glBuffer);
        glGeneration = device->Generation();
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, glBuffer);
        glBufferData(GL_SHADER_STORAGE_BUFFER, size, bytes.data(), GL_DYNAMIC_DRAW);
        gpuMemory.Set(bytes.size(), glGeneration);
    } else {
        // The byte count is fixed until Release, so the existing storage fits and only its
        // contents are replaced.
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, glBuffer);
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, size, bytes.data());
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    dirty = false;
    const std::string glError = GlDebug::TakeGlErrors("GraphicsBuffer upload");
    if (!glError.empty()) {
        Log::Error(fmt::format("GraphicsBuffer {} x {} bytes: {}", count, stride, glError));
        // After a failed upload the GL buffer is dropped and the data stays dirty, so the next
        // bind starts over.
        DestroyGl();
        dirty = true;
        return 0;
    }
    return glBuffer;
}

bool GraphicsBuffer::ReadBack(std::span<std::byte> out) {
    if (out.size() != bytes.size()) return false;
    // Uploads any pending SetData first, so the copy read back is the latest one.
    const unsigned int name = PrepareForBinding();
    if (!name) return false;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, name);
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(out.size()), GL_MAP_READ_BIT);
    if (mapped) {
        std::memcpy(out.data(), mapped, out.size());
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    return mapped != nullptr;
}

} // namespace engine
