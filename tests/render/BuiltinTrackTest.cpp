// Track lines in 3D: the sweeps of rails, sleepers, roads and monorail beams, the built-in
// pieces and their names, their placement into cells, lifts, and the cell's track list.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackControlItem.h"

#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using Capture = GLFeedbackCapture;

class BuiltinTrackTest : public TrackRendererTest {
protected:
    TrackRenderer* r = nullptr;
    void SetUp() override {
        r = MakeForCapture();
    }
    // Flattens the captured feedback into one vertex list, three vertices to a triangle, in cell
    // units; tests count faces from its size and measure placement from its coordinates.
    std::vector<Capture::Vertex> Draw(const std::function<void()>& draw) {
        return Capture::AllVertices(Capture::Capture(draw));
    }
};

// Sleepers are told from rails by colour alone, red 90 and green 45 of 255. The tolerance of 0.01,
// about 2.5 of 255, takes up the rounding of feedback floats; blue is not looked at.
bool IsSleeper(const Capture::Vertex& v) {
    return std::abs(v.r - 90.0f / 255.0f) < 0.01f && std::abs(v.g - 45.0f / 255.0f) < 0.01f;
}

// The distance in plan from (x, z) to the polyline of a line's points, in cells.
double PlanDistance(const LineItem& line, const TrackCell& cell, double x, double z) {
    // Stays at 1e9 when the line has fewer than two points, so a caller comparing against a limit
    // sees a failure rather than a match.
    double best = 1e9;
    const auto& points = line.GetPtList();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double ax = cell.column + points[i].position.x / 40.0;
        const double az = cell.row + points[i].position.z / 40.0;
        const double bx = cell.column + points[i + 1].position.x / 40.0;
        const double bz = cell.row + points[i + 1].position.z / 40.0;
        const double dx = bx - ax, dz = bz - az, len2 = dx * dx + dz * dz;
        // The foot of the perpendicular as a fraction of the segment. Clamping keeps it between
        // the ends, so a vertex past the end is measured from the end point; a repeated point has
        // length 0 and would divide by zero, so it gets 0.
        double t = len2 > 0 ? ((x - ax) * dx + (z - az) * dz) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (ax + t * dx), z - (az + t * dz)));
    }
    return best;
}

} // namespace

TEST_F(BuiltinTrackTest, PieceNames) {
    struct Case {
        eRailType shape;
        SInt32 type;
        bool shadow;
        SInt32 detail;
        double begin, end;
        unsigned long name;
    };
    // The expected names fit one sum: 337, plus 451 for the shadow pass, plus 90 times the type
    // group (types 1, 2, 3, 100, 101 give 0 to 4), plus 10 times the shape slot, plus the detail.
    // The second case is 337 + 451 + 4 * 90 + 8 * 10 + 9 = 1237. A diagonal's slot depends on
    // begin and end; the pair 2, 3 gets slot 0. Details -1 and 11 give 0, no name.
    for (const Case& c : {Case{kRailStraight, 1, false, 0, 0, 0, 337},
                          Case{kRailDiagonal, 101, true, 9, 4, 4, 1237},
                          Case{kRailDiagonal, 2, false, 3, 2, 3, 430},
                          Case{kRailDiagonal, 3, false, 0, 2, 4, 337 + 180 + 60},
                          Case{kRailDiagonal, 100, false, 0, 4, 2, 337 + 270 + 70},
                          Case{kRailSideCurve, 2, false, 1, 0, 0, 337 + 90 + 40 + 1},
                          Case{kRailCornerArc, 4, false, 0, 0, 0, 337 + 30}, // type 4: group 0
                          Case{kRailTooShort, 1, false, 0, 0, 0, 337},
                          Case{kRailStraight, 1, false, -1, 0, 0, 0},
                          Case{kRailStraight, 1, false, 11, 0, 0, 0}}) {
        EXPECT_EQ(r->get_original_track_displayListName(c.shape, c.type, c.shadow,
                                                        eDetail(c.detail), c.begin, c.end),
                  c.name)
            << c.shape << " " << c.type << " " << c.detail;
    }
}

