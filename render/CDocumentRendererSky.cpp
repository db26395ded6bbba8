// CDocumentRenderer: the environment around the layout: in the overview the base board
// with its name plate, the floor around it and the lamp at the scene light; in the other
// views a sky that darkens with the light over flat ground out towards the horizon.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGL.h"
#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "items3d/StGLColor.h"
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "render/CTerrainManager.h"
#include "render/RendererShared.h"
#include "util/CPng.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using renderershared::DrawsGL;

// List numbers share one space, so these must stay distinct from each other and from the ranges
// built on the signal and lever bases.
constexpr unsigned long kBaseBoardList = 328;
constexpr unsigned long kSurroundingsList = 329;
constexpr unsigned long kSkyList = 330;
constexpr SInt32 kBaseBoardTexture = 0;
constexpr SInt32 kNamePlateTexture = 8;
constexpr SInt32 kFirstSkyTexture = 34;
constexpr SInt32 kSkyHeightImage = 11999;
constexpr SInt32 kSkyHeightStep = 8;
// The sky type whose picture repeats across the sky instead of covering it once.
constexpr SInt32 kTiledSky = 5;
constexpr double kTiledSkyRepeats = 35.0;
constexpr double kSkyRise = 0.2;
constexpr double kFramePerMargin = 0.2;
constexpr double kFloorPerSide = 2.0;
constexpr double kPlateFront = 1.01;
constexpr SInt32 kMinAroundCells = 10;
constexpr SInt32 kCellsPerAroundCell = 4;
constexpr SInt32 kLightmapSteps = 4;
constexpr SInt16 kLampItem = 128;
constexpr double kLampSize = 0.4;
constexpr double kLampGlowRadius = 0.2;
constexpr SInt32 kLampGlowSlices = 12;
constexpr float kLeastLampGrey = 0.1f;
constexpr double kChannel = 65535.0;
constexpr double kByte = 255.0;

// A four-vertex strip over the rectangle at height y, vertices (x0, z0), (x0, z1),
// (x1, z0), (x1, z1).
void FlatStrip(double x0, double z0, double x1, double z1, double y) {
    // The order is counterclockwise seen from above when x0 < x1 and z0 < z1, so the strip faces
    // up and culling drops it from below. It sets neither normals nor texture coordinates.
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3d(x0, y, z0);
    glVertex3d(x0, y, z1);
    glVertex3d(x1, y, z0);
    glVertex3d(x1, y, z1);
    glEnd();
}

} // namespace

// The overview shows the base board instead, and without a document there is no sky type to draw.
void CDocumentRenderer::drawRendererSky() {
    if (viewType == kOverviewView || document == nullptr || !DrawsGL()) return;
    object_skybox(document->GetEnvironmentSkyType());
}

// The sky's colours follow the light: its list is dropped when the light changed and
// recorded again at the next frame with the same light.
void CDocumentRenderer::object_skybox(SInt32 skyType) {
    const double brightness = float(GetLight0Brightness());
    if (brightness != skyBrightness) {
        disposeDisplayListIndexID(kSkyList);
        skyBrightness = brightness;
        // Drawing directly while the brightness moves saves recording lists that would be thrown
        // away: a fade over 30 frames records none until it stops. Brightness alone is compared,
        // so after a change of sky type the list has to be dropped elsewhere for the new picture
        // to show.
        return drawSky(skyType);
    }
    if (callDisplayList(kSkyList)) return;
    createNewDisplayList(kSkyList);
    drawSky(skyType);
    endDisplayList();
}

void CDocumentRenderer::drawSky(SInt32 skyType) {
    const double S = renderInfo.farDistance;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // With the depth test off GL writes no depth either, so the sky lies behind whatever is drawn
    // after it. It therefore has to come before the rest of the scene.
    for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_COLOR_MATERIAL, GL_NORMALIZE})
        glDisable(cap);
    if (lightControler != nullptr) lightControler->EnableLight(false);
    glEnable(GL_TEXTURE_2D);
    // Sky pictures are numbered in a row from 34, so type 5 binds texture 39.
    BindBuildinTextureByID(kFirstSkyTexture + skyType);
    glColor4d(1.0, 1.0, 1.0, 1.0);
    std::vector<std::vector<double>> grid;
    // If the height image cannot be read no sky is drawn, but the code below still restores the GL
    // state and the matrix.
    if (UnArchiveBuildinTexture(kSkyHeightImage, kSkyHeightStep, grid)) {
        StGLFrontFace winding;
        // Clockwise fronts swap the side that culling keeps, so that the height surface shows to
        // an eye beneath it.
        winding.SetFrontFace(GL_CW);
        // The surface starts at its own corner; the shift by half its side centres it on the
        // origin.
        glTranslated(-S / 2.0, 0.0, -S / 2.0);
        const bool tiled = skyType == kTiledSky;
        const double repeats = tiled ? kTiledSkyRepeats : 1.0;
        // The grid's values of 0 to 1 are given a rise of a fifth of the side: 1000 for S makes
        // 200. The tiled sky passes no colour callback, so object_sky_box_color does not grey it.
        COpenGLUtil::createLandscape(grid, S, S, kSkyRise * S, repeats, repeats,
                                     tiled ? nullptr : object_sky_box_color);
    }
    glDisable(GL_TEXTURE_2D);
    if (lightControler != nullptr) lightControler->EnableLight(true);
    // These are switched on unconditionally, which matches what initAttributeGL sets up.
    for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_COLOR_MATERIAL, GL_NORMALIZE})
        glEnable(cap);
    glPopMatrix();
}

