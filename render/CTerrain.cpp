// CTerrain: collecting, freezing and drawing a mesh's vertices with one texture or with the
// multi-texture ground pass.
#include "render/CTerrain.h"

#include "model/CVantorelDocument.h"
#include "platform/gl/CGLContextHandle.h"
#include "render/CDocumentRenderer.h"
#include "render/RendererFlags.h"
#include "render/RendererShared.h"

#include <algorithm>
#include <utility>

// Each mesh is entered under its own address by the constructor and erased by the destructor. The
// map does not own the meshes.
std::map<CTerrain*, CTerrain*> CTerrain::sCTerrainMap;

namespace {

using renderershared::DrawsGL;

// The byte distance from one vertex to the next in the interleaved array, shared by all the client
// array pointers.
constexpr GLsizei kStride = sizeof(CTerrain::TrianglesElements);
// Heights above which the high and the middle ground texture take over.
constexpr float kHighGround = 1.0f;
constexpr float kMiddleGround = 0.3f;
constexpr UInt8 kFull = 255;
// The units the pass uses: three ground textures and the light map.
constexpr GLint kGroundUnits = 3;
constexpr GLint kLightmapUnit = 3;
// OpenGL 1.3 offers at least two units and no implementation here more than eight.
constexpr GLint kMaxUnits = 8;
// The wireframe floats this far above the surface.
constexpr double kWireLift = 0.001;

// The offset is in bytes, hence the char pointer: adding to the element pointer itself would step
// by whole vertices.
const void* At(const CTerrain::TrianglesElements* array, std::size_t offset) {
    return reinterpret_cast<const char*>(array) + offset;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The units the loops walk: those the implementation has, at most eight.
GLint UnitCount() {
    return std::clamp(GLint(CDocumentRenderer::GetMultiTextureSupportedCount()), 1, kMaxUnits);
}

// These settings belong to the texture bound to the active unit, so both the unit and the texture
// must be chosen before the call.
void SetWrapAndFilters(GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// previous x weight + texture x (1 - weight), the weight from the primary colour.
void SetInterpolate(GLint weightOperand) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, weightOperand);
}

} // namespace

CTerrain::CTerrain(SInt32 drawType, bool flag, bool multiTexture, float minX, float minZ,
                   float maxX, float maxZ)
    : drawType(drawType), flag(flag), multiTexture(multiTexture), minX(minX), minZ(minZ),
      maxX(maxX), maxZ(maxZ) {
    sCTerrainMap[this] = this;
}

// GL calls only reach a current context: without one the names are simply forgotten. The
// owner makes the context the mesh was drawn in current, or forgets the names first.
CTerrain::~CTerrain() {
    if (CGLContextHandle::Current().IsValid()) {
        // The light map's name goes while the context is current. The unbinding that follows is a
        // virtual call, but inside a destructor it runs CTerrain's own version, not an override.
        deleteLightmapTexture();
        UnBindTerrainTexture();
    }
    sCTerrainMap.erase(this);
    DisposeDrawElementsArray();
}

// The answer is worked out anew at each call from the preference, the renderer and the mesh's own
// wish, and any one of them can rule the pass out. Binding and drawing both ask, so the preference
// should not change between the two.
bool CTerrain::IsUseMultiTexture() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document != nullptr &&
        document->GetPreferenceDataFlg(rendererflags::kMultiTextureGroundOff))
        return false;
    if (CDocumentRenderer::GetCDocumentRenderer() == nullptr ||
        !CDocumentRenderer::IsMultiTextureSupported())
        return false;
    return multiTexture;
}