TEST_F(BuiltinTrackTest, NineHundredPiecesRecordedOnce) {
    r->init_original_track_displayList();
    EXPECT_EQ(r->displayListMap.size(), 900u);
    // Ids 337 to 786 are the 450 pieces of the plain pass and 788 to 1237 those of the shadow
    // pass; 787 between them stays unused, which is why the range of 901 ids holds 900 lists.
    for (unsigned long id = 337; id <= 1237; ++id)
        EXPECT_EQ(r->displayListMap.contains(id), id != 787) << id;
    const auto names = r->displayListMap;
    r->init_original_track_displayList();
    EXPECT_EQ(r->displayListMap, names);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BuiltinTrackTest, RoadSweepFacesAndTextureRange) {
    struct Case {
        LineItem::eLineItemType type;
        int faces;
        double width;
    };
    // A straight line of 8 steps: 16 triangles a face.
    for (const Case& c : {Case{LineItem::kLineRoad, 4, 0.5}, Case{LineItem::kLineBallastRoad, 1, 0.75},
                          Case{LineItem::kLineRail, 2, 0.5}, Case{LineItem::kLineRoadOther, 4, 0.25},
                          Case{LineItem::kLineMonorailStraddle, 4, 0.125},
                          Case{LineItem::kLineMonorailSuspended, 4, 0.25}}) {
        LineItem line(kRailStraight, nullptr);
        line.SetLineItemType(c.type);
        const auto v = Draw([&] { r->object_track_road_cube(&line, 0, 0, 0, 0, 0, 0, false); });
        EXPECT_EQ(v.size(), std::size_t(c.faces * 16 * 3)) << c.type;
        double zMin = 1e9, zMax = -1e9, sMax = 0;
        for (const auto& p : v) {
            zMin = std::min(zMin, p.z), zMax = std::max(zMax, p.z), sMax = std::max<double>(sMax, p.s);
        }
        // The line runs along x for one cell, so the extent in z is the slab's width, and s ends
        // at 1 / width: 2 for a road 0.5 wide, 8 for the 0.125 beam.
        EXPECT_NEAR(zMax - zMin, c.width, 1e-6) << c.type;
        EXPECT_NEAR(sMax, 1.0 / c.width, 1e-5) << c.type; // once per width of length
    }
}

TEST_F(BuiltinTrackTest, StraightRailPieceHasNineSleepersAndOneStepRails) {
    LineItem line(kRailStraight, nullptr);
    line.SetLineItemType(LineItem::kLineRail);
    const auto v = Draw([&] { r->object_original_track_rail(&line, false, 1.0f, kDetailFull); });
    // Sleepers stand 5 / 40 = 1/8 of a cell apart, so x * 8 puts neighbouring centres one apart,
    // and rounding merges the vertices of one sleeper as long as it reaches less than 1/16 of a
    // cell to either side. Eight gaps in a cell give nine entries.
    std::set<long> sleeperCentres;
    std::size_t rails = 0;
    for (const auto& p : v) {
        if (IsSleeper(p))
            sleeperCentres.insert(std::lround(p.x * 8.0)); // 5 units of 40 apart
        else
            ++rails;
    }
    EXPECT_EQ(sleeperCentres.size(), 9u);
    EXPECT_EQ(rails, std::size_t(2 * 4 * 2 * 3)); // two rails, four faces, one step each
}

TEST_F(BuiltinTrackTest, EveryShapeIsPlacedOnItsLine) {
    // The loop counts through the enumerators, so it covers a new shape only if its value lies
    // between these two.
    for (int shape = kTrackStraight; shape <= kTrackDiagonal; ++shape) {
        for (int turns = 0; turns < 4; ++turns) {
            for (bool mirrored : {false, true}) {
                CTrackItem* cell = Lay(0, 3, 3, eTrackType(shape), LineItem::kLineRoad, turns);
                if (mirrored) cell->Reverse_H();
                LineItem* line = cell->GetLineItemList()->front();
                GLint before = 0, after = 0;
                // Mirroring a placement reverses the winding of its triangles, so the drawing code
                // may have to switch the front face; whatever it does must be undone afterwards.
                glGetIntegerv(GL_FRONT_FACE, &before);
                const auto v = Draw([&] {
                    r->object_track_rail(cell, line->GetRailType(), line, false, 1.0f,
                                         kDetailFull);
                });
                glGetIntegerv(GL_FRONT_FACE, &after);
                EXPECT_EQ(before, after);
                // An empty capture would leave worst at 0 and pass.
                ASSERT_FALSE(v.empty());
                double worst = 0.0;
                for (const auto& p : v)
                    worst = std::max(worst, PlanDistance(*line, cell->GetTrackCell(), p.x, p.z));
                // Half the road's width, the chords of the curves and the diagonal's stretch.
                EXPECT_LT(worst, 0.25 + 0.08) << shape << " " << turns << " " << mirrored;
                // Clears the cell, since the next combination is laid at the same place and
                // front() has to find its line.
                cell->InitTrackRail(kTrackTypeNone);
            }
        }
    }
}

