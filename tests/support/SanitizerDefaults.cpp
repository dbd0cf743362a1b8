// Sanitizer settings of the test program itself, read when the sanitizers start (before main and
// before CTest's environment could matter). The discovered tests get only one environment entry
// through CTest, so these cannot travel that way. Unused in the plain build.
extern "C" {

__attribute__((used, visibility("default"))) const char* __asan_default_options() { return "detect_leaks=1"; }

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"
