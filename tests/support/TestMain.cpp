// The main of every test program, and the sanitizer defaults that every test program
// runs with, so that a test behaves the same run from CTest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" {

// The sanitizer runtimes call these before main. The leak suppressions (for Mesa and Qt
// only) are listed, with the reasons, in tests/sanitizer/lsan.supp.
const char* __lsan_default_options() {
    return "suppressions=" VANTOREL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"

int main(int argc, char** argv) {
    // Tests never need a display: Qt draws offscreen unless a test run chooses otherwise
    // (window tests run under xvfb-run with the xcb platform).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Mesa writes compiled shaders to its disk cache on a thread of its own that may still
    // be at work when the program ends, where the leak checker's final stop of all threads
    // can fall over it: tests compile their shaders afresh.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
