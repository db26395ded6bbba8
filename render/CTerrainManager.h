// CTerrainManager: makes and disposes the meshes kept in their owner's pointer slots.
#pragma once

#include "render/CTerrain.h"

class CTerrainManager {
public:
    // Disposes the mesh in the slot, stores a new one there and returns it.
    static CTerrain* NewCTerrain(CTerrain*& slot, SInt32 drawType, bool flag, bool multiTexture,
                                 float minX, float minZ, float maxX, float maxZ);
    static void DisposeCTerrain(CTerrain*& slot);
};
