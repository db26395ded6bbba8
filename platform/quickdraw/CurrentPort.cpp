// The current port and device, and the main device.
#include "platform/quickdraw/CurrentPort.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelConstants.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr SInt16 kMainDepth = 32;
// The main device's rectangle when no screen is known (no application yet).
constexpr SInt16 kDefaultScreenWidth = 1920;
constexpr SInt16 kDefaultScreenHeight = 1080;

CGrafPtr sPort = nullptr;
GDHandle sDevice = nullptr;

struct MainDevice {
    MainDevice() {
        pixMap.rowBytes = kPixMapFlag;
        pixMap.pixelType = RGBDirect;
        pixMap.pixelSize = kMainDepth;
        pixMap.cmpCount = kDirectComponents;
        pixMap.cmpSize = kDirect32ComponentBits;
        pixMap.pixelFormat = OSType(kMainDepth);
        device.gdType = directType;
        device.gdPMap = &pixMapMaster;
    }
    PixMap pixMap;
    PixMapPtr pixMapMaster = &pixMap;
    GDevice device;
    GDPtr deviceMaster = &device;
};

Rect PrimaryScreenRect() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect g = screen->geometry();
            return Rect{SInt16(g.top()), SInt16(g.left()), SInt16(g.top() + g.height()),
                        SInt16(g.left() + g.width())};
        }
    }
    return Rect{0, 0, kDefaultScreenHeight, kDefaultScreenWidth};
}

} // namespace

void GetGWorld(CGrafPtr* port, GDHandle* gdh) {
    if (port != nullptr) *port = sPort;
    if (gdh != nullptr) *gdh = GetGDevice();
}

void SetGWorld(CGrafPtr port, GDHandle gdh) {
    sPort = port;
    if (gdh == nullptr && port != nullptr) gdh = GetGWorldDevice(port);
    sDevice = gdh;
}

void GetPort(GrafPtr* port) {
    if (port != nullptr) *port = sPort;
}

void SetPort(GrafPtr port) {
    sPort = port;
}

GDHandle GetGDevice() {
    return sDevice != nullptr ? sDevice : GetMainDevice();
}

void SetGDevice(GDHandle gdh) {
    sDevice = gdh;
}

GDHandle GetMainDevice() {
    static MainDevice main;
    main.device.gdRect = PrimaryScreenRect();
    main.pixMap.bounds = main.device.gdRect;
    return &main.deviceMaster;
}
