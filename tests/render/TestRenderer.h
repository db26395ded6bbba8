// A renderer whose later builders draw plain shapes, so that the frame's camera, culling,
// fade, shadows, fog and light show in pixels: the ground is one green quad over the
// layout, each test cell is a grey box standing on the ground, and each vehicle a red box. Also an offscreen
// context of any size for whole frames.
#pragma once

#include "platform/gl/COffscreenGLContext.h"
#include "render/CDocumentRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TestRenderer : public CDocumentRenderer {
public:
    struct Cell {
        SInt32 column = 0;
        SInt32 row = 0;
        double height = 1.0; // the box's height above the ground
        double size = 0.6;   // its side, in cells
    };

    explicit TestRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    std::vector<Cell> cells;
    bool drawGround = true;
    // The renderer's own ground mesh instead of the green quad, and its own sky, base
    // board, lamp, water and surroundings instead of none.
    bool realGround = false;
    bool realEnvironment = false;
    // What the last collections held, for the tests.
    ItemDataMap lastItems;
    ItemDataMap lastShadowItems;
    int shadowBrackets = 0;
    // The real cells the track builder was asked for, in order, with the shadow flag.
    std::vector<std::pair<CTrackItem*, bool>> tracksDrawn;
    // The vehicles the train pass was handed, in order, with the shadow flag.
    std::vector<std::pair<CTrainItem*, bool>> trainsDrawn;

    using CDocumentRenderer::addVisibleItem;
    using CDocumentRenderer::calcCamera_eyeAt;
    using CDocumentRenderer::calcTrackBoundingBoxDepth;
    using CDocumentRenderer::callDisplayList;
    using CDocumentRenderer::checkLookupEye;
    using CDocumentRenderer::commitVisibleItems;
    using CDocumentRenderer::createNewDisplayList;
    using CDocumentRenderer::displayListMap;
    using CDocumentRenderer::drawFontText;
    using CDocumentRenderer::drawFrameRate;
    using CDocumentRenderer::drawRendererItemDataGL;
    using CDocumentRenderer::drawRendererTrack;
    using CDocumentRenderer::endDisplayList;
    using CDocumentRenderer::fontText;
    using CDocumentRenderer::frustum;
    using CDocumentRenderer::getBackgroundColor;
    using CDocumentRenderer::getCreateNewDisplayListFlg;
    using CDocumentRenderer::getFogEnd;
    using CDocumentRenderer::boundingBoxMap;
    using CDocumentRenderer::aroundLandscapeTerrain;
    using CDocumentRenderer::checkCameraEye;
    using CDocumentRenderer::object_sky_box_color;
    using CDocumentRenderer::object_skybox;
    using CDocumentRenderer::UnArchiveBuildinTexture;
    using CDocumentRenderer::checkTranslateCameraEye;
    using CDocumentRenderer::isNeedDrawWater;
    using CDocumentRenderer::object_water;
    using CDocumentRenderer::water;
    using CDocumentRenderer::landscapeRectList;
    using CDocumentRenderer::landscapeTerrain;
    using CDocumentRenderer::undergroundLandscapeTerrain;
    using CDocumentRenderer::TrackCellMap;
    using CDocumentRenderer::object_landscape_get_draw_trackcell_map;
    using CDocumentRenderer::terrainTextureName;
    using CDocumentRenderer::calcLandscapeClipping;
    using CDocumentRenderer::calcLandscapeClippingBoundingBox;
    using CDocumentRenderer::getLandscapeDepth;
    using CDocumentRenderer::getLandscapeTrackCenterDepth;
    using CDocumentRenderer::getLandscapeTrackDepth;
    using CDocumentRenderer::getLandscapeTrackLineDepth;
    using CDocumentRenderer::getLandscapeTrackOriginDepth;
    using CDocumentRenderer::sUseLandscapeClipping;
    using CDocumentRenderer::getTrackBoundingBoxDepth;
    using CDocumentRenderer::GetVisibleItemDataMap;
    using CDocumentRenderer::initializeShadow;
    using CDocumentRenderer::isEnableFog;
    using CDocumentRenderer::isShadowFrame;
    using CDocumentRenderer::ItemData;
    using CDocumentRenderer::landscapeVertexGrid;
    using CDocumentRenderer::makeVisibleContext;
    using CDocumentRenderer::setupCamera;
    using CDocumentRenderer::terminateShadow;
    using CDocumentRenderer::VisibleContext;

    // Builds (when needed) and draws the tunnels' vault and floor.
    void Tunnels() { object_tunnel_terrain(); }
    using CDocumentRenderer::tunnelFloorTerrain;
    using CDocumentRenderer::tunnelWallTerrain;
    // Builds (when needed) and draws the surroundings of the layout.
    void Surroundings() { object_around_landscape(); }
    // Builds (when needed) and draws the ground for an eye above or below it.
    void Ground(bool eyeAbove) { object_landscape(eyeAbove); }
    // The frame's collection of visible items.
    void Collect(ItemDataMap& items, bool shadow) { GetVisibleItemDataMap(items, shadow); }
    // The box of a test cell in world units.
    vertexBox CellBox(const Cell& cell) const;

protected:
    void object_landscape(bool fromAbove) override;
    void drawRendererSky() override {
        if (realEnvironment) CDocumentRenderer::drawRendererSky();
    }
    void object_base_default() override {
        if (realEnvironment) CDocumentRenderer::object_base_default();
    }
    void object_lump() override {
        if (realEnvironment) CDocumentRenderer::object_lump();
    }
    void object_around_landscape() override {
        if (realEnvironment) CDocumentRenderer::object_around_landscape();
    }
    void drawRendererWater() override {
        if (realEnvironment) CDocumentRenderer::drawRendererWater();
    }
    void GetVisibleItemDataMap(ItemDataMap& items, bool shadow) override;
    void drawRendererTrack(ItemData& item, bool shadow, SInt32 light) override;
    void object_track(CTrackItem* item, bool shadow, float alpha, eDetail detail) override;
    void drawRendererTrackBlendObjectGL(ItemDataMap& items) override;
    void drawRendererStructureGL(ItemData& item, bool shadow, SInt32 light) override;
    void drawRendererTrain(ItemData& item, bool shadow, SInt32 light) override;
};

// An offscreen context of the given size, current while it lives, with pixel reads.
class FrameContext {
public:
    struct Pixel {
        std::uint8_t r, g, b, a;
        bool operator==(const Pixel&) const = default;
    };

    FrameContext(int width, int height);
    bool IsValid() const { return mContext->IsValid(); }
    void MakeCurrent() { mContext->MakeCurrent(); }
    // The pixel at (x, y), y counted from the top as in the window.
    Pixel At(int x, int y) const;
    // All pixels, rows from the top.
    std::vector<Pixel> Pixels() const;

    int width;
    int height;

private:
    std::unique_ptr<COffscreenGLContext> mContext;
};

// A current offscreen frame, the renderer's hook registered, a layout document of the
// given size and a test renderer for it, initialised for the frame's size.
class RendererTest : public testing::Test {
protected:
    static constexpr int kFrameWidth = 160;
    static constexpr int kFrameHeight = 120;

    void TearDown() override;
    // Replaces any earlier renderer and document.
    TestRenderer* Make(SInt32 columns, SInt32 rows, int width = kFrameWidth,
                       int height = kFrameHeight);
    CVantorelDocument* Document() const;

    std::unique_ptr<FrameContext> mFrame;
};