// High ground shows texture 0, middle ground texture 1, low ground texture 2; OpenGL
// interpolates the bytes across a triangle.
void CTerrain::AddTrianglesElement(const TrianglesElements& element) {
    TrianglesElements e = element;
    const float y = e.position[1];
    // Both limits belong to the lower band: a height of exactly 1.0 is middle ground and exactly
    // 0.3 is low ground.
    const bool high = y > kHighGround;
    const bool low = y <= kMiddleGround;
    // A weight of 255 keeps what the earlier units made, 0 replaces it. Height 2 gives 255 in all
    // four bytes, so texture 0 survives both mixes; height 0.5 gives 0, 0, 0, 255, so texture 1
    // replaces it and stays; height 0.1 gives four zeros, so texture 2 replaces everything.
    std::fill(e.blend, e.blend + 3, high ? kFull : UInt8(0));
    e.blend[3] = low ? 0 : kFull;
    const float width = maxX - minX;
    const float depth = maxZ - minZ;
    // The position becomes a share of the mesh's extent: with minX -2 and maxX 2, x = 1 gives
    // 0.75. An extent of zero would divide by zero, so the element's own coordinate is kept then.
    if (width > 0.0f) e.lightmap[0] = (e.position[0] - minX) / width;
    if (depth > 0.0f) e.lightmap[1] = (e.position[2] - minZ) / depth;
    // The light map is drawn with GL_REPEAT, so a coordinate of 1.2 left as it is would wrap round
    // to the opposite side.
    e.lightmap[0] = Clamp01(e.lightmap[0]);
    e.lightmap[1] = Clamp01(e.lightmap[1]);
    collected.push_back(e);
}

void CTerrain::CreateDrawElementsArray() {
    // An existing array is never extended: vertices added after the freeze are dropped here unless
    // DisposeDrawElementsArray ran first.
    if (drawArray == nullptr && !collected.empty()) {
        drawElements = std::move(collected);
        // The pointer is taken after the move and points into drawElements, so that vector must
        // not grow while the pointer is in use.
        drawArray = drawElements.data();
        drawCount = SInt32(drawElements.size());
    }
    collected = {};
}

void CTerrain::DisposeDrawElementsArray() {
    drawElements = {};
    drawArray = nullptr;
    drawCount = 0;
}

void CTerrain::DrawGL() {
    if (!IsUseMultiTexture()) return drawGL_bySingleTexture(true);
    // The multi-texture pass sends the blend weights as vertex colours; lighting would replace
    // them with computed colours and spoil the mix.
    glDisable(GL_LIGHTING);
    drawGL_byMultiTexture();
    glEnable(GL_LIGHTING);
}

GLenum CTerrain::fixDrawType() {
    // The correction is stored, so GetDrawType reports triangles from then on.
    if (drawType != SInt32(kTriangles) && drawType != SInt32(kTriangleStrip))
        drawType = SInt32(kTriangles);
    return GLenum(drawType);
}

void CTerrain::setSingleTextureArrays(bool textured) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, At(drawArray, offsetof(TrianglesElements, position)));
    glNormalPointer(GL_FLOAT, kStride, At(drawArray, offsetof(TrianglesElements, normal)));
    glColorPointer(4, GL_UNSIGNED_BYTE, kStride, At(drawArray, offsetof(TrianglesElements, color)));
    if (!textured) return;
    glEnable(GL_TEXTURE_2D);
    glTexCoordPointer(2, GL_FLOAT, kStride, At(drawArray, offsetof(TrianglesElements, texture)));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void CTerrain::drawGL_bySingleTexture(bool textured) {
    CreateDrawElementsArray();
    if (drawArray == nullptr) return;
    setSingleTextureArrays(textured);
    glDrawArrays(fixDrawType(), 0, drawCount);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

// Unit 0 yields texture 0, unit 1 mixes in texture 1 by the weight bytes 0-2, unit 2
// mixes in texture 2 by byte 3, unit 3 multiplies by the light map.
void CTerrain::drawGL_configureMultiTextureSinglePass() {
    // Binding may come before the vertices are frozen; there is nothing to point at then, and
    // drawGL_byMultiTexture calls this again after freezing.
    if (drawArray == nullptr) return;
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, kStride, At(drawArray, offsetof(TrianglesElements, normal)));
    glEnableClientState(GL_COLOR_ARRAY);
    // The colour slot carries the blend bytes here, not the vertex colour that the single-texture
    // draw uses.
    glColorPointer(4, GL_UNSIGNED_BYTE, kStride, At(drawArray, offsetof(TrianglesElements, blend)));
    // Counting down leaves unit 0 selected at the end. The ground textures share one set of
    // coordinates and only the light map has its own.
    for (GLint unit = kLightmapUnit; unit >= 0; --unit) {
        glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        const std::size_t offset = unit == kLightmapUnit ? offsetof(TrianglesElements, lightmap)
                                                         : offsetof(TrianglesElements, texture);
        glTexCoordPointer(2, GL_FLOAT, kStride, At(drawArray, offset));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, At(drawArray, offsetof(TrianglesElements, position)));
    for (GLint unit = kLightmapUnit; unit >= 0; --unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glEnable(GL_TEXTURE_2D);
        switch (unit) {
        case kLightmapUnit:
            SetWrapAndFilters(GL_LINEAR);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            break;
        case 2:
            // Only texture 2 is filtered through mipmaps, so it needs a complete chain of levels;
            // without one OpenGL treats the texture as incomplete.
            SetWrapAndFilters(GL_LINEAR_MIPMAP_LINEAR);
            SetInterpolate(GL_SRC_ALPHA);
            break;
        case 1:
            SetWrapAndFilters(GL_LINEAR);
            SetInterpolate(GL_SRC_COLOR);
            break;
        default:
            SetWrapAndFilters(GL_LINEAR);
            // GL_REPLACE ignores the primary colour, which holds weights here and would otherwise
            // tint texture 0.
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            break;
        }
    }
}

