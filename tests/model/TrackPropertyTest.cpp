// Lines from random end points, under every transform: nothing crashes, shapes stay in
// range, sampled values are finite or reported as failures, counts are never negative.
#include "tests/model/TrackFixture.h"

#include <cmath>
#include <random>

namespace {

// Random point lists go into cells as lines, and after each transform the lines are sampled at
// offsets inside and outside their range. A call that can report failure may refuse such input,
// while one without that choice must still give a finite number. The cells of all rounds stay in
// the model, so the height fitting at the end runs over the whole network they form.
class TrackPropertyTest : public TrackFixture {};

constexpr int kRounds = 400;
constexpr SInt32 kLowest = -50;
constexpr SInt32 kHighest = 90;
constexpr int kMaxPoints = 20;

bool Finite(const vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckLine(const LineItem& line) {
    // A failed ASSERT leaves only this helper; the test goes on with the next line.
    ASSERT_GE(line.GetRailType(), kRailTooShort);
    ASSERT_LE(line.GetRailType(), kRailDiagonal);
    RailInfo info;
    line.GetRailInfo(info);
    // Parameters below 0 and above 1 lie off the rail. Returning false is accepted for them, but a
    // point reported as found must be finite.
    for (double t : {-0.5, 0.0, 0.3, 1.0, 1.5}) {
        vertex p;
        if (LineItem::CalcRailPoint(line.GetRailType(), t, info, p, &line)) {
            EXPECT_TRUE(Finite(p));
        }
    }
    const double last = line.GetOffsetMax();
    // The offsets cover before the start, the exact ends, past the end and not-a-number. GetDepth
    // has no way to refuse, so it must be finite for all of them.
    for (double offset : {-1.0, 0.0, 0.5, last / 2.0, last, last + 0.5, std::nan("")}) {
        vertex p;
        if (line.GetPoint(offset, p)) {
            EXPECT_TRUE(Finite(p));
        }
        EXPECT_TRUE(std::isfinite(line.GetDepth(offset, true)));
        // The step holds a non-const pointer, hence the cast.
        const LineItem::StepInfo step{const_cast<LineItem*>(&line), offset, 0};
        Point q;
        // The pixel result is not looked at; the call only has to return.
        LineItem::GetPoint(step, q);
        EXPECT_TRUE(std::isfinite(LineItem::GetDepth(step)));
    }
    EXPECT_TRUE(std::isfinite(line.ConvertOffset2Pixel(1.0)));
    EXPECT_TRUE(std::isfinite(line.ConvertPixel2Offset(1.0)));
}

TEST_F(TrackPropertyTest, RandomLinesUnderEveryTransform) {
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<SInt32> coord(kLowest, kHighest);
    // Zero and one point are drawn as well, so lists too short to form a line are part of the
    // input.
    std::uniform_int_distribution<int> count(0, kMaxPoints);
    std::uniform_int_distribution<int> kind(0, 5);
    const LineItem::eLineItemType kinds[] = {LineItem::kLineRail, LineItem::kLineRoad,
                                             LineItem::kLineBallastRoad, LineItem::kLineRoadOther,
                                             LineItem::kLineMonorailStraddle,
                                             LineItem::kLineMonorailSuspended};
    for (int round = 0; round < kRounds; ++round) {
        CTrackItem* cell = Cell(round % CTrackItem::kLevelCount, static_cast<SInt16>(round), 0);
        for (int n = 0; n < 3; ++n) {
            std::vector<Pt> list;
            const int points = count(random);
            for (int i = 0; i < points; ++i) list.emplace_back(coord(random), coord(random));
            cell->GetCTrack()->AppnedPtList(list, kinds[kind(random)]);
        }
        // Step 0 checks the lines as built. The later steps build on each other, so the last one
        // sees a line that was rotated, mirrored twice and shifted twice.
        for (int step = 0; step < 6; ++step) {
            switch (step) {
            case 1: cell->Rotate(); break;
            case 2: cell->Reverse_H(); break;
            case 3: cell->Reverse_V(); break;
            // Dividing by 10 keeps the shift between -5 and 9 units.
            case 4: cell->GetCTrack()->Shift_H(coord(random) / 10); break;
            case 5: cell->GetCTrack()->Shift_V(coord(random) / 10); break;
            default: break;
            }
            for (const LineItem* line : *cell->GetLineItemList()) CheckLine(*line);
            EXPECT_GE(CTrackItem::calcTrackRailJunction(cell), 0);
            EXPECT_GE(CTrackItem::calcTrackRailCrossing(cell), 0);
            CTrackItem::BoolRect flags;
            cell->GetLineThreshold(flags, nullptr);
            Rect spot;
            cell->FindTrackRailEmptySpase(spot, true);
        }
        if (round > 0) {
            // The cell of the round before was made on level 0 only when its round number divides
            // by the level count; otherwise an empty cell is made here and takes part in the pair.
            CTrackItem* previous = Cell(0, static_cast<SInt16>(round - 1), 0);
            EXPECT_GE(CTrackItem::calcAppendTrackRailJunction(cell, previous), 0);
            EXPECT_GE(CTrackItem::calcTrackRailCrossing(cell, previous), 0);
        }
    }
    // Heights fitted over the whole random network stay finite and never sink below 0.
    CTrackItem::RecalcLineItemVertexPoint();
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level)
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level))
            for (const LineItem* line : *entry.second->GetLineItemList())
                for (const Pt& p : line->GetPtList()) {
                    EXPECT_TRUE(std::isfinite(p.depth));
                    // A point the fitting gave no height keeps the marker value, which is the one
                    // exception to the lower limit.
                    EXPECT_TRUE(p.depth >= 0.0f || p.depth == Pt::kUnknownDepth);
                }
}

} // namespace
