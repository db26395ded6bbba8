#!/usr/bin/env bash
# Sets up a fresh machine and checks Vantorel twice over:
# - the sanitizer build (Clang, AddressSanitizer and UndefinedBehaviorSanitizer) runs every
#   test;
# - the Release build, with its tests and benchmarks, compiles (warnings are errors in both),
#   runs every test again (freed memory is reused at once there, which the sanitizers hide)
#   and runs every benchmark program once, for a moment each, so that none can rot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/test}
RELEASE_DIR=${RELEASE_DIR:-build/release-check}
JOBS=${JOBS:-$(nproc)}

# Each test program runs as a few CTest tests, each a share of its cases in one process,
# instead of one process per case: most of a case's time was the start-up.
SHARDS=${SHARDS:-4}

# The sanitizer build uses Clang: it compiles this build in about half GCC's time, and its
# warnings add to GCC's, which the Release build keeps as the compiler users build with.
# The benchmarks are built and run in the Release build only: under the sanitizers their
# figures mean nothing. Line tables only: all that the sanitizers' reports need for file
# and line, at a fraction of full debug information's compile and link time.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DVANTOREL_BENCH=OFF -DVANTOREL_TEST_SHARDS="$SHARDS"
cmake --build "$BUILD_DIR" -j "$JOBS"
cmake -S . -B "$RELEASE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=ON \
    -DVANTOREL_BENCH=ON -DVANTOREL_TEST_SHARDS="$SHARDS"
cmake --build "$RELEASE_DIR" -j "$JOBS"

# One X server for every test: a fixed 24-bit screen without a window manager, so window
# placement is exact; window test programs choose Qt's xcb platform through CTest.
# -noreset: by default the server resets whenever its last client leaves, and a test that
# connects during that reset is dropped ("could not connect to display").
XVFB_SERVER_ARGS="-screen 0 1280x1024x24 -noreset"
# intercept_tls_get_addr=0: LeakSanitizer's exit-time scan of threads' dynamic TLS blocks
# (through its __tls_get_addr hook) now and then reads a block glibc has already released,
# and its tracer dies with signal 11 after a passing test; Mesa's and Qt's threads are the
# ones with such blocks. Our own thread-locals are static TLS and are still scanned.
run_tests() {
    ASAN_OPTIONS=${ASAN_OPTIONS:-intercept_tls_get_addr=0} xvfb-run -a -s "$XVFB_SERVER_ARGS" \
        ctest --test-dir "$1" --output-on-failure -j "$JOBS" --timeout 300
}
run_tests "$BUILD_DIR"
run_tests "$RELEASE_DIR"

# Every benchmark program once, each benchmark for its shortest run: this checks that they
# still start and finish, not how fast they are. Some draw through Qt's X platform, so they
# run on an X server as the tests do.
xvfb-run -a -s "$XVFB_SERVER_ARGS" bash -c '
    set -euo pipefail
    for bench in "$1"/bench/bench_*; do
        echo "smoke run: $(basename "$bench")"
        "$bench" --benchmark_min_time=0.001 > /dev/null
    done' smoke "$RELEASE_DIR"
