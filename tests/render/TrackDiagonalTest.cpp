// The long diagonals' stretch at their ends and the shift they give tunnel and ground
// geometry.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackItem.h"

namespace {

using TrackDiagonalTest = TrackRendererTest;

CTrackItem* Laid(SInt16 column, SInt16 row, eTrackType shape, int quarterTurns = 0) {
    return Lay(0, column, row, shape, LineItem::kLineRail, quarterTurns);
}

// Needs a cell with at least one line, since the front of an empty list is undefined; Laid
// guarantees that by adding a rail before it returns the cell.
LineItem* FirstLine(CTrackItem* cell) { return cell->GetLineItemList()->front(); }

} // namespace

TEST_F(TrackDiagonalTest, SurplusByNeighbourShape) {
    TrackRenderer* r = MakeTrack(8, 8);
    // Neither 0 nor any stretch expected below equals 7, so a value left alone can be told from
    // one written as zero.
    double begin = 7.0, end = 7.0;
    r->calc_diagonal_track_surplus_pixel(nullptr, begin, end);
    EXPECT_EQ(begin, 7.0); // untouched
    EXPECT_EQ(end, 7.0);
    r->calc_diagonal_track_surplus_pixel(FirstLine(Laid(1, 1, kTrackStraight)), begin, end);
    EXPECT_EQ(begin, 0.0);
    EXPECT_EQ(end, 0.0);

    // With no neighbours laid yet, both ends get the plain stretch of 2.
    CTrackItem* lone = Laid(4, 4, kTrackDiagonal);
    r->calc_diagonal_track_surplus_pixel(FirstLine(lone), begin, end);
    EXPECT_EQ(begin, 2.0);
    EXPECT_EQ(end, 2.0);

    // Long diagonals join across cell corners: a long curve at the first end, another
    // long diagonal at the last.
    Laid(3, 5, kTrackLongCurve);
    // These two cells touch (4, 4) only at its corners, one column back and one row on, and the
    // reverse. The same line is then measured again: the curve raises the first end from 2 to 4,
    // while the diagonal leaves the last at 2.
    Laid(5, 3, kTrackDiagonal);
    r->calc_diagonal_track_surplus_pixel(FirstLine(lone), begin, end);
    EXPECT_EQ(begin, 4.0);
    EXPECT_EQ(end, 2.0);
}

TEST_F(TrackDiagonalTest, ShiftOfTheCellsLongDiagonals) {
    TrackRenderer* r = MakeTrack(8, 8);
    // Starting at 9 shows that the zeros are really written, even for a null cell.
    vertex rising{9, 9, 9}, falling{9, 9, 9};
    r->object_truck_calc_diagonal_shifted(nullptr, rising, falling);
    EXPECT_EQ(rising.x, 0.0);
    EXPECT_EQ(falling.z, 0.0);
    r->object_truck_calc_diagonal_shifted(Laid(1, 1, kTrackStraight), rising, falling);
    EXPECT_EQ(rising.x, 0.0);
    EXPECT_EQ(falling.x, 0.0);

    // The palette diagonal turned a quarter at a time, and two crossing diagonals.
    const double d = 0.05;
    struct Case {
        int turns;
        vertex rising, falling;
    };
    // Each quarter turn takes a shift (x, z) to (-z, x), so (d, d) becomes (-d, d), and the result
    // moves between the two outputs: even turns fill falling, odd turns rising, and the other one
    // must be zero.
    for (const Case& c : {Case{0, {0, 0, 0}, {d, 0, d}}, Case{1, {-d, 0, d}, {0, 0, 0}},
                          Case{2, {0, 0, 0}, {-d, 0, -d}}, Case{3, {d, 0, -d}, {0, 0, 0}}}) {
        r->object_truck_calc_diagonal_shifted(Laid(SInt16(2 + c.turns), 2, kTrackDiagonal, c.turns),
                                              rising, falling);
        EXPECT_DOUBLE_EQ(rising.x, c.rising.x) << c.turns;
        EXPECT_DOUBLE_EQ(rising.z, c.rising.z) << c.turns;
        EXPECT_DOUBLE_EQ(falling.x, c.falling.x) << c.turns;
        EXPECT_DOUBLE_EQ(falling.z, c.falling.z) << c.turns;
        EXPECT_EQ(rising.y, 0.0);
    }
    CTrackItem* both = Laid(2, 5, kTrackDiagonal, 2);
    // Added after the two quarter turns, so this second diagonal stays unturned. Its (d, d)
    // cancels the (-d, -d) of the first; adding it before turning would rotate both and leave no
    // cancellation.
    both->AppnedTrackRail(kTrackDiagonal, LineItem::kLineRail);
    r->object_truck_calc_diagonal_shifted(both, rising, falling);
    EXPECT_NEAR(falling.x, 0.0, 1e-12);
    EXPECT_NEAR(falling.z, 0.0, 1e-12);
}
