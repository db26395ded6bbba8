// Exact quarter turns and mirrors of offscreen images.
#include "util/image/QuarterTurns.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"
#include "util/image/RectFunctions.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr SInt32 kLeastBytesPerPixel = 2;
constexpr SInt16 kWorkDepth = 16;
constexpr GWorldFlags kToImageDepthFlags = clipPix | newDepth | keepLocal;

SInt16 Width(const Rect& r) {
    return SInt16(r.right - r.left);
}
SInt16 Height(const Rect& r) {
    return SInt16(r.bottom - r.top);
}
// The rectangle at the origin turned a quarter.
Rect Turned(const Rect& origin) {
    return Rect{0, 0, origin.right, origin.bottom};
}
bool QuarterTurn(SInt16 angle) {
    return angle == 90 || angle == 270;
}

Rect BoundsOf(GWorldPtr image) {
    Rect bounds;
    return *GetPortBounds(image, &bounds);
}

// Side of the square tiles pixels are moved in, so that a turn writes a few rows of the
// destination at a time rather than a whole column.
constexpr SInt32 kTileSide = 32;

// Whether both images hold every pixel of the tile and every pixel it goes to. A place
// moves rectangles to rectangles, so the corners answer for the whole tile.
template <typename Place>
bool HoldsTile(const ImagePixels& from, const ImagePixels& to, SInt32 left, SInt32 top,
               SInt32 right, SInt32 bottom, Place place) {
    for (const auto& [col, row] : {std::pair(left, top), std::pair(right - 1, top),
                                   std::pair(left, bottom - 1), std::pair(right - 1, bottom - 1)}) {
        const auto [toCol, toRow] = place(col, row);
        if (!from.Holds(col, row) || !to.Holds(toCol, toRow)) return false;
    }
    return true;
}

// Moves a tile that both images hold whole. Addresses are worked out from local copies
// of the images' layout: the pixel stores go through char pointers, which could alias
// the images' own fields and would have them reloaded for every pixel.
template <typename Pixel, typename Place>
void MoveWholeTile(const ImagePixels& from, const ImagePixels& to, SInt32 left, SInt32 top,
                   SInt32 right, SInt32 bottom, Place place) {
    const char* const fromBase = from.At(0, 0);
    char* const toBase = to.At(0, 0);
    const SInt32 fromRowBytes = from.RowBytes();
    const SInt32 toRowBytes = to.RowBytes();
    auto move = [&](SInt32 col, SInt32 row) {
        const auto [toCol, toRow] = place(col, row);
        std::memcpy(toBase + toRow * toRowBytes + toCol * SInt32(sizeof(Pixel)),
                    fromBase + row * fromRowBytes + col * SInt32(sizeof(Pixel)), sizeof(Pixel));
    };
    // Stores along destination rows: a turn, which makes source rows destination columns,
    // walks the tile column by column (rows apart by a power of two share cache sets, and
    // stores suffer that more than loads).
    if (place(1, 0).second != place(0, 0).second) {
        for (SInt32 col = left; col < right; ++col)
            for (SInt32 row = top; row < bottom; ++row)
                move(col, row);
    } else {
        for (SInt32 row = top; row < bottom; ++row)
            for (SInt32 col = left; col < right; ++col)
                move(col, row);
    }
}

// Moves the pixels of rect tile by tile, whole pixels of sizeof(Pixel) bytes; pixels at
// the edge of tiles that reach past either image go one by one, checked.
template <typename Pixel, typename Place>
void MoveTiles(const ImagePixels& from, const ImagePixels& to, const Rect& rect, Place place) {
    for (SInt32 top = rect.top; top < rect.bottom; top += kTileSide) {
        const SInt32 bottom = std::min<SInt32>(top + kTileSide, rect.bottom);
        for (SInt32 left = rect.left; left < rect.right; left += kTileSide) {
            const SInt32 right = std::min<SInt32>(left + kTileSide, rect.right);
            if (HoldsTile(from, to, left, top, right, bottom, place)) {
                MoveWholeTile<Pixel>(from, to, left, top, right, bottom, place);
                continue;
            }
            for (SInt32 row = top; row < bottom; ++row)
                for (SInt32 col = left; col < right; ++col) {
                    const auto [toCol, toRow] = place(col, row);
                    if (from.Holds(col, row) && to.Holds(toCol, toRow))
                        std::memcpy(to.At(toCol, toRow), from.At(col, row), sizeof(Pixel));
                }
        }
    }
}

