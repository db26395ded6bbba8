// CTerrainManager: the slots of the renderer's meshes.
#include "render/CTerrainManager.h"

// Replaces a mesh through its owner's slot. The old mesh is deleted and the slot nulled first, so
// a throwing constructor leaves null, not a dangling pointer.
CTerrain* CTerrainManager::NewCTerrain(CTerrain*& slot, SInt32 drawType, bool flag,
                                       bool multiTexture, float minX, float minZ, float maxX,
                                       float maxZ) {
    DisposeCTerrain(slot);
    slot = new CTerrain(drawType, flag, multiTexture, minX, minZ, maxX, maxZ);
    return slot;
}

void CTerrainManager::DisposeCTerrain(CTerrain*& slot) {
    delete slot;
    slot = nullptr;
}
