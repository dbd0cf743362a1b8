#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// What the live graphics device holds for the engine, by kind: the objects and their bytes as
// allocated (textures at 4 bytes a texel with their mip chain, render targets with their depth and
// multisample buffers, vertex, index and storage buffers at their capacity). What start-up and
// memory measurements read, and what tests of freeing compare. Main thread only.
class GpuMemory {
public:
    enum class Kind { Texture, RenderTarget, Buffer };
    static constexpr int KIND_COUNT = 3;
    struct Tally {
        long objects = 0;
        std::size_t bytes = 0;
        bool operator==(const Tally&) const = default;
    };
    static Tally Live(Kind kind);
    // Every kind together.
    static Tally Total();
    // The device of this generation is gone, and with it everything it held.
    static void DeviceGone(std::uint64_t generation);

    // One object's share, set when its storage is made or resized and cleared when it is freed. A
    // share made under a device that is gone is not taken off the next device's tally. A copy of
    // the object that holds it shares nothing on the device, so a copy starts empty.
    class Allocation {
    public:
        explicit Allocation(Kind allocationKind) : kind(allocationKind) {}
        ~Allocation() { Clear(); }
        Allocation(const Allocation& other) : kind(other.kind) {}
        Allocation& operator=(const Allocation&) { return *this; }
        void Set(std::size_t allocatedBytes, std::uint64_t deviceGeneration);
        void Clear();
        std::size_t Bytes() const { return bytes; }

    private:
        Kind kind;
        std::size_t bytes = 0;
        std::uint64_t generation = 0;
    };
};

}  // namespace engine