void CDocumentRenderer::object_sky_box_color(double, double, double, RGBColor& color) {
    CDocumentRenderer* renderer = GetCDocumentRenderer();
    // The callback is static and reaches the brightness through the current renderer, or uses full
    // light if there is none. The clamp is needed because converting a value above 65535 to UInt16
    // is undefined; 0.5 gives 32767.
    const double b = renderer != nullptr ? std::clamp(renderer->GetLight0Brightness(), 0.0, 1.0) : 1.0;
    const UInt16 grey = UInt16(b * kChannel);
    color = RGBColor{grey, grey, grey};
}

// A grid of every step-th pixel's first byte, 0 along the border; empty for an image
// narrower or lower than the step (no stride to walk it with).
bool CDocumentRenderer::UnArchiveBuildinTexture(SInt32 number, SInt32 step,
                                                std::vector<std::vector<double>>& grid) {
    grid.clear();
    std::string path;
    COpenGL::GetAppBuildinTexturePath(std::to_string(number).c_str(), path);
    if (path.empty() || step <= 0) return false;
    SInt32 w = 0, h = 0, p = 0;
    char* pixels = nullptr;
    if (!CPng::ReadPng(path.c_str(), &w, &h, &p, &pixels) || pixels == nullptr) return false;
    // step counts divisions of the image rather than pixels: 256 pixels and a step of 8 give a
    // stride of 32. Positions 0 to 256 inclusive then make 9 samples a side.
    const SInt32 sx = w / step, sy = h / step;
    if (w > 0 && h > 0 && sx > 0 && sy > 0 && p > 0) {
        // Running to h inclusive yields the closing border row. Its position lies past the last
        // pixel row, which is harmless because border is tested before the pixel is read.
        for (SInt32 y = 0; y < h + 1; y += sy) {
            std::vector<double>& row = grid.emplace_back();
            for (SInt32 x = 0; x < w + 1; x += sx) {
                const bool border = x < 1 || x >= w || y < 1 || y >= h;
                // The buffer is indexed as rows without padding, p bytes to a pixel. The cast to
                // UInt8 matters where char is signed: a byte of 200 would otherwise read as -56
                // instead of giving 0.784.
                row.push_back(border ? 0.0
                                     : UInt8(pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) *
                                                    std::size_t(p)]) /
                                           kByte);
            }
        }
    }
    // The pixels belong to this function once ReadPng succeeds, so they are freed even when the
    // size check filled no grid.
    std::free(pixels);
    return !grid.empty();
}

void CDocumentRenderer::object_base_default() {
    if (viewType != kOverviewView || !DrawsGL()) return;
    const double W = renderInfo.baseWidth, D = renderInfo.baseDepth, H = renderInfo.baseMargin;
    const double f = kFramePerMargin * H;
    // The board is the same in each frame and goes through a list, while the floor below is drawn
    // afresh because its colour follows the light.
    if (!callDisplayList(kBaseBoardList)) {
        createNewDisplayList(kBaseBoardList);
        drawBaseBoard(W, D, H, f);
        endDisplayList();
    }
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The floor takes the same colour as the cleared background, and unlit, so its outer edge does
    // not show against it.
    getBackgroundColor(rgba);
    glColor4fv(rgba);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    const double E = kFloorPerSide * std::max(W, D);
    // Four strips leave a hole for the board and its frame. With W 800, D 600 and H 5, f is 1 and
    // E 1600: the side strips cover x -1600 to -1 and 801 to 2400 over the full z range, and the
    // other two fill x -1 to 801 before and behind the hole.
    FlatStrip(-E, -E, -f, D + E, -H);
    FlatStrip(W + f, -E, W + E, D + E, -H);
    FlatStrip(-f, -E, W + f, -f, -H);
    FlatStrip(-f, D + f, W + f, D + E, -H);
    glEnable(GL_LIGHTING);
    glColor4d(1.0, 1.0, 1.0, 1.0);
}

