// Every test process draws with llvmpipe on the calling thread. Its rasterizer threads (one per core)
// are still winding down while the process exits, and LeakSanitizer's stop of all threads then crashes
// on them (a fatal LeakSanitizer error after most GL tests once the shader disk cache is off). Test
// pictures are small, so one thread costs little. Set before any test creates a GL context; a value
// given from outside wins.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool singleThreaded = [] {
    setenv("LP_NUM_THREADS", "0", 0);
    return true;
}();

}  // namespace