TEST_F(BuiltinTrackTest, RaisedFlatLineReplaysItsPieceLifted) {
    r->init_original_track_displayList();
    CTrackItem* cell = Lay(2, 1, 1, kTrackStraight);
    LineItem* line = cell->GetLineItemList()->front();
    std::vector<double> depths;
    cell->CalcLinePointDepthList(line, depths);
    ASSERT_FALSE(depths.empty());
    for (double d : depths) ASSERT_EQ(d, 2.0);
    const std::size_t lists = r->displayListMap.size();
    const auto v = Draw([&] { r->object_track_rail(cell, kRailStraight, line, false, 1.0f, kDetailFull); });
    double low = 1e9;
    for (const auto& p : v) low = std::min(low, p.y);
    // The sleepers' undersides: the level's height plus the line's small lift.
    EXPECT_NEAR(low, 2.0 * 1.2 + 0.0001, 1e-5); // feedback values are floats
    EXPECT_EQ(r->displayListMap.size(), lists); // replayed, nothing recorded

    bool flat = false;
    double begin = 0, end = 0, lift = 0;
    // Unequal depths make a sloped line: no lift, and heights at 1.2 a level instead, so the last
    // depth of 3.0 gives an end of 3.6. An empty list counts as flat, as the second call shows.
    r->get_original_track_rail_parameter({2.0, 2.5, 3.0}, flat, begin, end, lift);
    EXPECT_FALSE(flat);
    EXPECT_EQ(lift, 0.0);
    EXPECT_NEAR(end, 3.6, 1e-12);
    r->get_original_track_rail_parameter({}, flat, begin, end, lift);
    EXPECT_TRUE(flat);
}

// A flat line of the other road kind has no piece of its own: its name is the rail
// piece's, so it must be swept as a slab, not replay rails and sleepers.
TEST_F(BuiltinTrackTest, OtherRoadKindIsSweptNotTheRailPiece) {
    // Recording the pieces first puts the rail piece under the name this line would look up;
    // without it a wrong replay could not show.
    r->init_original_track_displayList();
    CTrackItem* cell = Lay(0, 1, 1, kTrackStraight, LineItem::kLineRoadOther);
    LineItem* line = cell->GetLineItemList()->front();
    const auto v = Draw([&] { r->object_track_rail(cell, kRailStraight, line, false, 1.0f, kDetailFull); });
    EXPECT_EQ(std::count_if(v.begin(), v.end(), IsSleeper), 0);
    EXPECT_EQ(v.size(), std::size_t(4 * 16 * 3));
    EXPECT_EQ(r->displayListMap.size(), 900u);
}

TEST_F(BuiltinTrackTest, CellListRecordedOncePerDetail) {
    r->init_original_track_displayList();
    CTrackItem* cell = Lay(0, 2, 3, kTrackQuarterCurve);
    cell->AppnedTrackRail(kTrackStraight, LineItem::kLineRoad);
    const unsigned long id = CDocumentRenderer::getTrackDisplayListIndexID(
        2, 3, CDocumentRenderer::getStartTrackDisplayListIndexID(0, eDetail(4), false));
    // The first draw records the cell's list under id, the second replays it. Equal vertex counts
    // show that both paths draw the same amount, and the map size of 901, one above the 900
    // pieces, that the cell added a single list.
    const auto first = Draw([&] { r->object_track(cell, false, 0.6f, eDetail(4)); });
    ASSERT_TRUE(r->displayListMap.contains(id));
    const auto again = Draw([&] { r->object_track(cell, false, 0.6f, eDetail(4)); });
    EXPECT_EQ(first.size(), again.size());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(r->displayListMap.size(), 901u);

    // Beyond the far limit a cell that is no tunnel mouth draws nothing and records nothing.
    EXPECT_TRUE(Draw([&] { r->object_track(cell, false, 0.0f, kDetailHidden); }).empty());
    EXPECT_EQ(r->displayListMap.size(), 901u);
    // A null cell has to be accepted; the test passes if the call returns.
    r->object_track(nullptr, false, 1.0f, kDetailFull);
}