void CDocumentRenderer::drawBaseBoard(double W, double D, double H, double f) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    BindBuildinTextureByID(kBaseBoardTexture);
    glColor4d(1.0, 1.0, 1.0, 1.0);
    struct Bar {
        double x, y, z, w, h, d;
    };
    // Each bar is longer than its side by f and shifted by half of f, so the corners are covered
    // once, in pinwheel fashion. For W 800, D 600 and f 1 the first spans x 0 to 801 and the
    // second -1 to 800.
    const Bar bars[4] = {{W / 2 + f / 2, -H / 2, -f / 2, W + f, H, f},
                         {W / 2 - f / 2, -H / 2, D + f / 2, W + f, H, f},
                         {-f / 2, -H / 2, D / 2 - f / 2, f, H, D + f},
                         {W + f / 2, -H / 2, D / 2 + f / 2, f, H, D + f}};
    for (const Bar& bar : bars) {
        glPushMatrix();
        glTranslated(bar.x, bar.y, bar.z);
        COpenGLUtil::cube(bar.w, bar.h, bar.d, 1.0, 1.0, COpenGLUtil::cube_pipe_none, false);
        glPopMatrix();
    }
    // This order is counterclockwise seen from below, so the board's underside faces down.
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(0.0, -1.0, 0.0);
    glTexCoord2d(0, 0), glVertex3d(0, -H, 0);
    glTexCoord2d(1, 0), glVertex3d(W, -H, 0);
    glTexCoord2d(0, 1), glVertex3d(0, -H, D);
    glTexCoord2d(1, 1), glVertex3d(W, -H, D);
    glEnd();
    BindBuildinTextureByID(kNamePlateTexture);
    // The distance is fixed and does not grow with f. The plate stands in front of the frame,
    // whose face is at D + f, while f is below 1.01, that is, while H is below 5.05.
    const double z = D + double(float(kPlateFront));
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(0.0, 0.0, 1.0);
    // The plate is H wide and half of H high, centred on the side: for H 5 it runs from y -1.25
    // down to -3.75.
    glTexCoord2d(0, 0), glVertex3d(0, -H / 4, z);
    glTexCoord2d(0, 1), glVertex3d(0, -3 * H / 4, z);
    glTexCoord2d(1, 0), glVertex3d(H, -H / 4, z);
    glTexCoord2d(1, 1), glVertex3d(H, -3 * H / 4, z);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CDocumentRenderer::object_around_landscape() {
    if (viewType == kOverviewView || document == nullptr) return;
    const double W = renderInfo.baseWidth, D = renderInfo.baseDepth;
    // The band is a quarter of the layout's side, cut to a whole number and at least 10: a width
    // of 800 gives 200, one of 30 gives 10 instead of 7.
    const double mx = std::max<SInt32>(SInt32(W / kCellsPerAroundCell), kMinAroundCells);
    const double mz = std::max<SInt32>(SInt32(D / kCellsPerAroundCell), kMinAroundCells);
    const double x0 = -mx, z0 = -mz, x1 = W + mx, z1 = D + mz;
    // The mesh is made once with the bounds of that moment, so a layout that changes size needs
    // the mesh disposed before new bounds take effect.
    if (aroundLandscapeTerrain == nullptr)
        CTerrainManager::NewCTerrain(
            aroundLandscapeTerrain, CTerrain::kTriangles,
            CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL, true,
            float(x0), float(z0), float(x1), float(z1));
    CTerrain* mesh = aroundLandscapeTerrain;
    if (mesh == nullptr) return;
    // A missing elements array marks a mesh not yet filled. Filling comes before the DrawsGL test,
    // so the mesh is built even when GL does not draw it.
    if (mesh->GetTrianglesElementsArray() == nullptr) buildSurroundings(*mesh, x0, z0, x1, z1);
    if (!DrawsGL() || callDisplayList(kSurroundingsList)) return;
    createNewDisplayList(kSurroundingsList);
    // Binding and unbinding happen while the list is open, around the draw they serve.
    mesh->BindTerrainTexture();
    glPushMatrix();
    mesh->DrawGL();
    glPopMatrix();
    mesh->UnBindTerrainTexture();
    endDisplayList();
}