// Writes each pixel of the rectangle of src into dst at the place (column, row) that
// place gives for it; place moves rectangles to rectangles (a turn or a mirror). The depth
// is looked at once: pixels of 2 and 4 bytes are copied whole, other sizes not at all.
template <typename Place>
OSErr MovePixels(GWorldPtr src, GWorldPtr dst, const Rect& rect, SInt16 depth, Place place) {
    const SInt32 bytes = (depth != 0 ? depth : GetGworldDepth(src)) / 8;
    if (bytes < kLeastBytesPerPixel) return kImageDepthTooLowErr;
    LockOP(src);
    LockOP(dst);
    const ImagePixels from(src, bytes);
    const ImagePixels to(dst, bytes);
    if (bytes == sizeof(UInt32))
        MoveTiles<UInt32>(from, to, rect, place);
    else if (bytes == sizeof(UInt16))
        MoveTiles<UInt16>(from, to, rect, place);
    UnLockOP(src);
    UnLockOP(dst);
    return 0;
}

// Switches a temporary image to another depth, keeping its pixels.
bool SwitchDepth(GWorldPtr image, SInt16 depth, GWorldFlags flags) {
    const Rect bounds = BoundsOf(image);
    return (UpdateGWorld(&image, depth, &bounds, nullptr, nullptr, flags) & gwFlagErr) == 0;
}

} // namespace

OSErr ReversImage(GWorldPtr src, GWorldPtr dst, Rect* rect, char direction, SInt16 depth) {
    if (src == nullptr || dst == nullptr || rect == nullptr) return paramErr;
    const Rect r = *rect;
    // One walk per direction, so that the direction is not looked at per pixel.
    switch (direction) {
    case 'V':
    case 'v':
        return MovePixels(src, dst, r, depth, [r](SInt32 col, SInt32 row) {
            return std::pair(col, r.bottom - row - 1);
        });
    case 'H':
    case 'h':
        return MovePixels(src, dst, r, depth, [r](SInt32 col, SInt32 row) {
            return std::pair(r.right - col - 1, row);
        });
    default:
        return MovePixels(src, dst, r, depth,
                          [](SInt32 col, SInt32 row) { return std::pair(col, row); });
    }
}

OSErr RotateImage(GWorldPtr src, GWorldPtr dst, Rect* rect, SInt16 angle, SInt16 depth) {
    if (src == nullptr || dst == nullptr || rect == nullptr) return kNoImageErr;
    const Rect r = *rect;
    // One walk per angle, so that the angle is not looked at per pixel.
    switch (angle) {
    case 90:
        return MovePixels(src, dst, r, depth, [r](SInt32 col, SInt32 row) {
            return std::pair(r.bottom - row - 1, col);
        });
    case 180:
        return MovePixels(src, dst, r, depth, [r](SInt32 col, SInt32 row) {
            return std::pair(r.right - col - 1, r.bottom - row - 1);
        });
    case 270:
        return MovePixels(src, dst, r, depth, [r](SInt32 col, SInt32 row) {
            return std::pair(row, r.right - col - 1);
        });
    default:
        return MovePixels(src, dst, r, depth,
                          [](SInt32 col, SInt32 row) { return std::pair(col, row); });
    }
}

OSErr ReversGWorld(GWorldPtr image, Rect rect, SInt16 direction) {
    GDHandle device = GetGWorldDevice(image);
    if (device == nullptr) return 0;
    Rect origin;
    if (!RectAtOrigin(rect, origin)) return paramErr;
    const SInt16 depth = GetPixelDepth(device);
    const UniqueOP copy(NewOP(&origin, device, depth));
    const UniqueOP mirrored(NewOP(&origin, device, depth));
    if (copy == nullptr || mirrored == nullptr) return kImageMemoryErr;
    SavedGWorld saved;
    CopyImage(image, copy.get(), rect, origin);
    const char how = direction == 1 ? 'H' : direction == 2 ? 'V' : '\0';
    const OSErr result = ReversImage(copy.get(), mirrored.get(), &origin, how, depth);
    if (result == 0) CopyImage(mirrored.get(), image, origin, rect);
    return result;
}

OSErr ReversGWorldRect(GWorldPtr image, Rect rect, SInt16 direction) {
    if (image == nullptr) return kImageMemoryErr;
    Rect origin;
    if (!RectAtOrigin(rect, origin)) return paramErr;
    const UniqueOP copy(NewOP(&origin, GetGWorldDevice(image), GetGworldDepth(image)));
    if (copy == nullptr) return 0;
    SavedGWorld saved;
    Rect bounds = BoundsOf(image);
    CopyImage(image, copy.get(), bounds, origin);
    return ReversImage(copy.get(), image, &bounds, direction == 1 ? 'H' : 'V', 0);
}

