// Rail shapes: classification from end points, the shape constants, the turn and mirror
// that move each shape onto its ends, palette lists and sampling along a line.
#include "model/LineItem.h"
#include "tests/model/TrackFixture.h"

#include <cmath>

namespace {

constexpr double kExact = 1e-9;
constexpr double kPoint = 1e-6;

struct ShapeCase {
    SInt32 ax, ay, bx, by;
    eRailType shape;
};

TEST(RailShape, EndPointsDecideTheShape) {
    const ShapeCase cases[] = {
        {0, 20, 40, 20, kRailStraight},  {0, 20, 20, 0, kRailQuarterCurve},
        {0, 20, 40, 4, kRailLongCurve},  {0, 4, 4, 0, kRailCornerArc},
        {4, 40, 40, 20, kRailSideCurve}, {4, 40, 40, 4, kRailDiagonal},
        {0, 13, 40, 13, kRailNone},      {20, 0, 20, 40, kRailStraight},
        {0, 36, 40, 36, kRailLongCurve},
    };
    for (const ShapeCase& c : cases) {
        Point a, b;
        a.h = static_cast<SInt16>(c.ax), a.v = static_cast<SInt16>(c.ay);
        b.h = static_cast<SInt16>(c.bx), b.v = static_cast<SInt16>(c.by);
        EXPECT_EQ(LineItem::GetRailType(a, b), c.shape) << c.ax << "," << c.ay;
        EXPECT_EQ(LineItem::GetRailType(Ends(c.ax, c.ay, c.bx, c.by)), c.shape);
    }
    EXPECT_EQ(LineItem::GetRailType(Points({{0, 20}})), kRailTooShort);
}

TEST(RailShape, ConstantsHaveTheirExactValues) {
    const RailShapeConstants& k = GetRailShapeConstants();
    EXPECT_NEAR(k.S, 4.721359549995796, kExact);
    EXPECT_NEAR(k.A, 41.81031484071385, kExact);
    EXPECT_NEAR(k.C.x, 51.25615609030119, kExact);
    EXPECT_NEAR(k.C.z, 80.96965597795986, kExact);
    EXPECT_NEAR(k.D, 38.17890855023083, kExact);
    EXPECT_NEAR(k.E, 311.36098288028506, kExact);

    struct Geometry {
        eTrackType type;
        double sweep, beginAngle, endAngle, length;
        SInt32 divisions;
    };
    const Geometry table[] = {
        {kTrackStraight, 0.0, 0.0, 0.0, 40.0, 9},
        {kTrackQuarterCurve, 90.0, 180.0, 90.0, 31.4159265, 9},
        {kTrackLongCurve, 41.81031484071385, 180.0, 138.18968515928615, 43.783659265924186, 9},
        {kTrackCornerArc, 6.379370318572299, 138.18968515928615, 131.81031484071385,
         6.680460968151632, 3},
        {kTrackSideCurve, 38.17890855023083, 311.36098288028506, 349.5398914305159,
         41.31355481199164, 9},
        {kTrackDiagonal, 0.0, 0.0, 0.0, 49.891531786480016, 12},
    };
    for (const Geometry& g : table) {
        std::vector<Pt> list;
        InitPtList(g.type, list);
        RailInfo info;
        EXPECT_EQ(LineItem::GetRailInfo(list, info), static_cast<eRailType>(g.type));
        EXPECT_NEAR(info.sweep, g.sweep, kExact) << g.type;
        EXPECT_NEAR(info.beginAngle, g.beginAngle, kExact) << g.type;
        EXPECT_NEAR(info.endAngle, g.endAngle, kExact) << g.type;
        EXPECT_NEAR(info.length, g.length, kExact) << g.type;
        EXPECT_EQ(info.divisionCount, g.divisions);
        EXPECT_EQ(info.rotation, 0.0);
        EXPECT_EQ(info.mirrorX, 1.0);
        EXPECT_EQ(info.mirrorZ, 1.0);
    }
}

// Every palette shape, in all eight orientations of the cell, keeps its geometry on its
// own end points: the sampled ends meet the listed ends (which round the off-centre
// coordinate S to a whole unit).
TEST(RailShape, EveryOrientationSamplesItsOwnEnds) {
    constexpr double kRounding = 0.73;
    for (int type = kTrackStraight; type <= kTrackDiagonal; ++type) {
        for (int mirror = 0; mirror < 2; ++mirror) {
            for (int turns = 0; turns < 4; ++turns) {
                LineItem line(static_cast<eRailType>(type), nullptr);
                if (mirror) line.Reverse_H();
                for (int i = 0; i < turns; ++i) line.Rotate(90);
                ASSERT_EQ(line.GetRailType(), type);
                const std::vector<Pt>& list = line.GetPtList();
                for (const Pt* p : {&list.front(), &list.back()}) {
                    EXPECT_NEAR(p->position.x, p->x, kRounding)
                        << "shape " << type << " mirror " << mirror << " turns " << turns;
                    EXPECT_NEAR(p->position.z, p->y, kRounding)
                        << "shape " << type << " mirror " << mirror << " turns " << turns;
                }
            }
        }
    }
}

TEST(RailShape, TransformsOfTheEdgeCases) {
    RailInfo info;
    LineItem::GetRailInfo(Ends(20, 0, 20, 40), info);
    EXPECT_EQ(info.rotation, -90.0);
    vertex p;
    ASSERT_TRUE(LineItem::CalcRailPoint(kRailStraight, 0.0, info, p, nullptr));
    EXPECT_NEAR(p.x, 20.0, kPoint);
    EXPECT_NEAR(p.z, 0.0, kPoint);
    ASSERT_TRUE(LineItem::CalcRailPoint(kRailStraight, 1.0, info, p, nullptr));
    EXPECT_NEAR(p.x, 20.0, kPoint);
    EXPECT_NEAR(p.z, 40.0, kPoint);

    LineItem::GetRailInfo(Ends(20, 40, 40, 20), info);
    EXPECT_EQ(info.rotation, 90.0);
    EXPECT_EQ(info.mirrorX, -1.0);

    EXPECT_FALSE(LineItem::CalcRailPoint(kRailNone, 0.5, info, p, nullptr));
    EXPECT_EQ(p.x, 0.0);
}

TEST(RailShape, RotatingAndMirroringMovePointsAndGeometry) {
    LineItem curve(kRailQuarterCurve, nullptr);
    curve.Rotate(90);
    const std::vector<Pt> expected = Points({{20, 0}, {20, 4}, {21, 8}, {23, 12}, {25, 15},
                                             {28, 17}, {32, 19}, {36, 20}, {40, 20}});
    ASSERT_EQ(curve.GetPtList().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(curve.GetPtList()[i].x, expected[i].x) << i;
        EXPECT_EQ(curve.GetPtList()[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(curve.GetRailType(), kRailQuarterCurve);

    LineItem diagonal(kRailDiagonal, nullptr);
    diagonal.Reverse_H();
    EXPECT_EQ(diagonal.GetPtList().front().x, 36);
    EXPECT_EQ(diagonal.GetPtList().front().y, 40);
    EXPECT_EQ(diagonal.GetPtList().back().x, 0);
    EXPECT_EQ(diagonal.GetPtList().back().y, 4);
    RailInfo info;
    diagonal.GetRailInfo(info);
    EXPECT_EQ(info.rotation, 0.0);
    EXPECT_EQ(info.mirrorX, -1.0);
}

struct SampleCase {
    eRailType shape;
    double offset;
    double x, z;
};

TEST(RailShape, SamplesAlongPaletteLines) {
    const SampleCase cases[] = {
        {kRailQuarterCurve, 0.0, 0.0, 20.0},
        {kRailQuarterCurve, 4.0, 14.1421356, 14.1421356},
        {kRailQuarterCurve, 8.0, 20.0, 0.0},
        {kRailLongCurve, 8.0, 40.0, 4.7213595},
        {kRailSideCurve, 0.0, 4.7213595, 40.0},
        {kRailStraight, 2.0, 10.0, 20.0},
    };
    for (const SampleCase& c : cases) {
        LineItem line(c.shape, nullptr);
        vertex p;
        ASSERT_TRUE(line.GetPoint(c.offset, p));
        EXPECT_NEAR(p.x, c.x, kPoint) << c.shape << " at " << c.offset;
        EXPECT_NEAR(p.z, c.z, kPoint) << c.shape << " at " << c.offset;
    }
}

TEST(RailShape, LongDiagonalExtensionsMoveItsEnds) {
    LineItem line(kRailDiagonal, nullptr);
    line.SetDiagonalSurplusPixels(-2, 2, 2, -2);
    vertex p;
    ASSERT_TRUE(line.GetPoint(0.0, p));
    EXPECT_NEAR(p.x, 2.7213595, kPoint);
    EXPECT_NEAR(p.z, 42.0, kPoint);
    ASSERT_TRUE(line.GetPoint(12.0, p));
    EXPECT_NEAR(p.x, 42.0, kPoint);
    EXPECT_NEAR(p.z, 2.7213595, kPoint);
    SInt16 begin = 0, end = 0;
    line.GetDiagonalSurplusPixels(begin, end);
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 2);
}

TEST(RailShape, OffsetsAndPixels) {
    LineItem straight(kRailStraight, nullptr);
    EXPECT_DOUBLE_EQ(straight.ConvertOffset2Pixel(4.0), 20.0);
    EXPECT_DOUBLE_EQ(straight.ConvertPixel2Offset(10.0), 2.0);
    EXPECT_DOUBLE_EQ(straight.GetGLLength(2.0), 2.0);

    std::vector<Pt> one = Points({{0, 20}});
    LineItem point(one, nullptr);
    EXPECT_EQ(point.ConvertOffset2Pixel(1.0), 0.0);
    EXPECT_EQ(point.ConvertPixel2Offset(1.0), 0.0);
    vertex p{1.0, 2.0, 3.0};
    EXPECT_FALSE(point.GetPoint(0.0, p));
    EXPECT_FALSE(straight.GetPoint(8.5, p));
}

} // namespace
