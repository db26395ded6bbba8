// C3DModelsHook: how the utility library reaches the picture conversions of the 3D models
// that stand above it (PICT bytes to texture pixels and back). The models register their
// hook at start-up; until then every conversion produces nothing.
#pragma once

#include "platform/MacTypes.h"

#include <string>

class C3DModelsHook {
public:
    C3DModelsHook() = default;
    virtual ~C3DModelsHook() = default;
    C3DModelsHook(const C3DModelsHook&) = delete;
    C3DModelsHook& operator=(const C3DModelsHook&) = delete;

    // PICT bytes (with or without the 512-byte file header) to a malloc block of rows of
    // width * height * components bytes (R, G, B and, for 4, A), reduced to at most 256
    // pixels a side; pixels stays null on failure.
    virtual void createPICTData2Pixels(char const*, SInt32, SInt32&, SInt32&, SInt32,
                                       unsigned char*& pixels, bool, UInt32) {
        pixels = nullptr;
    }
    // Rows of 3 or 4 bytes per pixel to picture bytes without the file header; bytes stays
    // empty on failure.
    virtual void createPixels2PICTData(unsigned char*, SInt32, SInt32, SInt32, std::string&) {}

    // The registered hook, or one that does nothing.
    static C3DModelsHook& Get();
    // Registers the models' hook; null goes back to none. The hook must outlive its
    // registration.
    static void Register(C3DModelsHook* hook);
};
