// Every test process runs without Mesa's shader disk cache. Its writer thread ends during exit and
// races the leak checker's stop of all threads (a fatal LeakSanitizer error after GL tests), and it
// would write below $HOME. Set before any test creates a GL context; a value given from outside wins.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool disabled = [] {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    return true;
}();

}  // namespace
