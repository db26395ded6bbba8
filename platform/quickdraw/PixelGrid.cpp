// Pixel access and colour conversion for the QuickDraw layer.
#include "platform/quickdraw/PixelGrid.h"

#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/DirectPixels.h"
#include "platform/quickdraw/PixelConstants.h"
#include "platform/quickdraw/PixelWords.h"

#include <algorithm>
#include <limits>

namespace {

constexpr UInt32 kByteMax = 0xFF;
constexpr UInt32 kFiveMax = 0x1F;
constexpr UInt32 kChannel16Max = 0xFFFF;

SInt64 Square(SInt64 x) {
    return x * x;
}

} // namespace

PixMap DescribePixMap(char* base, SInt32 rowBytes, const Rect& bounds, SInt16 depth,
                      CTabHandle table) {
    PixMap pm;
    pm.baseAddr = base;
    pm.rowBytes = SInt16(rowBytes | kPixMapFlag);
    pm.bounds = bounds;
    pm.pixelType = depth >= 16 ? RGBDirect : kChunkyPixelType;
    pm.pixelSize = depth;
    pm.cmpCount = depth >= 16 ? kDirectComponents : 1;
    pm.cmpSize = depth == 32   ? kDirect32ComponentBits
                 : depth == 16 ? kDirect16ComponentBits
                               : depth;
    pm.pixelFormat = OSType(depth);
    pm.pmTable = table;
    return pm;
}

SInt16 BitMapDepth(const BitMap& bits) {
    if ((bits.rowBytes & kPixMapFlag) == 0) return 1;
    return static_cast<const PixMap&>(bits).pixelSize;
}

PixelGrid::PixelGrid(const BitMap& bits)
    : mBase(bits.baseAddr), mRowBytes(bits.rowBytes & kRowBytesMask), mBounds(bits.bounds),
      mDepth(BitMapDepth(bits)) {
    if (!IsDirect()) {
        const bool ownTable = (bits.rowBytes & kPixMapFlag) != 0 &&
                              static_cast<const PixMap&>(bits).pmTable != nullptr &&
                              *static_cast<const PixMap&>(bits).pmTable != nullptr;
        mTable = ownTable ? *static_cast<const PixMap&>(bits).pmTable : &StandardColorTable(mDepth);
    }
    const SInt32 width = SInt32(mBounds.right) - mBounds.left;
    const SInt32 height = SInt32(mBounds.bottom) - mBounds.top;
    const bool knownDepth = mDepth == 1 || mDepth == 8 || mDepth == 16 || mDepth == 32;
    mValid = mBase != nullptr && knownDepth && width >= 0 && height >= 0 &&
             SInt64(mRowBytes) * 8 >= SInt64(width) * mDepth;
}

UInt32 PixelGrid::ValueMask() const {
    switch (mDepth) {
    case 32:
        return 0xFFFFFF;
    case 16:
        return 0x7FFF;
    case 8:
        return kByteMax;
    default:
        return 1;
    }
}

bool PixelGrid::SameFormat(const PixelGrid& other) const {
    if (mDepth != other.mDepth) return false;
    if (IsDirect() || mTable == other.mTable) return true;
    if (mTable->ctTable.size() != other.mTable->ctTable.size()) return false;
    for (std::size_t i = 0; i < mTable->ctTable.size(); ++i) {
        const RGBColor& a = mTable->ctTable[i].rgb;
        const RGBColor& b = other.mTable->ctTable[i].rgb;
        if (a.red != b.red || a.green != b.green || a.blue != b.blue) return false;
    }
    return true;
}

UInt32 PixelGrid::Get(SInt32 h, SInt32 v) const {
    const SInt32 x = h - mBounds.left;
    const char* row = Row(v);
    if (mDepth == 1) return (UInt8(row[x >> 3]) >> (7 - (x & 7))) & 1;
    const SInt32 bytes = mDepth / 8;
    return LoadPixelWord(row + bytes * x, bytes);
}

void PixelGrid::Set(SInt32 h, SInt32 v, UInt32 value) {
    const SInt32 x = h - mBounds.left;
    char* row = Row(v);
    if (mDepth != 1) {
        const SInt32 bytes = mDepth / 8;
        StorePixelWord(row + bytes * x, bytes, value);
        return;
    }
    const UInt8 bit = UInt8(0x80 >> (x & 7));
    row[x >> 3] = char(value != 0 ? (UInt8(row[x >> 3]) | bit) : (UInt8(row[x >> 3]) & ~bit));
}

RGBColor PixelGrid::ToRGB(UInt32 value) const {
    switch (mDepth) {
    case 32:
        return Pixel32ToRGB(value);
    case 16:
        return Pixel16ToRGB(value);
    default:
        return value < mTable->ctTable.size() ? mTable->ctTable[value].rgb : RGBColor{};
    }
}

UInt32 PixelGrid::FromRGB(const RGBColor& color) const {
    switch (mDepth) {
    case 32:
        return RGBToPixel32(color);
    case 16:
        return RGBToPixel16(color);
    default:
        return Nearest(color);
    }
}

UInt32 PixelGrid::ChannelMax() const {
    switch (mDepth) {
    case 32:
        return kByteMax;
    case 16:
        return kFiveMax;
    default:
        return kChannel16Max;
    }
}

Channels PixelGrid::ToChannels(UInt32 value) const {
    switch (mDepth) {
    case 32:
        return {(value >> 16) & kByteMax, (value >> 8) & kByteMax, value & kByteMax};
    case 16:
        return {(value >> 10) & kFiveMax, (value >> 5) & kFiveMax, value & kFiveMax};
    default: {
        const RGBColor c = ToRGB(value);
        return {c.red, c.green, c.blue};
    }
    }
}

UInt32 PixelGrid::FromChannels(const Channels& c) const {
    switch (mDepth) {
    case 32:
        return (c[0] << 16) | (c[1] << 8) | c[2];
    case 16:
        return (c[0] << 10) | (c[1] << 5) | c[2];
    default:
        return Nearest(RGBColor{UInt16(c[0]), UInt16(c[1]), UInt16(c[2])});
    }
}

UInt32 PixelGrid::Narrow(UInt16 channel) const {
    switch (mDepth) {
    case 32:
        return channel >> 8;
    case 16:
        return channel >> 11;
    default:
        return channel;
    }
}

UInt32 PixelGrid::Nearest(const RGBColor& color) const {
    const UInt64 key = (UInt64(color.red) << 32) | (UInt64(color.green) << 16) | color.blue;
    if (auto found = mNearestCache.find(key); found != mNearestCache.end()) return found->second;
    UInt32 best = 0;
    SInt64 bestDistance = std::numeric_limits<SInt64>::max();
    const auto& entries = mTable->ctTable;
    const std::size_t count = std::min<std::size_t>(entries.size(), std::size_t(ValueMask()) + 1);
    for (std::size_t i = 0; i < count && bestDistance > 0; ++i) {
        const RGBColor& e = entries[i].rgb;
        const SInt64 distance = Square(SInt64(e.red) - color.red) +
                                Square(SInt64(e.green) - color.green) +
                                Square(SInt64(e.blue) - color.blue);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = UInt32(i);
        }
    }
    mNearestCache.emplace(key, best);
    return best;
}