// Cells of the inner band around the layout, then tiles of the band's size out to the far
// distance, one texture repeat per cell throughout.
void CDocumentRenderer::buildSurroundings(CTerrain& mesh, double x0, double z0, double x1,
                                          double z1) {
    const double W = renderInfo.baseWidth, D = renderInfo.baseDepth, S = renderInfo.farDistance;
    const double c = renderInfo.trackWidth;
    RGBColor colors[4];
    document->GetEnvironmentLandscapeColor(colors[0], colors[1], colors[2], colors[3]);
    // The element starts zeroed and is shared by all corners, so y stays 0 and the normal points
    // straight up; corner changes the position and texture fields alone.
    CTerrain::TrianglesElements e{};
    e.normal[1] = 1.0f;
    // Sixteen-bit colour is scaled to a byte and truncated: 65535 gives 255 and 32768 gives 127.
    e.color[0] = UInt8(colors[0].red / kChannel * kByte);
    e.color[1] = UInt8(colors[0].green / kChannel * kByte);
    e.color[2] = UInt8(colors[0].blue / kChannel * kByte);
    e.color[3] = UInt8(kByte);
    const auto corner = [&](double x, double z, double s, double t) {
        e.position[0] = float(x);
        e.position[2] = float(z);
        e.texture[0] = e.lightmap[0] = float(s);
        e.texture[1] = e.lightmap[1] = float(t);
        mesh.AddTrianglesElement(e);
    };
    // Triangles A, B, C and C, B, E of the square from (x, z) sized dx, dz, its texture
    // running to (s, t).
    const auto square = [&](double x, double z, double dx, double dz, double s, double t) {
        // The order faces the square up. Its texture runs against z, with t at the low edge and 0
        // at the high one.
        corner(x, z, 0, t);
        corner(x, z + dz, 0, 0);
        corner(x + dx, z, s, t);
        corner(x + dx, z, s, t);
        corner(x, z + dz, 0, 0);
        corner(x + dx, z + dz, s, 0);
    };
    // Cells whose low corner falls inside the layout are left out, since the layout draws its own
    // ground there.
    for (double z = z0; z < z1; z += c)
        for (double x = x0; x < x1; x += c)
            if (x < 0 || x >= W || z < 0 || z >= D) square(x, z, c, c, 1, 1);
    const double ex = x1 - x0, ez = z1 - z0;
    // Counts the whole tiles that fit between the band and the far distance. With S 5000, x0 -200
    // and ex 1200, kx is 4800 / 1200 = 4 and X0 is -5000; a remainder is dropped, so the ground
    // may stop short of S.
    const double kx = std::trunc(std::fabs(-S - x0) / ex), kz = std::trunc(std::fabs(-S - z0) / ez);
    const double X0 = x0 - kx * ex, X1 = x1 + kx * ex, Z0 = z0 - kz * ez, Z1 = z1 + kz * ez;
    for (double z = Z0; z < Z1; z += ez)
        for (double x = X0; x < X1; x += ex)
            if (x < x0 || x >= x1 || z < z0 || z >= z1) square(x, z, ex, ez, ex / c, ez / c);
    mesh.CreateDrawElementsArray();
    VertexGrid grid, normals;
    const double stepX = W / kLightmapSteps, stepZ = D / kLightmapSteps;
    // A layout side of zero would make a step of zero and a loop without end; in that case the
    // grid stays empty. For W 800 the step is 200, and x from -200 to 1000 makes 7 samples.
    if (stepX > 0.0 && stepZ > 0.0)
        for (double z = z0; z <= z1; z += stepZ) {
            auto& row = grid.emplace_back();
            for (double x = x0; x <= x1; x += stepX)
                row.push_back(vertex{x, 0.0, z});
        }
    COpenGLUtil::convertVertexList2NormalList(grid, normals, false);
    std::vector<LightmapInfo> lights;
    GetLightmapInfoList(lights);
    mesh.CreateLightmapImage(grid, normals, lights, CTerrain::kLightmapAmbient,
                             CTerrain::kLightmapSize);
}

void CDocumentRenderer::object_lump() {
    if (viewType != kOverviewView || !DrawsGL()) return;
    // The glow is twice as bright as the light, within limits: 0.3 gives 0.6, 0.5 and above give
    // 1.0, and a light turned off still leaves 0.1 so the lamp can be seen.
    const float grey =
        std::clamp(float(2.0 * GetLight0Brightness()), kLeastLampGrey, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    vertex light;
    if (lightControler != nullptr) lightControler->GetLight0Position(light);
    glTranslated(light.x, light.y, light.z);
    const double c = renderInfo.trackWidth;
    C3DItemObject::DrawC3DItemObjectResID(kLampItem, kLampSize * c, false, 1.0f, kDetailFull);
    // The lamp's model is drawn lit; the glow sphere is unlit, so it shows exactly the grey chosen
    // above.
    glDisable(GL_LIGHTING);
    glColor4f(grey, grey, grey, 1.0f);
    COpenGLUtil::sphere(kLampGlowSlices, kLampGlowRadius * c, 0.0, 0.0, 0.0);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}