// Every builder leaves texturing off, blending, winding and the matrix stack as it found
// them, raises no GL error, in both passes.
TEST_F(BuiltinTrackTest, BuildersLeaveTheState) {
    CTrackItem* cell = Lay(0, 1, 1, kTrackDiagonal);
    cell->AppnedTrackRail(kTrackSideCurve, LineItem::kLineMonorailSuspended);
    Lay(1, 2, 2, kTrackCornerArc, LineItem::kLineBallastRoad);
    LineItem* line = cell->GetLineItemList()->front();
    CTrackItem::BoolRect allSides;
    for (auto& f : allSides.flag) f = 1;
    TrackRenderer::ItemDataMap items;
    TrackRenderer::ItemData data;
    data.trackItem = cell;
    items.emplace(1.0, data);
    CTrackItem* controls = Lay(0, 4, 4, kTrackStraight);
    for (auto type : {CTrackControlItem::kStation1, CTrackControlItem::kCrossing,
                      CTrackControlItem::kStopper})
        controls->AppnedTrackControl(type);
    auto control = [&](CTrackControlItem::eControlType type) { return controls->HasControl(type); };
    for (bool shadow : {false, true}) {
        // The list is built anew in each pass because its lambdas hold shadow by reference. The
        // pieces come first, so that the later builders already find them recorded in the first
        // pass.
        const std::vector<std::pair<const char*, std::function<void()>>> builders = {
            {"pieces", [&] { r->init_original_track_displayList(); }},
            {"cell", [&] { r->object_track(cell, shadow, 0.8f, eDetail(2)); }},
            {"line", [&] { r->object_track_rail(cell, kRailDiagonal, line, shadow, 1.0f, kDetailFull); }},
            {"piece", [&] { r->object_original_track(kRailSideCurve, 101, shadow, 1.0f, kDetailFull, 0, 0); }},
            {"rail", [&] { r->object_track_rail_cube(line, 0.1, 0.03, 0.03, 12, true, 0, 0, 1); }},
            {"sleepers", [&] { r->object_track_rail_cube(line, 0, 0.25, 0.03, 12, true, 9, 0, 1); }},
            {"road", [&] { r->object_track_road_cube(line, 0, 1, 2, 3, 0, 0, shadow); }},
            {"stick", [&] { r->object_track_road_texture_stick_cube(100, {0, 0, 0}, {1, 0, 1}, 0, 1); }},
            {"circle", [&] { r->object_track_road_texture_circle_cube(2, 0.5, 90, 10, 0, 1, 40); }},
            {"arch", [&] { r->object_arch(0.7f, 1.0, 1.03, 0.1, nullptr); }},
            {"portal", [&] { r->object_truck_tunnel_face(cell, allSides, 0.2f); }},
            {"blend", [&] { r->drawRendererTrackBlendObjectGL(items); }},
            {"stone arch", [&] { r->object_original_track_arch(cell, CDocumentRenderer::kArchStone, shadow, 0.8f, -0.5); }},
            {"brick arch", [&] { r->object_original_track_arch(cell, CDocumentRenderer::kArchBrick, shadow, 0.8f, 0.0); }},
            {"station", [&] { r->object_station(shadow, 0.8f, eDetail(3), control(CTrackControlItem::kStation1)); }},
            {"crossing", [&] { r->object_crossing(shadow, 0.8f, eDetail(3), control(CTrackControlItem::kCrossing)); }},
            {"buffer stop", [&] { r->object_stopper(shadow, 0.8f, eDetail(3), control(CTrackControlItem::kStopper)); }},
        };
        for (const auto& [name, draw] : builders) {
            // Clockwise is not GL's default, so a builder that ends by setting GL_CCW instead of
            // restoring what it found fails the check below.
            glFrontFace(GL_CW);
            GLint depthBefore = 0, depthAfter = 0, face = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
            draw();
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
            glGetIntegerv(GL_FRONT_FACE, &face);
            EXPECT_EQ(depthAfter, depthBefore) << name;
            EXPECT_EQ(face, GL_CW) << name;
            // Here the builders are held to a fixed result, not to the earlier state: texturing
            // and blending must be off after the call.
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << name;
            EXPECT_FALSE(glIsEnabled(GL_BLEND)) << name;
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
            glFrontFace(GL_CCW);
        }
    }
}
