#!/usr/bin/env bash
# Makes the PNG and PICT test fixtures under tests/util/fixtures/ with Debian's netpbm, so
# that the tests read files other programs wrote. The PPM sources are kept beside them as
# the expected pixels. Run from the repository root; the outputs are committed.
set -euo pipefail

out=tests/util/fixtures
mkdir -p "$out/png" "$out/pict"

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

# PICT files: netpbm writes an 8-bit PackBitsRect with a version -1 header; ImageMagick
# writes a 32-bit DirectBitsRect, or an 8-bit PackBitsRect for a palette image.
python3 - > "$out/pict/twelve.ppm" <<'PY'
w, h = 12, 5
colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0), (10, 20, 30),
           (128, 64, 32)]
print("P3")
print(w, h)
print(255)
for v in range(h):
    row = [colours[(x // 2 + v) % 7] if x < 8 else ((x * 37 + v * 11) % 256, (x * 91) % 256,
                                                    (v * 60) % 256) for x in range(w)]
    print("  ".join("%d %d %d" % c for c in row))
PY
ppmtopict "$out/pict/twelve.ppm" > "$out/pict/twelve-netpbm.pict"
convert "$out/pict/twelve.ppm" PICT:"$out/pict/twelve-direct.pict"
convert "$out/pict/twelve.ppm" -type Palette PICT:"$out/pict/twelve-palette.pict"
