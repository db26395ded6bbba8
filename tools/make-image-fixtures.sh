#!/usr/bin/env bash
# Makes the small image files that the image file tests read, with other programs' tools
# (netpbm, libtiff-tools, ImageMagick, libjpeg-turbo-progs), and their decodes as PPM/PGM
# where the expected pixels come from the tool. Run from the repository root; the files
# are committed, so the tests need none of these tools.
set -euo pipefail
out=tests/util/image/fixtures
mkdir -p "$out"
cd "$out"

# 13 x 7 colour pattern: r = 19x, g = 37y, b = 11(x + y), each mod 256.
{
  printf 'P6\n13 7\n255\n'
  for ((y = 0; y < 7; y++)); do
    for ((x = 0; x < 13; x++)); do
      printf "\\$(printf %03o $(((19 * x) % 256)))\\$(printf %03o $(((37 * y) % 256)))\\$(printf %03o $(((11 * (x + y)) % 256)))"
    done
  done
} > rgb.ppm
# the same at 16 colours (for 4-bit files), grey and black and white
pnmquant 16 rgb.ppm > rgb16.ppm 2>/dev/null
ppmtopgm rgb.ppm > grey.pgm
pgmtopbm -threshold grey.pgm > bw.pbm

# BMP: netpbm (24, 8, 4 and 1 bits, Windows and OS/2 headers), ImageMagick (8-bit runs)
ppmtobmp -bpp 24 rgb.ppm > rgb24.bmp
ppmtobmp -bpp 8 rgb.ppm > pal8.bmp
ppmtobmp -bpp 4 rgb16.ppm > pal4.bmp
ppmtobmp -bpp 1 bw.pbm > bw1.bmp
ppmtobmp -os2 -bpp 24 rgb.ppm > os2rgb24.bmp
convert rgb.ppm -type Palette -compress RLE BMP3:rle8.bmp

# TIFF: netpbm, then libtiff's tiffcp for compression and byte order
pamtotiff -truecolor rgb.ppm > rgb.tif
tiffcp -c none -B rgb.tif rgb-mm.tif
tiffcp -c none -L rgb.tif rgb-ii.tif
tiffcp -c packbits -r 3 -B rgb.tif rgb-packbits.tif
tiffcp -c lzw -L rgb.tif rgb-lzw.tif
pamtotiff grey.pgm > grey.tif
pamtotiff -color rgb16.ppm > pal-raw.tif
tiffcp -c none -B pal-raw.tif pal-mm.tif
tiffcp -c none -L pal-raw.tif pal-ii.tif
pamtotiff -miniswhite bw.pbm > bw-white.tif
rm -f rgb.tif pal-raw.tif

# JPEG: cjpeg (baseline 4:4:4, grey, restarts, 4:2:0, progressive), decoded by djpeg
cjpeg -quality 90 -sample 1x1 rgb.ppm > base.jpg
cjpeg -grayscale grey.pgm > grey.jpg
cjpeg -restart 1 -sample 1x1 rgb.ppm > restart.jpg
cjpeg -sample 2x2 rgb.ppm > s420.jpg
cjpeg -progressive rgb.ppm > progressive.jpg
for f in base restart s420 progressive; do djpeg -ppm "$f.jpg" > "$f.jpg.ppm"; done
djpeg -pnm grey.jpg > grey.jpg.pgm
djpeg -nosmooth -ppm s420.jpg > s420.jpg.nosmooth.ppm

# GIF (plain and interlaced), PICT, PNG and TGA for the importer
pamtogif rgb.ppm > rgb.gif 2>/dev/null
pamtogif -interlace rgb.ppm > interlaced.gif 2>/dev/null
ppmtopict rgb.ppm > netpbm.pict
convert rgb.ppm PICT:magick.pict
pnmtopng rgb.ppm > rgb.png
# Qt's TGA reader takes only files with the TrueVision 2.0 footer: append an empty one
convert rgb.ppm -compress None TGA:rgb.tga
printf '\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0' >> rgb.tga
