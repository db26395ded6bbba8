#!/usr/bin/env bash
# Sets up a fresh machine, builds Vantorel with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/test}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build "$BUILD_DIR" -j "$JOBS"

# One X server for every test: a fixed 24-bit screen without a window manager, so window
# placement is exact; window test programs choose Qt's xcb platform through CTest.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
