// Sanitizer settings of the test program itself, read when the sanitizers start (before main and
// before CTest's environment could matter). The discovered tests get only one environment entry
// through CTest, so these cannot travel that way. Unused in the plain build.
extern "C" {

// intercept_tls_get_addr=0: LeakSanitizer's guess at where a dynamic TLS block begins (for the GL
// driver's thread-locals) reads a malloc header and sometimes takes garbage for the block's start;
// its scan then crashes at exit ("Tracer caught signal 11") depending only on the heap's layout.
// The driver's blocks hold nothing of ours, so they need not be scanned.
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"

// The pellar processes that tests start read their options from the environment they inherit.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool childOptions = [] {
    setenv("ASAN_OPTIONS", "detect_leaks=1:intercept_tls_get_addr=0", 0);
    return true;
}();
}  // namespace
