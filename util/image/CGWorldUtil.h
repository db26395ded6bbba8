// CGWorldUtil: the static operations on offscreen images: disposal and copies, pixel
// colours, 32-bit rectangles, free rotation and magnification.
#pragma once

#include "platform/Memory.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

class CGWorldUtil {
public:
    CGWorldUtil() = delete;

    // Disposes of the image the address holds (when both are not null) and clears it.
    static void DisposeOP(GWorldPtr* image);
    // CopyImage with a CopyBits transfer mode.
    static void CopyImage(GWorldPtr src, GWorldPtr dst, Rect srcRect, Rect dstRect, SInt16 mode);

    // The colour of the pixel at the address: 8-bit channels become c * 257, 5-bit channels
    // repeat their bits (0 -> 0, 31 -> 0xFFFF). Only for 4 and 2 bytes per pixel; other
    // sizes leave the colour untouched.
    static void getPixel2RGB(char* address, SInt32 bytesPerPixel, RGBColor* color);
    // The pixel of the colour: the high 8 or 5 bits of each channel; 0 for other sizes.
    static UInt32 getRGB2Pixel(RGBColor color, SInt32 bytesPerPixel);

    // 32-bit rectangles (left, top, right, bottom) and points.
    static void SetSRect32(SRect32* r, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);
    static void SetSPoint32(SPoint32* pt, SInt32 h, SInt32 v);
    static void OffsetSRect32(SRect32* r, SInt32 dh, SInt32 dv);
    static SRect32 Rect2SRect32(Rect r);
    // Cut to 16 bits (the low halves).
    static Rect SRect322Rect(SRect32 r);
    // Maps the point from one rectangle onto the other in place: each coordinate
    // to.start + (coordinate - from.start) * (to size / from size), the product truncated.
    // A zero-sized side of from maps every coordinate onto to's start.
    static void MapSPoint32(SPoint32* pt, const SRect32* from, const SRect32* to);
    static void MapSRect32(SRect32* r, const SRect32* from, const SRect32* to);
    static SRect32 GetContainSRect32(SRect32 r, SRect32 frame);
    static SRect32 GetFitSRect32(SRect32 source, SRect32 frame);
    static Boolean isLargeRect(SRect32 a, SRect32 b);
    static Boolean isLandscapeRect(SRect32 r);
    static Boolean isPortraitRect(SRect32 r);
    // For proper rectangles: b's left is not beyond a's right and b's top not below a's
    // bottom; false for others.
    static Boolean isContainRect(SRect32 a, SRect32 b);

    // Writes the source turned clockwise by the angle (clamped to 0..360) about its centre
    // into the destination (same depth; 8, 16 or 32 bits), nearest pixel, white where
    // nothing of the source lands. paramErr for null images or different depths.
    static OSErr RotateOffscreen(SInt16 angle, GWorldPtr src, GWorldPtr dst);

    // Magnifies the source (bounds at the origin, 16 or 32 bits) by the factor with linear
    // interpolation into a new image (out must point to null) whose useful part, returned
    // in outRect, is factor times the source's size at the origin.
    static OSErr multipleImageGWorld(GWorldPtr* src, SInt16 factor, GWorldPtr* out, Rect* outRect);
    // Chooses the factor for the target (kept inside MAX_GWORLD_RECT) and magnifies, or
    // scales into a target-sized image when even the source is too large.
    static OSErr multipleImageGWorld(GWorldPtr* src, Rect* target, GWorldPtr* out, Rect* outRect);
    // The three steps of magnification: block copy, edges between samples, block insides.
    static void multipleImageGWorldStep1(GWorldPtr* src, GWorldPtr* out, Rect srcBounds,
                                         Rect useful, SInt16 factor);
    static void multipleImageGWorldStep2(Rect srcBounds, SInt16 factor, char* base, SInt32 rowBytes,
                                         UInt32 bytesPerPixel);
    // The 'PICT' resource id drawn into a new image (PictImages.cpp), for any id; a null
    // out address does nothing. The current resource file is kept.
    static void rsrc2GWorld(GWorldPtr* image, SInt16 id);

