// Offscreen images: making, resizing and disposing of them, and their pixel maps.
#include "platform/quickdraw/GWorlds.h"

#include "platform/Errors.h"
#include "platform/quickdraw/BitsTransfer.h"
#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/DrawnBounds.h"
#include "platform/quickdraw/GrafPortRecord.h"
#include "platform/quickdraw/PixelGrid.h"
#include "platform/quickdraw/QDError.h"
#include "platform/quickdraw/Rects.h"

#include <memory>
#include <new>

namespace {

constexpr SInt16 kMainDeviceDepth = 32; // what a depth of 0 stands for
constexpr SInt16 kRowAlignBits = 32;    // rows of new images end on a 32-bit boundary

bool SupportedDepth(SInt16 depth) {
    return depth == 1 || depth == 8 || depth == 16 || depth == 32;
}

SInt32 Width(const Rect& r) {
    return SInt32(r.right) - r.left;
}
SInt32 Height(const Rect& r) {
    return SInt32(r.bottom) - r.top;
}

SInt32 AlignedRowBytes(SInt32 width, SInt16 depth) {
    return (width * depth + kRowAlignBits - 1) / kRowAlignBits * (kRowAlignBits / 8);
}

bool SameColors(const ColorTable& a, const ColorTable& b) {
    if (a.ctTable.size() != b.ctTable.size()) return false;
    for (std::size_t i = 0; i < a.ctTable.size(); ++i) {
        const RGBColor& x = a.ctTable[i].rgb;
        const RGBColor& y = b.ctTable[i].rgb;
        if (x.red != y.red || x.green != y.green || x.blue != y.blue) return false;
    }
    return true;
}

const ColorTable* TableOf(CTabHandle table) {
    return table != nullptr && *table != nullptr ? *table : nullptr;
}

// An owned copy of the table for an indexed depth (the standard one when none is given);
// null for direct depths. Sets ok to false when the copy cannot be made.
CTabHandle TableFor(SInt16 depth, const ColorTable* given, bool& ok) {
    ok = true;
    if (depth >= 16) return nullptr;
    CTabHandle table = NewColorTable(given != nullptr ? *given : StandardColorTable(depth));
    ok = table != nullptr;
    return table;
}

// Gives the port the pixel map (which brings its own table) and resets its rectangles.
void Install(OpaqueGrafPtr& port, const PixMap& pm) {
    if (port.pixMap.pmTable != pm.pmTable) DisposeCTable(port.pixMap.pmTable);
    port.pixMap = pm;
    port.device.gdType = pm.pixelSize >= 16 ? directType : clutType;
    port.device.gdPMap = &port.pixMapMaster;
    port.device.gdRect = pm.bounds;
    port.portRect = pm.bounds;
}

QDErr Report(QDErr error) {
    SetQDError(error);
    return error;
}

std::unique_ptr<char[]> AllocatePixels(SInt32 rowBytes, const Rect& bounds) {
    return std::unique_ptr<char[]>(
        new (std::nothrow) char[std::size_t(rowBytes) * std::size_t(Height(bounds))]());
}

QDErr MakeGWorld(GWorldPtr* out, SInt16 depth, const Rect* bounds, CTabHandle cTable, Ptr buffer,
                 SInt32 rowBytes) {
    auto port = std::unique_ptr<OpaqueGrafPtr>(new (std::nothrow) OpaqueGrafPtr);
    if (port == nullptr) return Report(memFullErr);
    if (buffer == nullptr) {
        port->ownedPixels = AllocatePixels(rowBytes, *bounds);
        if (port->ownedPixels == nullptr) return Report(memFullErr);
        buffer = port->ownedPixels.get();
    }
    bool ok = false;
    CTabHandle table = TableFor(depth, TableOf(cTable), ok);
    if (!ok) return Report(memFullErr);
    Install(*port, DescribePixMap(buffer, rowBytes, *bounds, depth, table));
    *out = port.release();
    return Report(noErr);
}

QDErr CheckImage(const Rect* bounds, SInt16 depth) {
    if (bounds == nullptr || EmptyRect(bounds)) return paramErr;
    if (!SupportedDepth(depth)) return cDepthErr;
    return noErr;
}

// Copies the old pixels into the new pixel map when the update keeps them.
GWorldFlags CarryPixels(const PixMap& old, const PixMap& fresh, bool sameSize, GWorldFlags flags) {
    Rect dstRect = fresh.bounds;
    GWorldFlags result = 0;
    if (!sameSize) {
        if ((flags & stretchPix) != 0) {
            result |= stretchPix;
        } else if ((flags & clipPix) != 0) {
            result |= clipPix;
            dstRect = Rect{fresh.bounds.top, fresh.bounds.left,
                           SInt16(fresh.bounds.top + Height(old.bounds)),
                           SInt16(fresh.bounds.left + Width(old.bounds))};
        } else {
            return reallocPix;
        }
    }
    TransferRequest copy;
    copy.src = &old;
    copy.dst = &fresh;
    copy.srcRect = old.bounds;
    copy.dstRect = dstRect;
    TransferBits(copy);
    return result;
}

} // namespace

OpaqueGrafPtr::~OpaqueGrafPtr() {
    TrackPortDrawing(this, false);
    DisposeCTable(pixMap.pmTable);
}

