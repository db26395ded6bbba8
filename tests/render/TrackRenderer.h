// A renderer with the real track and scene builders, their protected operations opened
// for the tests, and a fixture that makes one for a fresh layout in an offscreen frame.
#pragma once

#include "tests/render/TestRenderer.h"

#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/LineItem.h"
#include "tests/support/GLFeedbackCapture.h"

#include <functional>
#include <optional>

class TrackRenderer : public CDocumentRenderer {
public:
    explicit TrackRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    using CDocumentRenderer::calc_diagonal_track_surplus_pixel;
    using CDocumentRenderer::callDisplayList;
    using CDocumentRenderer::displayListMap;
    using CDocumentRenderer::drawRendererTrack;
    using CDocumentRenderer::drawRendererTrackBlendObjectGL;
    using CDocumentRenderer::get_original_track_displayListName;
    using CDocumentRenderer::get_original_track_rail_parameter;
    using CDocumentRenderer::init_original_track_displayList;
    using CDocumentRenderer::ItemData;
    using CDocumentRenderer::ItemDataMap;
    using CDocumentRenderer::drawRendererStructureGL;
    using CDocumentRenderer::drawRendererTrain;
    using CDocumentRenderer::drawRendererTrainGL;
    using CDocumentRenderer::drawRendererTrainSmoke;
    using CDocumentRenderer::CSmokeObj;
    using CDocumentRenderer::smokePuffs;
    using CDocumentRenderer::object_adjustStructurePosition;
    using CDocumentRenderer::object_arch;
    using CDocumentRenderer::object_crossing;
    using CDocumentRenderer::object_original_track_arch;
    using CDocumentRenderer::object_station;
    using CDocumentRenderer::object_stopper;
    using CDocumentRenderer::object_track_arch_cube;
    using CDocumentRenderer::object_billbard_number;
    using CDocumentRenderer::object_bridgeStand_road;
    using CDocumentRenderer::object_signal;
    using CDocumentRenderer::object_switch;
    using CDocumentRenderer::object_switch_number;
    using CDocumentRenderer::object_original_track;
    using CDocumentRenderer::object_original_track_rail;
    using CDocumentRenderer::object_original_track_road;
    using CDocumentRenderer::object_track;
    using CDocumentRenderer::object_track_rail;
    using CDocumentRenderer::object_track_rail_cube;
    using CDocumentRenderer::object_track_road_cube;
    using CDocumentRenderer::object_track_road_texture_circle_cube;
    using CDocumentRenderer::object_track_road_texture_stick_cube;
    using CDocumentRenderer::object_truck_calc_diagonal_shifted;
    using CDocumentRenderer::object_truck_tunnel_face;
    using CDocumentRenderer::object_3DItemObject_GL;
    using CDocumentRenderer::object_house;
    using CDocumentRenderer::object_structure_roof;
    using CDocumentRenderer::object_structure_window;
    using CDocumentRenderer::object_structure_wooden_wall;
    using CDocumentRenderer::object_train_speedometer;
    using CDocumentRenderer::object_tree_01;
    using CDocumentRenderer::object_tree_02;
    using CDocumentRenderer::object_tree_leaf_mass;
};

// A level's cell with one more line of the shape and kind, the cell then turned by quarter
// turns.
CTrackItem* Lay(SInt32 level, SInt16 column, SInt16 row, eTrackType shape,
                LineItem::eLineItemType kind = LineItem::kLineRail, int quarterTurns = 0);

class TrackRendererTest : public RendererTest {
protected:
    // Replaces any earlier renderer and document.
    TrackRenderer* MakeTrack(SInt32 columns, SInt32 rows, int width = kFrameWidth,
                             int height = kFrameHeight);
    // An 8 x 8 layout set for feedback captures: unlit, every face kept, identity view.
    TrackRenderer* MakeForCapture();
};

// The track renderer set for feedback captures, with the controls of its cells.
class ControlRendererTest : public TrackRendererTest {
protected:
    TrackRenderer* r = nullptr;
    void SetUp() override { r = MakeForCapture(); }
    void TearDown() override;
    // The cell's new control of the type, with the frame when one is given.
    CTrackControlItem* Control(CTrackItem* cell, CTrackControlItem::eControlType type,
                               std::optional<Rect> frame = std::nullopt);
    std::vector<GLFeedbackCapture::Vertex> Draw(const std::function<void()>& draw);
};

// The box around captured vertices.
struct CaptureBounds {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, z0 = 1e9, z1 = -1e9;
};
CaptureBounds BoundsOf(const std::vector<GLFeedbackCapture::Vertex>& vertices);
