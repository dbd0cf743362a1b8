#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/GpuMemory.h"

namespace engine {

// A structured buffer that shaders read (a GLES 3.1 shader storage buffer): count elements of stride
// bytes each. SetData keeps the bytes; they reach the GPU when the buffer is next bound for a draw, so
// a buffer can be filled with no device (or before one exists) and several updates in a frame upload
// once. A material binds it by name (Material::SetBuffer) to the shader's storage block of that name.
class GraphicsBuffer {
public:
    // count and stride are at least 1 (smaller values are raised to 1).
    GraphicsBuffer(int count, int stride);
    ~GraphicsBuffer();
    GraphicsBuffer(const GraphicsBuffer&) = delete;
    GraphicsBuffer& operator=(const GraphicsBuffer&) = delete;

    int Count() const { return count; }
    int Stride() const { return stride; }
    std::size_t SizeInBytes() const { return bytes.size(); }

    // Copies count x stride bytes from data (refused and logged when bytes is not that long).
    bool SetData(std::span<const std::byte> data);
    template <class T>
    bool SetData(std::span<const T> elements) {
        return SetData(std::as_bytes(elements));
    }
    // Frees the GPU storage and the kept bytes; the buffer is no longer valid and binds as absent.
    void Release();
    bool IsValid() const { return !released; }

    // The GL buffer with the latest data uploaded (draw time only); 0 when released, with no device,
    // or when the device has no storage buffers.
    unsigned int PrepareForBinding();
    // Reads the GPU copy back into out (tests, tools): false when there is none or sizes differ.
    bool ReadBack(std::span<std::byte> out);


private:
    void DestroyGl();

    int count;
    int stride;
    std::vector<std::byte> bytes;
    bool released = false;
    bool dirty = true;
    unsigned int glBuffer = 0;
    std::uint64_t glGeneration = 0;
    GpuMemory::Allocation gpuMemory{GpuMemory::Kind::Buffer};
};

} // namespace engine
