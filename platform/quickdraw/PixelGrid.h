// Inside the QuickDraw layer: the pixels of a bitmap or pixel map addressed by local
// coordinates, with their conversions to and from colours and colour channels.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <array>
#include <unordered_map>

// Three colour channels at a grid's own precision (8 bits for 32-bit pixels, 5 bits for
// 16-bit pixels, 16 bits for indexed pixels).
using Channels = std::array<UInt32, 3>;

class PixelGrid {
public:
    explicit PixelGrid(const BitMap& bits);

    // A base address, a depth of 1, 8, 16 or 32 and rows long enough for the bounds.
    bool IsValid() const { return mValid; }
    SInt16 Depth() const { return mDepth; }
    bool IsDirect() const { return mDepth >= 16; }
    const Rect& Bounds() const { return mBounds; }
    // The colours of indexed pixels; null for direct ones.
    const ColorTable* Table() const { return mTable; }
    SInt32 RowBytes() const { return mRowBytes; }
    char* Row(SInt32 v) const { return mBase + (v - mBounds.top) * mRowBytes; }
    // The bits a pixel value can hold: 1, 0xFF, 0x7FFF or 0xFFFFFF.
    UInt32 ValueMask() const;
    // Same depth and, for indexed pixels, the same colours: values copy unchanged.
    bool SameFormat(const PixelGrid& other) const;

    UInt32 Get(SInt32 h, SInt32 v) const;
    void Set(SInt32 h, SInt32 v, UInt32 value);

    RGBColor ToRGB(UInt32 value) const;
    // Direct pixels take the high bits of each channel; indexed pixels the nearest colour
    // of the table (the lowest index among equals).
    UInt32 FromRGB(const RGBColor& color) const;

    UInt32 ChannelMax() const;
    Channels ToChannels(UInt32 value) const;
    UInt32 FromChannels(const Channels& channels) const;
    // A 16-bit channel at this grid's channel precision.
    UInt32 Narrow(UInt16 channel) const;

private:
    UInt32 Nearest(const RGBColor& color) const;

    char* mBase = nullptr;
    SInt32 mRowBytes = 0;
    Rect mBounds;
    SInt16 mDepth = 1;
    const ColorTable* mTable = nullptr;
    bool mValid = false;
    mutable std::unordered_map<UInt64, UInt32> mNearestCache;
};

// The pixel map of pixels at base: depth 1, 8 (with table), 16 or 32.
PixMap DescribePixMap(char* base, SInt32 rowBytes, const Rect& bounds, SInt16 depth,
                      CTabHandle table);

// The bits per pixel of a bitmap (1) or a pixel map (its pixel size).
SInt16 BitMapDepth(const BitMap& bits);
