// Sanitizer settings of the test program itself, read when the sanitizers start (before main and
// before CTest's environment could matter). The discovered tests get only one environment entry
// through CTest, so these cannot travel that way. Unused in the plain build.
extern "C" {

// intercept_tls_get_addr=0: LeakSanitizer's walk of the dynamic TLS it recorded through that hook
// reads a stale block on this glibc once Mesa's libraries have thread-local storage, and the
// tracer then crashes at exit ("Tracer caught signal 11", depending on the heap's layout). Static
// TLS is still scanned.
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"
