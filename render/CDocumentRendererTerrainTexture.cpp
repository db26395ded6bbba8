// CDocumentRenderer: the three ground textures that the layout names, loaded lazily from
// the application's "Texture" folder, and the lights that feed the ground's light maps.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGL.h"
#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "model/CLight.h"
#include "model/CLightControler.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "render/CTerrain.h"
#include "render/RendererShared.h"
#include "util/CPng.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using renderershared::DrawsGL;

constexpr SInt32 kResizedSide = 256;
// Sides that are uploaded unchanged; all are powers of two.
constexpr SInt32 kUploadSides[] = {32, 64, 128, 256, 512};
// Floor for the scene light, so that the light map does not go black when the light is turned
// down: a brightness of 0.05 counts as 0.2, while 0.8 stays.
constexpr float kLeastSceneLight = 0.2f;
// Head lights use the light indices 1 to 7, since index 0 is the scene light.
constexpr SInt32 kMaxHeadLights = 7;

// Only squares of a listed side pass: 64 x 64 does, 256 x 128 and 1024 x 1024 do not. The loader
// relies on this when it uses the width as both sides.
bool UploadsAsIs(SInt32 width, SInt32 height) {
    if (width != height) return false;
    for (SInt32 side : kUploadSides)
        if (side == width) return true;
    return false;
}

// The upload format of a pixel size: grey, grey with alpha, RGB, RGBA; 0 for any other.
GLenum FormatOf(SInt32 bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return 0;
    }
}

// The picture buffers are released with free, where the default deleter of unique_ptr would call
// delete.
struct FreePixels {
    void operator()(void* p) const { std::free(p); }
};

} // namespace

// GL names live in the renderer's own context: they are freed there, or, with none
// recorded, only forgotten.
void CDocumentRenderer::DisposeBindTerrainTexture() {
    if (CVantorelDocument::GetRendererType() != CVantorelDocument::kRendererOpenGL) return;
    StGLContextMakeCurrent context(glContext);
    for (int i = 0; i < TerrainTextureName::kCount; ++i) {
        GLuint& name = terrainTextureName.name[i];
        if (name != 0 && context.IsReady()) glDeleteTextures(1, &name);
        // The name is zeroed whether or not it could be deleted, and the failure mark goes with
        // it, so the next CreateBindTerrainTexture tries every named slot again.
        name = 0;
        terrainTextureFailed[i] = false;
    }
}

void CDocumentRenderer::GetTerrainTextureName(TerrainTextureName& out) {
    out = terrainTextureName;
}

// Loads the missing textures (each once until the choice changes, even when its file
// cannot be used) and binds each to its unit.
void CDocumentRenderer::CreateBindTerrainTexture() {
    const bool multi = IsMultiTextureSupported();
    if (document == nullptr || !DrawsGL()) return;
    CVantorelDocument::TerrainTextureInfo info;
    document->GetTerrainTexture(info);
    for (int i = 0; i < TerrainTextureName::kCount; ++i) {
        GLuint& name = terrainTextureName.name[i];
        // One byte longer than the stored field and filled with zeros, so a name that takes up the
        // whole field still ends in a terminator.
        char slot[CVantorelDocument::TerrainTextureInfo::kSlotSize + 1] = {};
        std::copy(info.name[i], info.name[i] + CVantorelDocument::TerrainTextureInfo::kSlotSize,
                  slot);
        if (name == 0 && slot[0] != '\0' && !terrainTextureFailed[i]) {
            // The unit is selected before loading because loadTerrainTexture binds and enables
            // texturing on whichever unit is active.
            if (multi) glActiveTexture(GLenum(GL_TEXTURE0 + i));
            name = loadTerrainTexture(slot);
            // Remembers a failure, which keeps a bad file from being read and decoded again on
            // each call.
            terrainTextureFailed[i] = name == 0;
        }
        if (name != 0) {
            if (multi) glActiveTexture(GLenum(GL_TEXTURE0 + i));
            glBindTexture(GL_TEXTURE_2D, name);
            glEnable(GL_TEXTURE_2D);
        }
        // Without multitexturing there is one unit, so only the first slot is loaded and bound.
        if (!multi) break;
    }
    // Goes back to unit 0, so that later texture calls that select no unit do not change the last
    // ground texture's unit.
    if (multi) glActiveTexture(GL_TEXTURE0);
}

