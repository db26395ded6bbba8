// CVantorelDocument: the choice of the three ground textures among the built-in terrain
// textures.
#include "model/CVantorelDocument.h"

#include "geometry/COpenGL.h"
#include "model/CRendererHook.h"
#include "util/CFileUtil.h"

#include <cstring>

namespace {

constexpr char const*
    kDefaultTerrainTexture[CVantorelDocument::TerrainTextureInfo::kGroundSlotCount] = {
        "0000.png", "1000.png", "0003.png"};

constexpr char kPathSeparator = '/';

// Whether a built-in terrain texture file of that name exists.
bool IsTerrainTextureFile(const std::string& name) {
    std::string path;
    COpenGL::GetAppBuildinTerrainTextureFilePath(name.c_str(), path);
    return !path.empty() && CFileUtil::IsFileExist(path.c_str(), kPathSeparator);
}

} // namespace

void CVantorelDocument::InitTerrainTexture() {
    TerrainTextureInfo info;
    GetDefaultTerrainTexture(info);
    SetTerrainTexture(info);
}

void CVantorelDocument::GetDefaultTerrainTexture(TerrainTextureInfo& info) const {
    for (int slot = 0; slot < TerrainTextureInfo::kGroundSlotCount; ++slot)
        info.SetSlotName(slot, kDefaultTerrainTexture[slot]);
}

void CVantorelDocument::GetTerrainTexture(TerrainTextureInfo& info) const {
    info = mTerrainTexture;
}

void CVantorelDocument::SetTerrainTexture(TerrainTextureInfo const& info) {
    TerrainTextureInfo defaults;
    GetDefaultTerrainTexture(defaults);
    for (int slot = 0; slot < TerrainTextureInfo::kGroundSlotCount; ++slot) {
        // A slot holding its default takes the default whether or not the file is there,
        // so only other names are looked for on disk (most layouts keep the defaults, and
        // each look costs the file system a few calls on every load).
        const bool isDefault =
            std::memcmp(info.name[slot], defaults.name[slot], TerrainTextureInfo::kSlotSize) == 0;
        const TerrainTextureInfo& from =
            isDefault || IsTerrainTextureFile(info.SlotName(slot)) ? info : defaults;
        std::memcpy(mTerrainTexture.name[slot], from.name[slot], TerrainTextureInfo::kSlotSize);
    }
    mTerrainTexture.TerminateSlots();
    CRendererHook::Get().DisposeBindTerrainTexture();
}
