/*
 * Keeps a CPU copy of a storage buffer's contents and mirrors it to the GPU on demand. SetData
 * only changes the copy and marks it dirty; PrepareForBinding creates or refreshes the GL buffer
 * from it, and ReadBack goes through the same path. Because the copy outlives a device, the buffer
 * can be rebuilt on the next one. Release drops both sides for good.
 */
#include "engine/render/GraphicsBuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Relies on count and stride being declared before bytes, so the size uses the raised values: (0,
// 16) gives 1 x 16 = 16 zeroed bytes.
GraphicsBuffer::GraphicsBuffer(int elementCount, int elementStride)
    : count(std::max(1, elementCount)), stride(std::max(1, elementStride)),
      bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride)) {}

GraphicsBuffer::~GraphicsBuffer() { DestroyGl(); }

void GraphicsBuffer::DestroyGl() {
    // A name from a device that is gone is just forgotten, as the same number may belong to
    // another object on the current device.
    if (glBuffer && GraphicsDevice::IsAlive(glGeneration)) GraphicsDevice::CurrentBackend()->DeleteBuffer(glBuffer);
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
    // Several SetData calls between two binds therefore cost one upload.
    if (glBuffer && !dirty) return glBuffer;
    RenderBackend& backend = device->Backend();
    constexpr auto kind = RenderBackend::BufferKind::Storage;
    if (!glBuffer) {
        glBuffer = backend.CreateBuffer();
        glGeneration = device->Generation();
        backend.AllocateBuffer(kind, glBuffer, bytes.size(), bytes.data(), RenderBackend::BufferUsage::Dynamic);
        gpuMemory.Set(bytes.size(), glGeneration);
    } else {
        backend.UpdateBuffer(kind, glBuffer, bytes.size(), bytes.data());
    }
    dirty = false;
    const std::string glError = backend.TakeErrors("GraphicsBuffer upload");
    if (!glError.empty()) {
        Log::Error(fmt::format("GraphicsBuffer {} x {} bytes: {}", count, stride, glError));
        // Dropping the buffer makes the next call start again with a new allocation from the kept
        // bytes.
        DestroyGl();
        dirty = true;
        return 0;
    }
    return glBuffer;
}

bool GraphicsBuffer::ReadBack(std::span<std::byte> out) {
    if (out.size() != bytes.size()) return false;
    // Uploads pending data first, so out reflects the last SetData.
    const unsigned int name = PrepareForBinding();
    if (!name) return false;
    return GraphicsDevice::CurrentBackend()->ReadBuffer(name, out);
}

} // namespace engine