// A picture of a size OpenGL takes as it is goes up unchanged; any other is resized to
// 256 x 256 RGB first. 0 for a file that cannot be read or a pixel size it cannot upload.
GLuint CDocumentRenderer::loadTerrainTexture(const char* fileName) {
    std::string path;
    COpenGL::GetAppBuildinTerrainTextureFilePath(fileName, path);
    if (path.empty()) return 0;
    SInt32 width = 0, height = 0, bytesPerPixel = 0;
    char* read = nullptr;
    if (!CPng::ReadPng(path.c_str(), &width, &height, &bytesPerPixel, &read) || read == nullptr)
        return 0;
    // Takes ownership straight after the read, so each return below frees the pixels.
    std::unique_ptr<char, FreePixels> pixels(read);
    GLenum format = FormatOf(bytesPerPixel);
    if (width <= 0 || height <= 0 || format == 0) return 0;
    std::unique_ptr<unsigned char, FreePixels> resized;
    const unsigned char* upload = reinterpret_cast<const unsigned char*>(pixels.get());
    SInt32 side = width;
    if (!UploadsAsIs(width, height)) {
        constexpr SInt32 kRGB = 3;
        // A 300 x 200 RGBA picture becomes 256 x 256 RGB and loses its alpha, while a 128 x 128
        // RGBA one keeps it. Upload, side and format have to change together, since they describe
        // one buffer.
        resized.reset(CTerrain::TransformImage(upload, width, height, bytesPerPixel,
                                               kResizedSide, kResizedSide, kRGB));
        if (resized == nullptr) return 0;
        upload = resized.get();
        side = kResizedSide;
        format = GL_RGB;
    }
    GLuint name = 0;
    COpenGLUtil::GenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glEnable(GL_TEXTURE_2D);
    // Rows are read without padding; the setting is context state and stays in force after the
    // return.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A nonzero result is a GLU error: the new name is deleted here, as the caller receives 0 and
    // could no longer free it.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(format), side, side, format, GL_UNSIGNED_BYTE,
                          upload) != 0) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

// Puts the scene light first and up to seven head lights after it. False means that there is no
// light controller and the list is empty; a missing CLightControler instance still gives true with
// the scene light alone.
bool CDocumentRenderer::GetLightmapInfoList(std::vector<LightmapInfo>& lights) {
    lights.clear();
    if (lightControler == nullptr) return false;
    float position[CLight::kArraySize] = {};
    lightControler->GetLight0FloatArray(GL_POSITION, position);
    LightmapInfo scene;
    scene.position = vertex{position[0], position[1], position[2]};
    scene.direction = vertex{0.0, -1.0, 0.0};
    scene.strength = std::max(float(GetLight0Brightness()), kLeastSceneLight);
    lights.push_back(scene);
    CLightControler* controller = CLightControler::GetCLightControler();
    if (controller == nullptr) return true;
    std::vector<CTrainItem*> locomotives;
    CTrainControler::GetLocomotiveTrainList(locomotives);
    // Counts the head lights found and also serves as the light index. It advances only when a
    // light is added: of three locomotives of which the second has no light, the first takes index
    // 1 and the third index 2.
    SInt32 k = 1;
    for (CTrainItem* locomotive : locomotives) {
        if (k > kMaxHeadLights) break;
        if (locomotive == nullptr) continue;
        C3DItemObject* item = C3DItemObject::FindC3DItemObjectName(locomotive->Get3DItemObjectName());
        if (item == nullptr || !item->HasLight()) continue;
        CLight* light = controller->getCLight(k);
        // The index is not advanced here, so the next lit locomotive asks for the same one.
        if (light == nullptr) continue;
        LightmapInfo head;
        light->GetTrainLightmapInfo(locomotive, head);
        lights.push_back(head);
        ++k;
    }
    return true;
}

// The result of the list call is not checked: with no light controller the meshes get an empty
// list. Only the ground mesh on the eye's side is lit, and the surrounding land is left out in the
// overview.
void CDocumentRenderer::CreateTerrainLightmapTexture() {
    std::vector<LightmapInfo> lights;
    GetLightmapInfoList(lights);
    CTerrain* ground = checkLookupEye() ? undergroundLandscapeTerrain : landscapeTerrain;
    if (ground != nullptr)
        ground->CreateLightmapImage(lights, CTerrain::kLightmapAmbient, CTerrain::kLightmapSize);
    if (viewType != kOverviewView && aroundLandscapeTerrain != nullptr)
        aroundLandscapeTerrain->CreateLightmapImage(lights, CTerrain::kLightmapAmbient,
                                                    CTerrain::kLightmapSize);
}
