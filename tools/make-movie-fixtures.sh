#!/usr/bin/env bash
# Makes the movie test fixture under tests/util/fixtures/movie/ with Debian's ffmpeg, so
# that the tests read a movie another program wrote. Run from the repository root; the
# output is committed.
set -euo pipefail

out=tests/util/fixtures/movie
mkdir -p "$out"

# 48 x 32, 10 frames a second: half a second of red, then half a second of blue, as H.264
# with libx264's defaults (B-frames, so frames are stored out of display order).
ffmpeg -v error -y -f lavfi -i "color=c=red:s=48x32:r=10:d=0.5" \
    -f lavfi -i "color=c=blue:s=48x32:r=10:d=0.5" \
    -filter_complex "[0:v][1:v]concat=n=2:v=1[v]" -map "[v]" \
    -c:v libx264 -pix_fmt yuv420p -bitexact -f mov "$out/red-then-blue.mov"
