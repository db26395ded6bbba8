// Inside the QuickDraw layer: the record behind a port. It owns its pixel map, its device
// (which describes the same pixels) and, unless they are the caller's, its pixels.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <QRegion>

#include <memory>

// The clip of a new port: the whole coordinate plane.
inline const QRegion& WideOpenClip() {
    static const QRegion clip(-32768, -32768, 65535, 65535);
    return clip;
}

inline constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

struct OpaqueGrafPtr {
    OpaqueGrafPtr() = default;
    OpaqueGrafPtr(const OpaqueGrafPtr&) = delete;
    OpaqueGrafPtr& operator=(const OpaqueGrafPtr&) = delete;
    ~OpaqueGrafPtr();

    PixMap pixMap;
    PixMapPtr pixMapMaster = &pixMap; // the pixel map handle points here
    GDevice device;
    GDPtr deviceMaster = &device; // the device handle points here
    std::unique_ptr<char[]> ownedPixels;

    Rect portRect;
    QRegion clip = WideOpenClip();
    PenState pen{Point{}, Point{1, 1}, patCopy, kBlackPattern};
    RGBColor foreColor{0, 0, 0};
    RGBColor backColor{0xFFFF, 0xFFFF, 0xFFFF};
    RGBColor opColor{0, 0, 0};
    SInt16 txFont = systemFont;
    Style txFace = normal;
    SInt16 txMode = srcOr;
    SInt16 txSize = 0;
    // What was drawn since the host last showed the port (DrawnBounds.h), in pixels
    // from the image's top-left corner.
    bool tracksDrawing = false;
    QRect drawn;
};