    // --- Trimming and masks (TrimAndMasks.cpp, MaskRegions.cpp) ------------------------
    // White is 0xFFFF in all three channels; everything else is content. Masks are greys:
    // white shows nothing of a picture, black all of it. The pixel walks need 16 or 32
    // bits (kImageDepthTooLowErr) and refuse null images with paramErr.

    // The smallest rectangle around the content, (-1, -1, -1, -1) without any; (0, 0, 0,
    // 0) for a null image. 0 on success.
    static OSErr CalcTrimGWorld(GWorldPtr& image, Rect& rect);
    // A new image at the main screen's depth holding just the content (out must be null);
    // out stays null for an image without content. 0 on success.
    static OSErr TrimGWorld(GWorldPtr& image, GWorldPtr& out);
    // Crops or rescales the image in place: srcRect (the bounds when null) redrawn onto
    // dstRect, which become the new bounds. 0, or kImageMemoryErr.
    static OSErr TrimGWorld(GWorldPtr* image, Rect* srcRect, Rect* dstRect);
    // The picture drawn (its frame, or centred in frame) and trimmed; null without content.
    static GWorldPtr TrimPicH2GWorld(Handle picture, const Rect* frame);
    // Pixels within tolerance below the key pixel's colour (each channel) become white;
    // the others black with percent 100 or more, else greys fading by percent.
    static OSErr ConvertMaskGworld(GWorldPtr* image, SInt16 h, SInt16 v, SInt16 percent,
                                   SInt16 tolerance);
    // Pixels brighter on average than the threshold become white, the others black.
    static OSErr ConvertMaskGworld(GWorldPtr* image, const RGBColor& threshold);
    // Inverts a grey image (by its red channel), fading toward white by percent.
    static OSErr ReversMaskGworld(GWorldPtr* image, SInt16 percent);
    static OSErr ReversMaskGworld(GWorldPtr* image);
    // Reads the graphic file into a new image at the depth, inverted when invert is 1; the
    // reader's error when it fails. A null out address or an image already set reads
    // nothing and gives noErr.
    static OSErr LoadMaskFSSpec(FSSpec file, GWorldPtr* image, SInt16 depth, unsigned char invert);
    // Fades the non-white greys toward white, keeping percent % of them.
    static OSErr ReduceMaskColorGworld(GWorldPtr* image, SInt16 percent);
    // The region of the rectangle's content at the origin (key pixel (0, 1)); null when
    // empty or when an image cannot be made. The caller disposes of it.
    static RgnHandle makeGWorld2MaskRgn(GWorldPtr image, Rect rect);
    // A copy of the region moved to the origin, mapped from srcRect's size to dstRect's and
    // moved to dstRect; both rectangles are then inset by 1. Null for a null or empty region.
    static RgnHandle mapClipMaskRgn(RgnHandle const& region, Rect& srcRect, Rect& dstRect);

    // --- Colour operations (ColorOperations.cpp) ---------------------------------------
    // Scales every channel to percent % (clamped to 0..100, beyond 100 for greys), from
    // the integer average of the three when grey is 1, then inverts when invert is 1.
    // paramErr for null, kImageDepthTooLowErr below 16 bits.
    static OSErr ReduceGworld(GWorldPtr* image, SInt16 percent, UInt8 grey, UInt8 invert);
    // Pixels within tolerance of from on each channel (at the image's precision) become to.
    static OSErr ConvertColorGworld(GWorldPtr* image, const RGBColor& from, const RGBColor& to,
                                    SInt32 tolerance);
    // (to - from) / steps per channel, fractions dropped; steps must not be 0.
    static void getSubRGBColor(SInt16 steps, RGBColor* from, RGBColor* to, SInt32* red,
                               SInt32* green, SInt32* blue);

    static void multipleImageGWorldStep3(Rect srcBounds, SInt16 factor, char* base, SInt32 rowBytes,
                                         UInt32 bytesPerPixel);
};
