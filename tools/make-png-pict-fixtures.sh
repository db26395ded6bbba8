#!/usr/bin/env bash
# Makes the PNG and PICT test fixtures under tests/util/fixtures/ with Debian's netpbm, so
# that the tests read files other programs wrote. The PPM sources are kept beside them as
# the expected pixels. Run from the repository root; the outputs are committed.
set -euo pipefail

out=tests/util/fixtures
mkdir -p "$out/png"

# A 5 x 3 picture of six colours (pnmtopng stores few colours as a palette).
cat > "$out/png/six-colours.ppm" <<'PPM'
P3
5 3
255
255 0 0   0 255 0   0 0 255   255 255 255   0 0 0
10 20 30  255 0 0   0 255 0   0 0 255   128 64 32
0 0 0     10 20 30  128 64 32 255 255 255 255 0 0
PPM
pnmtopng "$out/png/six-colours.ppm" > "$out/png/six-colours-palette.png"
pnmtopng -force -interlace "$out/png/six-colours.ppm" > "$out/png/six-colours-interlaced.png"
