#!/usr/bin/env bash
# Sets up a fresh machine, builds Vantorel (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/release}
# Only what running needs: the program and what it carries (its item library, sample
# layouts and textures), not the tests and benchmarks.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

# The program stands in app/ beside its resources, item library and sample layouts. A layout
# file given here is opened; without one, the demo layout whose trains run.
if [ $# -eq 0 ]; then
    set -- "$BUILD_DIR/app/Samples/Demo Layout.vnl"
fi
exec "$BUILD_DIR/app/vantorel" "$@"
