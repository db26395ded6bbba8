// CDocumentRenderer: water over the whole layout a little below the ground line, shown
// wherever a hollow lowers the ground beneath it; 14 frames of animated texture, more
// opaque in brighter light. The surface is drawn flat.
#include "render/CDocumentRenderer.h"

#include "model/CLandscapeItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "render/RendererShared.h"
#include "util/CMisc.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kSide = WaterSurface::kSide;
constexpr int kSteps = kSide - 1;
// The seed disturbance of two inner vertices, in cells; never drawn.
constexpr float kSeedHeight = 0.1f;
constexpr double kFrameSeconds = 0.1;
constexpr SInt32 kFirstFrameTexture = 14;
constexpr double kAlphaDark = 0.1;
constexpr double kAlphaPerLight = 0.4;
constexpr float kTexturePerStep = 2.0f;

bool AnyHollow() {
    for (const auto& [serial, item] : CLandscapeItem::GetsCLandscapeItemMap())
        if (item != nullptr && item->IsHollow()) return true;
    return false;
}

} // namespace

// The scan of the landscape items comes last, so it runs only when there is a document whose
// no-water flag is unset. An empty map counts as no hollow.
bool CDocumentRenderer::isNeedDrawWater() {
    return document != nullptr &&
           !document->GetEnvironmentControlFlg(rendererflags::kEnvironmentNoWater) && AnyHollow();
}

void CDocumentRenderer::drawRendererWater() {
    if (!isNeedDrawWater() || !renderershared::DrawsGL()) return;
    vertex eye, at, up;
    if (calcCamera_eyeAt(eye, at, up) == 0) return;
    // Lighting would compute the vertex colour itself. Only while it is off do the white and the
    // alpha set in object_water reach the texture unit unchanged.
    glDisable(GL_LIGHTING);
    object_water(eye);
    glEnable(GL_LIGHTING);
}

void CDocumentRenderer::water_InitWaterSurfaces() {
    WaterSurface& w = water;
    // The grid is centred on its own origin in the x-y plane: a base width of 4 gives x from -2 to
    // 2. object_water moves it by the same two halves and tips it by -90 degrees about x, which
    // turns the third coordinate into height.
    const double hw = renderInfo.baseWidth / 2.0, hd = renderInfo.baseDepth / 2.0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            float* v = &w.vertices[std::size_t(kSide * j + i) * 3];
            v[0] = float(-hw + i * (2.0 * hw / kSteps));
            v[1] = float(-hd + j * (2.0 * hd / kSteps));
            v[2] = 0.0f;
        }
    std::size_t n = 0;
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i) {
            // a and b are the same column in rows j and j + 1. The two triangles share the edge
            // from a + 1 to b and wind the same way; six indices per cell make kSteps * kSteps * 6
            // in all, which the index array has to hold.
            const UInt32 a = UInt32(kSide * j + i), b = a + kSide;
            for (UInt32 index : {a, a + 1, b, b, a + 1, b + 1})
                w.indices[n++] = index;
        }
    w.Height(1, 1) = kSeedHeight * float(renderInfo.trackWidth);
    w.Height(kSteps - 1, kSteps - 1) = kSeedHeight * float(renderInfo.trackWidth);
    water_CalculateRefractionCoordinates();
}

void CDocumentRenderer::water_CalculateRefractionCoordinates() {
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            float* st = &water.texCoords[std::size_t(kSide * j + i) * 2];
            st[0] = kTexturePerStep * float(j);
            st[1] = kTexturePerStep * float(i);
        }
}

void CDocumentRenderer::object_water(vertex& eye) {
    WaterSurface& w = water;
    w.eye[0] = float(eye.x);
    w.eye[1] = float(eye.y);
    w.eye[2] = float(eye.z);
    const double now = CMisc::ClockTimeSecond();
    // Zero means no step was timed yet, so the first draw starts the clock and keeps its frame.
    if (w.lastStep == 0.0) w.lastStep = now;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(renderInfo.baseWidth / 2.0, renderInfo.waterLevel, renderInfo.baseDepth / 2.0);
    glRotated(-90.0, 1.0, 0.0, 0.0);
    // At most one frame is advanced per draw and the clock restarts from now, so slow drawing
    // slows the animation and skips no frame.
    if (now - w.lastStep > kFrameSeconds) {
        water_CalculateRefractionCoordinates();
        w.lastStep = now;
        // With 14 frames, 12 goes on to 13, and 13 goes back to 0.
        w.frame = w.frame <= WaterSurface::kFrames - 2 ? w.frame + 1 : 0;
    }
    if (w.frame < 0 || w.frame >= WaterSurface::kFrames) w.frame = 0;
    // Brightness 0 gives alpha 0.1 and brightness 1 gives 0.5; GL_MODULATE then multiplies this by
    // the texture's own alpha.
    glColor4d(1.0, 1.0, 1.0, kAlphaDark + kAlphaPerLight * GetLight0Brightness());
    glEnable(GL_BLEND);
    water_DrawWaterSurface();
    glDisable(GL_BLEND);
    glColor4d(1.0, 1.0, 1.0, 1.0);
    glPopMatrix();
}

// Drawn flat: the seed heights are set aside while the grid goes to OpenGL.
void CDocumentRenderer::water_DrawWaterSurface() {
    WaterSurface& w = water;
    const int corners[4][2] = {{1, 1}, {1, kSteps - 1}, {kSteps - 1, 1}, {kSteps - 1, kSteps - 1}};
    float saved[4];
    for (int k = 0; k < 4; ++k) {
        saved[k] = w.Height(corners[k][0], corners[k][1]);
        w.Height(corners[k][0], corners[k][1]) = 0.0f;
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
    BindBuildinTextureByID(kFirstFrameTexture + w.frame);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, w.vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, w.texCoords.data());
    // OpenGL reads the client arrays during this call, so the heights must stay at zero until it
    // returns and can be put back afterwards.
    glDrawElements(GL_TRIANGLES, WaterSurface::kIndices, GL_UNSIGNED_INT, w.indices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    // The mode has to end at GL_MODELVIEW, because the glPopMatrix in object_water acts on
    // whichever matrix stack is current.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    for (int k = 0; k < 4; ++k)
        w.Height(corners[k][0], corners[k][1]) = saved[k];
}
