// Sanitizer settings of the test program itself, read when the sanitizers start (before main and
// before CTest's environment could matter). The discovered tests get only one environment entry
// through CTest, so these cannot travel that way. Unused in the plain build.
//
// intercept_tls_get_addr=0: this compiler's LeakSanitizer records a bogus dynamic TLS block of a
// library loaded at run time and crashes on it in the exit leak check ("Tracer caught signal 11"),
// how often depending only on which shared libraries the program links. Without the interception it
// does not scan dynamic TLS, where none of our allocations is held. The pellar processes that tests
// start inherit the setting through the environment (set below, unless given from outside).
#include <cstdlib>

#define PELLAR_TEST_ASAN_OPTIONS "detect_leaks=1:intercept_tls_get_addr=0"

extern "C" {

__attribute__((used, visibility("default"))) const char* __asan_default_options() { return PELLAR_TEST_ASAN_OPTIONS; }

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"

namespace {

[[maybe_unused]] const bool childOptions = [] {
    setenv("ASAN_OPTIONS", PELLAR_TEST_ASAN_OPTIONS, 0);
    return true;
}();

}  // namespace
