// The bitmap font of OpenGL overlay text: glyphs rasterised once, unantialiased, from the
// font the application carries (resources/fonts), one display list of glBitmap per
// character code 0..255 (codes taken as Latin-1; codes without a glyph draw nothing).
#pragma once

#include "platform/MacTypes.h"

#include <array>
#include <vector>

struct BitmapGlyph {
    SInt32 width = 0;
    SInt32 height = 0;
    float xorig = 0.0f;   // the glyph origin inside the bitmap, from its left
    float yorig = 0.0f;   // and from its bottom row (the base line)
    float advance = 0.0f; // pen advance in pixels
    // glBitmap rows, bottom row first, each (width + 7) / 8 bytes, leftmost pixel in bit 7.
    std::vector<UInt8> bits;

    // Whether the pixel at x from the left and y from the top is ink.
    bool Ink(SInt32 x, SInt32 yFromTop) const;
};

using BitmapFontGlyphs = std::array<BitmapGlyph, 256>;

// The carried font's glyphs at a pixel size, rasterised on first use and kept; null when
// the font cannot be read or the size is not positive.
const BitmapFontGlyphs* GetBitmapFontGlyphs(SInt16 pixelSize);

// Builds the 256 glyph lists in the current context; returns their base, 0 when no context
// is current, the font cannot be read or no lists are left.
UInt32 BuildFontGL(SInt16 pixelSize);
// Draws a C string at the current raster position, glyph by glyph; nothing for a null
// string or font 0.
void DrawCStringGL(char const* text, UInt32 font);
// Deletes the 256 lists of a font; nothing for 0.
void DeleteFontGL(UInt32 font);
