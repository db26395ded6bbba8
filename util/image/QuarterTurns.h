// Exact quarter turns and mirrors of offscreen images (16 or 32 bits): every pixel moves
// whole to exactly one place. 90 degrees turns clockwise on the screen; a turn by 90 or
// 270 exchanges width and height. Pixels that would be read or written outside an image
// are skipped.
#pragma once

#include "platform/quickdraw/QDTypes.h"

// Copies each pixel of the rectangle of src into dst at its mirrored place: 'H'/'h' left
// to right (column right - column - 1), 'V'/'v' top to bottom (row bottom - row - 1), any
// other character in place. depth 0 takes the source's. paramErr for a missing image or
// rectangle, kImageDepthTooLowErr below 16 bits, else 0.
OSErr ReversImage(GWorldPtr src, GWorldPtr dst, Rect* rect, char direction, SInt16 depth);
// The same for a turn: 90 puts (column, row) at (bottom - row - 1, column), 180 at
// (right - column - 1, bottom - row - 1), 270 at (row, right - column - 1); other angles
// copy in place. kNoImageErr for a missing image or rectangle.
OSErr RotateImage(GWorldPtr src, GWorldPtr dst, Rect* rect, SInt16 angle, SInt16 depth);

// Mirrors the rectangle of the image in place (1 horizontally, 2 vertically, other: a
// plain copy back) through two temporary images; 0 for a null image, paramErr for an empty
// or inverted rectangle or one larger than an image can be, kImageMemoryErr without the
// temporaries.
OSErr ReversGWorld(GWorldPtr image, Rect rect, SInt16 direction);
// Mirrors the whole image in place (1 horizontally, any other vertically); rect gives the
// temporary's size (the image's bounds). kImageMemoryErr for a null image, paramErr for a
// rect that no image can have, 0 without the temporary.
OSErr ReversGWorldRect(GWorldPtr image, Rect rect, SInt16 direction);
// Turns the source (or its rectangle) into the destination: directly when the sizes fit
// the turn and the depths agree, otherwise through temporaries and a scaled copy onto the
// destination's bounds (fitted into the source's bounds with fit 1 for 90 and 270), whose
// rectangle goes to outRect when given. 0 for a null image; paramErr for depths other than
// 16 and 32 and, off the direct path, for a source rectangle that no image can have;
// kImageMemoryErr without the temporaries.
OSErr RotateGWorld(GWorldPtr src, GWorldPtr dst, Rect srcRect, Rect* outRect, SInt16 angle,
                   UInt8 fit);
// Turns a rectangle of the image in place, working at 16 bits. paramErr for a rectangle
// that no image can have and for a turn by 90 or 270 of one that is not square;
// kImageMemoryErr without the temporaries.
OSErr RotateGWorldRect(GWorldPtr image, Rect rect, SInt16 angle);

// The inner rectangle's size centred in the outer rectangle's size at the origin; empty for
// an inner rectangle that no image can have.
Rect convRotateRect(Rect outer, Rect inner);
// The rectangle turned a quarter about its centre.
Rect convRotateRect2(Rect r);
