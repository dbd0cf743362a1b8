/*
 * Keeps a running count of GPU objects and bytes per kind, for one device generation at a time. An
 * Allocation adds its share in Set, remembers it, and takes the same amount off in Clear.
 * Generation 0 stands for no device and is not counted.
 */
#include "engine/render/GpuMemory.h"

#include <array>

namespace engine {

namespace {
struct Tallies {
    std::uint64_t generation = 0;
    std::array<GpuMemory::Tally, GpuMemory::KIND_COUNT> kinds{};
};
Tallies& S() {
    static Tallies tallies;
    return tallies;
}
std::size_t Index(GpuMemory::Kind kind) { return static_cast<std::size_t>(kind); }
}  // namespace

GpuMemory::Tally GpuMemory::Live(Kind kind) { return S().kinds[Index(kind)]; }

GpuMemory::Tally GpuMemory::Total() {
    Tally total;
    for (const Tally& t : S().kinds) {
        total.objects += t.objects;
        total.bytes += t.bytes;
    }
    return total;
}

void GpuMemory::DeviceGone(std::uint64_t generation) {
    if (S().generation == generation) S() = Tallies{};
}

void GpuMemory::Allocation::Set(std::size_t allocatedBytes, std::uint64_t deviceGeneration) {
    // Takes the old share off first, so resizing from 100 to 300 bytes leaves one object of 300,
    // not two of 400.
    Clear();
    if (deviceGeneration == 0) return;
    Tallies& s = S();
    // The first share under a new device restarts the tallies from zero. Shares of the old device
    // then fail the generation test in Clear and subtract nothing.
    if (s.generation != deviceGeneration) s = Tallies{deviceGeneration, {}};
    Tally& t = s.kinds[Index(kind)];
    ++t.objects;
    t.bytes += allocatedBytes;
    bytes = allocatedBytes;
    generation = deviceGeneration;
}

void GpuMemory::Allocation::Clear() {
    if (generation == 0) return;
    Tallies& s = S();
    if (s.generation == generation) {
        Tally& t = s.kinds[Index(kind)];
        --t.objects;
        t.bytes -= bytes;
    }
    bytes = 0;
    generation = 0;
}

}  // namespace engine
