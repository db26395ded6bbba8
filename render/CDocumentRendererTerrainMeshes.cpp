// CDocumentRenderer: the lifetime of the five ground meshes: their draw arrays go with the
// terrain display lists, and the meshes with the renderer, in the context they were drawn in.
#include "render/CDocumentRenderer.h"

#include "render/CTerrainManager.h"

std::array<CTerrain**, 5> CDocumentRenderer::terrainMeshSlots() {
    return {&landscapeTerrain, &undergroundLandscapeTerrain, &tunnelWallTerrain,
            &tunnelFloorTerrain, &aroundLandscapeTerrain};
}

void CDocumentRenderer::disposeTerrainMeshes() {
    StGLContextMakeCurrent context(glContext);
    for (CTerrain** slot : terrainMeshSlots()) {
        if (*slot != nullptr && !context.IsReady()) (*slot)->ForgetLightmapTexture();
        CTerrainManager::DisposeCTerrain(*slot);
    }
}

void CDocumentRenderer::disposeTerrainDrawArrays() {
    for (CTerrain** slot : terrainMeshSlots())
        if (*slot != nullptr) (*slot)->DisposeDrawElementsArray();
}

// The names of a context that is no longer the renderer's: forgotten, and the meshes built
// anew (with new light maps) at the next frame.
void CDocumentRenderer::forgetTerrainGLNames() {
    for (CTerrain** slot : terrainMeshSlots())
        if (*slot != nullptr) {
            (*slot)->ForgetLightmapTexture();
            (*slot)->DisposeDrawElementsArray();
        }
    terrainTextureName = TerrainTextureName{};
}