void CTerrain::drawGL_byMultiTexture() {
    CreateDrawElementsArray();
    if (drawArray == nullptr) return;
    drawGL_configureMultiTextureSinglePass();
    glDrawArrays(fixDrawType(), 0, drawCount);
    // The environment mode and the enables belong to each unit, so every unit is put back in turn;
    // a combine mode left behind would affect whatever is drawn with that unit next.
    for (GLint unit = 0; unit < UnitCount(); ++unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_2D);
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}

void CTerrain::DrawGL_Wireframe(const RGBColor& color) {
    CreateDrawElementsArray();
    if (drawArray == nullptr) return;
    // The colour channels are 16 bits wide, so 65535 becomes 1.0.
    constexpr double kChannel = 65535.0;
    glColor4d(color.red / kChannel, color.green / kChannel, color.blue / kChannel, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(0.0, kWireLift, 0.0);
    glBegin(GL_LINES);
    // Vertices are taken three at a time as separate triangles, and an incomplete last group is
    // left out: with 7 vertices, t is 0 and 3.
    for (SInt32 t = 0; t + 2 < drawCount; t += 3) {
        const TrianglesElements* a = drawArray + t;
        for (int edge = 0; edge < 3; ++edge) {
            glVertex3fv(a[edge].position);
            // The remainder closes the triangle: the edges run 0 to 1, 1 to 2 and 2 to 0.
            glVertex3fv(a[(edge + 1) % 3].position);
        }
    }
    glEnd();
    glPopMatrix();
    glColor4d(1.0, 1.0, 1.0, 1.0);
}

void CTerrain::BindTerrainTexture() {
    // The check for drawing with OpenGL is made here only; the GL variant called directly does its
    // work without it.
    if (DrawsGL()) BindTerrainTextureGL();
}

void CTerrain::UnBindTerrainTexture() {
    if (DrawsGL()) UnBindTerrainTextureGL();
}

void CTerrain::BindTerrainTextureGL() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    if (renderer == nullptr) return;
    CDocumentRenderer::TerrainTextureName names;
    renderer->GetTerrainTextureName(names);
    if (!IsUseMultiTexture()) {
        glColor4d(1.0, 1.0, 1.0, 1.0);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        CDocumentRenderer::BindBuildinTextureByID(0);
        return;
    }
    // The unit number is also the index of the ground texture, which is the order the blend bytes
    // assume.
    for (GLint unit = 0; unit < kGroundUnits; ++unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, names.name[unit]);
    }
    glActiveTexture(GLenum(GL_TEXTURE0 + kLightmapUnit));
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, lightmapTexture);
    // This comes after the binding because it sets wrapping and filters on the textures bound at
    // that moment.
    drawGL_configureMultiTextureSinglePass();
}

void CTerrain::UnBindTerrainTextureGL() {
    const GLint units = UnitCount();
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    // Later code that selects no unit expects to work on unit 0, so the loop's last unit must not
    // stay active.
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void CTerrain::deleteLightmapTexture() {
    if (lightmapTexture != 0 && DrawsGL()) glDeleteTextures(1, &lightmapTexture);
    // The name is cleared even when nothing was deleted, so a second call does nothing.
    lightmapTexture = 0;
}