OSErr RotateGWorld(GWorldPtr src, GWorldPtr dst, Rect srcRect, Rect* outRect, SInt16 angle,
                   UInt8 fit) {
    if (src == nullptr || dst == nullptr) return 0;
    const SInt16 srcDepth = GetGworldDepth(src);
    const SInt16 dstDepth = GetGworldDepth(dst);
    for (SInt16 depth : {srcDepth, dstDepth})
        if (depth != 16 && depth != 32) return paramErr;
    SavedGWorld saved;
    Rect srcBounds = BoundsOf(src);
    const Rect dstBounds = BoundsOf(dst);
    const bool halfTurn = angle == 0 || angle == 180;
    const bool sizesFit = (QuarterTurn(angle) && Width(srcBounds) == Height(dstBounds) &&
                           Height(srcBounds) == Width(dstBounds)) ||
                          (halfTurn && Width(srcBounds) == Width(dstBounds) &&
                           Height(srcBounds) == Height(dstBounds));
    if (sizesFit && srcDepth == dstDepth) return RotateImage(src, dst, &srcBounds, angle, 0);

    Rect origin;
    if (!RectAtOrigin(srcRect, origin)) return paramErr;
    Rect turned = QuarterTurn(angle) ? Turned(origin) : origin;
    GDHandle device = GetGWorldDevice(src);
    const UniqueOP copy(NewOP(&origin, device, srcDepth));
    const UniqueOP turnedCopy(NewOP(&turned, device, srcDepth));
    if (copy == nullptr || turnedCopy == nullptr) return kImageMemoryErr;
    CopyImage(src, copy.get(), srcRect, origin);
    const OSErr result = RotateImage(copy.get(), turnedCopy.get(), &origin, angle, srcDepth);
    if (result != 0) return result;
    const Rect target = fit == 1 && !halfTurn ? GetFitRect(dstBounds, srcBounds) : dstBounds;
    CopyImage(turnedCopy.get(), dst, turned, target);
    if (outRect != nullptr) *outRect = target;
    return 0;
}

OSErr RotateGWorldRect(GWorldPtr image, Rect rect, SInt16 angle) {
    if (image == nullptr) return 0;
    Rect origin;
    if (!RectAtOrigin(rect, origin)) return paramErr;
    if (QuarterTurn(angle) && Width(origin) != Height(origin)) return paramErr;
    const UniqueOP copy(NewOP(&origin, nullptr, kWorkDepth));
    const UniqueOP turnedCopy(NewOP(&origin, nullptr, kWorkDepth));
    if (copy == nullptr || turnedCopy == nullptr) return kImageMemoryErr;
    SavedGWorld saved;
    const SInt16 depth = GetGworldDepth(image);
    const bool convert = depth != kWorkDepth;
    if (convert && !SwitchDepth(copy.get(), depth, kToImageDepthFlags)) return kImageMemoryErr;
    CopyImage(image, copy.get(), rect, origin);
    if (convert && !SwitchDepth(copy.get(), kWorkDepth, newDepth)) return kImageMemoryErr;
    const OSErr result = RotateImage(copy.get(), turnedCopy.get(), &origin, angle, kWorkDepth);
    if (result != 0) return result;
    if (convert && !SwitchDepth(turnedCopy.get(), depth, kToImageDepthFlags))
        return kImageMemoryErr;
    CopyImage(turnedCopy.get(), image, origin, rect);
    return 0;
}

Rect convRotateRect(Rect outer, Rect inner) {
    Rect centred;
    if (!RectAtOrigin(inner, centred)) return Rect{};
    OffsetRect(&centred, SInt16((RectWidth(outer) - centred.right) / 2),
               SInt16((RectHeight(outer) - centred.bottom) / 2));
    return centred;
}

Rect convRotateRect2(Rect r) {
    const Point centre = GetRectCenterPoint(r);
    const SInt16 halfWidth = SInt16(Width(r) / 2);
    const SInt16 halfHeight = SInt16(Height(r) / 2);
    return Rect{SInt16(centre.v - halfWidth), SInt16(centre.h - halfHeight),
                SInt16(centre.v + halfWidth), SInt16(centre.h + halfHeight)};
}