QDErr NewGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                CTabHandle cTable, GDHandle, GWorldFlags) {
    if (offscreenGWorld == nullptr) return Report(paramErr);
    const SInt16 depth = pixelDepth == 0 ? kMainDeviceDepth : pixelDepth;
    if (QDErr error = CheckImage(boundsRect, depth); error != noErr) return Report(error);
    const SInt32 rowBytes = AlignedRowBytes(Width(*boundsRect), depth);
    if (rowBytes > kMaxRowBytes) return Report(paramErr);
    return MakeGWorld(offscreenGWorld, depth, boundsRect, cTable, nullptr, rowBytes);
}

QDErr NewGWorldFromPtr(GWorldPtr* offscreenGWorld, UInt32 pixelFormat, const Rect* boundsRect,
                       CTabHandle cTable, GDHandle, GWorldFlags, Ptr newBuffer, SInt32 rowBytes) {
    if (offscreenGWorld == nullptr || newBuffer == nullptr) return Report(paramErr);
    const SInt16 depth = pixelFormat <= UInt32(kMainDeviceDepth) ? SInt16(pixelFormat) : 0;
    if (QDErr error = CheckImage(boundsRect, depth); error != noErr) return Report(error);
    const SInt32 bytesPerPixel = depth >= 8 ? depth / 8 : 1;
    const bool rowFits = SInt64(rowBytes) * 8 >= SInt64(Width(*boundsRect)) * depth;
    if (!rowFits || rowBytes > kMaxRowBytes || rowBytes % bytesPerPixel != 0)
        return Report(paramErr);
    return MakeGWorld(offscreenGWorld, depth, boundsRect, cTable, newBuffer, rowBytes);
}

GWorldFlags UpdateGWorld(GWorldPtr* offscreenGWorld, SInt16 pixelDepth, const Rect* boundsRect,
                         CTabHandle cTable, GDHandle, GWorldFlags flags) {
    if (offscreenGWorld == nullptr || *offscreenGWorld == nullptr) {
        Report(paramErr);
        return gwFlagErr;
    }
    OpaqueGrafPtr& port = **offscreenGWorld;
    const SInt16 depth = pixelDepth == 0 ? kMainDeviceDepth : pixelDepth;
    if (QDErr error = CheckImage(boundsRect, depth); error != noErr) {
        Report(error);
        return gwFlagErr;
    }
    const PixMap& old = port.pixMap;
    const bool sameSize =
        Width(old.bounds) == Width(*boundsRect) && Height(old.bounds) == Height(*boundsRect);
    const ColorTable* oldTable = TableOf(old.pmTable);
    const ColorTable* given = TableOf(cTable);
    const bool tableChange =
        depth < 16 && given != nullptr && (oldTable == nullptr || !SameColors(*given, *oldTable));
    if (depth == old.pixelSize && sameSize && !tableChange) {
        PixMap moved = old;
        moved.bounds = *boundsRect;
        Install(port, moved);
        Report(noErr);
        return 0;
    }
    const SInt32 rowBytes = AlignedRowBytes(Width(*boundsRect), depth);
    std::unique_ptr<char[]> pixels =
        rowBytes <= kMaxRowBytes ? AllocatePixels(rowBytes, *boundsRect) : nullptr;
    bool ok = false;
    CTabHandle table =
        pixels != nullptr
            ? TableFor(depth,
                       given != nullptr ? given : (depth == old.pixelSize ? oldTable : nullptr), ok)
            : nullptr;
    if (!ok) {
        Report(rowBytes > kMaxRowBytes ? paramErr : memFullErr);
        return gwFlagErr;
    }
    const PixMap fresh = DescribePixMap(pixels.get(), rowBytes, *boundsRect, depth, table);
    GWorldFlags result = CarryPixels(old, fresh, sameSize, flags);
    if (depth != old.pixelSize) result |= newDepth;
    if (tableChange) result |= mapPix;
    port.ownedPixels = std::move(pixels);
    Install(port, fresh);
    Report(noErr);
    return result;
}

void DisposeGWorld(GWorldPtr offscreenGWorld) {
    if (offscreenGWorld == nullptr) return;
    CGrafPtr current = nullptr;
    GetGWorld(&current, nullptr);
    if (current == offscreenGWorld) SetGWorld(nullptr, nullptr);
    delete offscreenGWorld;
}

GDHandle GetGWorldDevice(GWorldPtr offscreenGWorld) {
    return offscreenGWorld != nullptr ? &offscreenGWorld->deviceMaster : nullptr;
}

PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld) {
    return GetPortPixMap(offscreenGWorld);
}

PixMapHandle GetPortPixMap(CGrafPtr port) {
    return port != nullptr ? &port->pixMapMaster : nullptr;
}

const BitMap* GetPortBitMapForCopyBits(CGrafPtr port) {
    return port != nullptr ? &port->pixMap : nullptr;
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
    *rect = port != nullptr ? port->portRect : Rect{};
    return rect;
}

Boolean LockPixels(PixMapHandle pm) {
    return pm != nullptr && *pm != nullptr;
}

void UnlockPixels(PixMapHandle) {}

Ptr GetPixBaseAddr(PixMapHandle pm) {
    return pm != nullptr && *pm != nullptr ? (*pm)->baseAddr : nullptr;
}

SInt32 GetPixRowBytes(PixMapHandle pm) {
    return pm != nullptr && *pm != nullptr ? (*pm)->rowBytes & kRowBytesMask : 0;
}

SInt16 GetPixDepth(PixMapHandle pm) {
    return pm != nullptr && *pm != nullptr ? (*pm)->pixelSize : 0;
}

Rect* GetPixBounds(PixMapHandle pm, Rect* bounds) {
    *bounds = pm != nullptr && *pm != nullptr ? (*pm)->bounds : Rect{};
    return bounds;
}
