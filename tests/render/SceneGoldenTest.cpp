// Whole frames of the real track and scene builders against golden images: every line kind
// on straight, curved and diagonal cells; raised track on each stand kind, both arches and
// a truss bridge; stations, a crossing open and closed and a buffer stop; the signals'
// three aspects.
#include "items3d/C3DItemObject.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "model/CellUnits.h"
#include "platform/bundle/AppBundle.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/TrackRenderer.h"

#include <GL/gl.h>

namespace {

using Type = CTrackControlItem;
using cellunits::MakeRect;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class SceneGoldenTest : public TrackRendererTest {
protected:
    void SetUp() override { AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER); }
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        CLandscapeItem::ClearAll();
        AppBundle::SetApplicationFolder({});
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        TrackRendererTest::TearDown();
    }
    // The overlay's three lines: frame rate at the top, vendor and renderer at the bottom.
    static std::vector<MaskRect> OverlayMasks() {
        return {{0, 0, kWidth, 24}, {0, kHeight - 38, kWidth, kHeight}};
    }
    // Draws the layout from the eye toward the point and compares the frame.
    std::string Frame(TrackRenderer* r, const vertex& eye, const vertex& at,
                      const std::string& name) {
        r->SetCameraEye(eye, at);
        r->drawRenderer();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return CompareWithGolden(*mFrame, name, OverlayMasks());
    }
    static CTrackControlItem* Add(CTrackItem* cell, Type::eControlType type) {
        cell->AppnedTrackControl(type);
        return cell->HasControl(type);
    }
};

} // namespace

TEST_F(SceneGoldenTest, LineKindsOnStraightCurvedAndDiagonalCells) {
    TrackRenderer* r = MakeTrack(8, 8, kWidth, kHeight);
    const LineItem::eLineItemType kinds[] = {
        LineItem::kLineRail,      LineItem::kLineRoad,
        LineItem::kLineBallastRoad, LineItem::kLineRoadOther,
        LineItem::kLineMonorailStraddle, LineItem::kLineMonorailSuspended};
    SInt16 row = 1;
    for (LineItem::eLineItemType kind : kinds) {
        Lay(0, 1, row, kTrackStraight, kind, 1);
        Lay(0, 3, row, kTrackQuarterCurve, kind);
        Lay(0, 5, row, kTrackDiagonal, kind);
        ++row;
    }
    EXPECT_EQ(Frame(r, {4.0, 6.0, 11.0}, {4.0, 0.0, 4.0}, "line_kinds"), "");
}

TEST_F(SceneGoldenTest, RaisedTrackOnStandsArchesAndATruss) {
    TrackRenderer* r = MakeTrack(8, 8, kWidth, kHeight);
    for (SInt16 column = 1; column <= 6; ++column) {
        Lay(2, column, 1, kTrackStraight)->AddControlItemBridgeStand(Type::eControlType(314));
        Lay(2, column, 3, kTrackStraight)->AddControlItemBridgeStand(Type::kBridgeStand6);
    }
    struct Stand {
        LineItem::eLineItemType kind;
        UInt32 type;
    };
    SInt16 column = 1;
    for (const Stand& s : {Stand{LineItem::kLineRail, Type::kBridgeStand1},
                           Stand{LineItem::kLineRoad, Type::kBridgeStand1 + 1},
                           Stand{LineItem::kLineMonorailStraddle, Type::kBridgeStand1 + 2},
                           Stand{LineItem::kLineRail, Type::kBridgeStand1 + 3}}) {
        Lay(2, column, 5, kTrackStraight, s.kind)->AddControlItemBridgeStand(Type::eControlType(s.type));
        ++column;
    }
    for (SInt16 c = 5; c <= 6; ++c) Add(Lay(2, c, 5, kTrackStraight), Type::kElevatedTrackBridge);
    EXPECT_EQ(Frame(r, {2.5, 4.5, 12.0}, {3.2, 1.0, 3.5}, "bridges"), "");
}

// A station with its name board and one without, a crossing open and one closed for a
// train, and a buffer stop at the end of the line.
TEST_F(SceneGoldenTest, StationsCrossingsAndABufferStop) {
    TrackRenderer* r = MakeTrack(8, 4, kWidth, kHeight);
    std::vector<CTrackItem*> line;
    for (SInt16 column = 1; column <= 6; ++column) line.push_back(Lay(0, column, 2, kTrackStraight));
    Add(line[0], Type::kStation1);
    Add(line[1], Type::kStation2)->SetFrame(MakeRect(5, 1, 40, 40)); // on the far side
    Add(line[2], Type::kCrossing);
    Add(line[3], Type::kCrossing)->SetControlValue(1);
    Add(line[5], Type::kStopper);
    EXPECT_EQ(Frame(r, {3.2, 2.6, 7.2}, {3.4, 0.3, 2.5}, "stations"), "");
}

// Three signals: clear (green), held by a train (red), and waiting out their hold time
// (yellow).
TEST_F(SceneGoldenTest, SignalAspects) {
    TrackRenderer* r = MakeTrack(6, 4, kWidth, kHeight);
    const Rect edge = MakeRect(0, 0, 10, 10);
    CTrackControlItem* clear = Add(Lay(0, 2, 2, kTrackStraight), Type::kSignal);
    CTrackControlItem* held = Add(Lay(0, 3, 2, kTrackStraight), Type::kSignal);
    CTrackControlItem* waiting = Add(Lay(0, 4, 2, kTrackStraight), Type::kSignal);
    for (CTrackControlItem* signal : {clear, held, waiting}) signal->SetFrame(edge);
    held->SetControlValue(3);
    waiting->SetControlValue(3);
    CTrackControlItemManager::InitCTrackControlItemManager()->addCTrackControlItem(waiting);
    EXPECT_EQ(Frame(r, {3.0, 1.8, 6.0}, {3.0, 0.7, 2.0}, "signals"), "");
}

// A line through a hill: the portals at both mouths of the tunnel.
TEST_F(SceneGoldenTest, TunnelPortal) {
    TrackRenderer* r = MakeTrack(8, 5, kWidth, kHeight);
    auto* hill = new CLandscapeItem;
    Rect frame;
    frame.left = 79, frame.top = 39, frame.right = 200, frame.bottom = 160;
    hill->SetFrameRect(frame);
    SInt32 columns = 0, rows = 0;
    hill->calcMeshCount(columns, rows);
    hill->GetDepthList().assign(std::size_t(rows), std::vector<double>(std::size_t(columns), 0.5));
    for (SInt16 column = 0; column < 8; ++column) Lay(0, column, 2, kTrackStraight);
    CTrackItem::RecalcTrackTunnelInfo();
    EXPECT_EQ(Frame(r, {-1.2, 2.8, 4.2}, {2.0, 0.3, 2.5}, "tunnel_portal"), "");
}
