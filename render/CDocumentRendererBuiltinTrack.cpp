// CDocumentRenderer: the built-in track pieces. Each shape and line item type is drawn once
// in a cell at the origin and recorded under a fixed name per diagonal variant, level of
// detail and pass; flat lines replay their piece lifted to their height, sloped lines are
// swept with their own heights.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/LineItem.h"
#include "render/PlacedGeometry.h"
#include "render/RendererShared.h"
#include "render/TrackSweep.h"
#include "render/TrackTextures.h"

#include <cmath>

namespace {

using renderershared::DrawsGL;

// A list name is base + 90 * group + 10 * variant + detail. Five groups with variants 0 to 8 and
// details 0 to 9 fill 337 to 786, just short of the shadow base at 788. A sixth group would run
// into the shadow names, so the bases would have to move first.
constexpr unsigned long kPieceBase = 337;
constexpr unsigned long kPieceShadowBase = 788;
constexpr unsigned long kPiecesPerGroup = 90;
constexpr unsigned long kPiecesPerVariant = 10;
// Must not exceed kPiecesPerVariant, or the highest details of one variant would take the names of
// the next.
constexpr SInt32 kPieceDetails = 10;
constexpr float kRailColor[3] = {0.2f, 0.2352941f, 0.3137255f};
// A line with no more than this many segments has no sleepers.
constexpr double kSleeperSegmentsPerCell = 9.0;
constexpr double kSleeperExtraSegments = 2.0;
constexpr SInt32 kMinSleeperSegments = 2;
constexpr double kHalfTurn = 180.0;
constexpr double kDiagonalNear = 2.0;
constexpr double kDiagonalFar = 4.0;

// The types recorded in advance. A type added here also needs its own number in PieceGroup,
// because the default there would give it the names of the rail pieces.
constexpr SInt32 kPieceTypes[] = {LineItem::kLineRail, LineItem::kLineRoad,
                                  LineItem::kLineBallastRoad, LineItem::kLineMonorailStraddle,
                                  LineItem::kLineMonorailSuspended};

unsigned long PieceGroup(SInt32 type) {
    switch (type) {
    case LineItem::kLineRoad: return 1;
    case LineItem::kLineBallastRoad: return 2;
    case LineItem::kLineMonorailStraddle: return 3;
    case LineItem::kLineMonorailSuspended: return 4;
    default: return 0;
    }
}

unsigned long PieceVariant(eRailType shape, double begin, double end) {
    switch (shape) {
    case kRailQuarterCurve: return 1;
    case kRailLongCurve: return 2;
    case kRailCornerArc: return 3;
    case kRailSideCurve: return 4;
    case kRailDiagonal:
        // Exact comparison of doubles works here because surpluses are stored as whole units, and
        // small integers such as 2 and 4 are represented exactly.
        if (begin == kDiagonalNear && end == kDiagonalNear) return 5;
        if (begin == kDiagonalNear && end == kDiagonalFar) return 6;
        if (begin == kDiagonalFar && end == kDiagonalNear) return 7;
        if (begin == kDiagonalFar && end == kDiagonalFar) return 8;
        return 0;
    default: return 0;
    }
}

// The surplus a line stores: begin and end, cut to whole units.
void StoreSurplus(LineItem& line, double begin, double end) {
    // Each surplus is stored as a pair of opposite signs: begin 2 and end 4 become -2, 2, 4, -4.
    const auto b = SInt16(std::trunc(begin)), e = SInt16(std::trunc(end));
    line.SetDiagonalSurplusPixels(SInt16(-b), b, e, SInt16(-e));
}

// Swaps the winding for the life of the object when exactly one scale mirrors.
class StPieceWinding : public placed::StReversedWinding {
public:
    // Callers create this before they call or open a list, so the winding is chosen per line while
    // mirrored and unmirrored lines share one recorded piece.
    explicit StPieceWinding(const RailInfo& info)
        : placed::StReversedWinding(tracksweep::IsMirrored(info)) {}
};

// Whether a piece is drawn from its list: not while a placement records (a cell's list
// holds its pieces' geometry placed, no nested lists).
bool PieceFromList(unsigned long name) {
    return name != 0 && placed::Current() == nullptr;
}

// While a placement records, a line that would replay its piece draws the piece itself:
// drawPiece draws it from a line of the piece's shape at the origin, here lifted and wound
// as the replay would be. False when the line replays or is swept as usual.
template <class DrawPiece>
bool PlacePiece(const LineItem& line, bool flat, unsigned long name, double lift,
                const RailInfo& info, DrawPiece drawPiece) {
    // The test for a missing cell also ends a recursion. drawPiece goes through
    // object_original_track, whose line has no cell, and comes back to the same draw method and to
    // this function; there it returns false and the piece is swept. Without the test the two would
    // call each other forever.
    if (placed::Current() == nullptr || !flat || name == 0 || line.GetCTrackItem() == nullptr)
        return false;
    placed::PushMatrix();
    glDisable(GL_TEXTURE_2D);
    if (lift != 0.0) placed::Translate(0.0, lift, 0.0);
    {
        // The inner scope ends the winding change before the matrix is popped, the same nesting as
        // in the replaying path.
        StPieceWinding winding(info);
        drawPiece();
    }
    placed::PopMatrix();
    return true;
}

} // namespace

unsigned long CDocumentRenderer::get_original_track_displayListName(eRailType shape,
                                                                    SInt32 lineType, bool shadow,
                                                                    eDetail detail, double begin,
                                                                    double end) {
    // A detail outside 0 to 9 would land in another variant's names. It gets 0 instead, which
    // callers take to mean draw without a list.
    if (detail < 0 || detail >= kPieceDetails) return 0;
    // A quarter curve of plain road at detail 3 is 337 + 90 + 10 + 3 = 440, and its shadow is 788
    // + 103 = 891.
    return (shadow ? kPieceShadowBase : kPieceBase) + kPiecesPerGroup * PieceGroup(lineType) +
           kPiecesPerVariant * PieceVariant(shape, begin, end) + static_cast<unsigned long>(detail);
}

void CDocumentRenderer::get_original_track_rail_parameter(const std::vector<double>& depths,
                                                          bool& flat, double& begin, double& end,
                                                          double& lift) {
    // No depths counts as flat at height 0. Otherwise the line is flat only if every depth equals
    // the first. With a trackHeight of 4, depths 1, 1, 1 give a lift of 4; depths 1, 1.5, 2 give
    // begin 4, end 8 and a lift of 0, since a sloped line brings its heights into the sweep
    // itself.
    flat = true;
    begin = end = lift = 0.0;
    if (depths.empty()) return;
    const double h = renderInfo.trackHeight;
    begin = depths.front() * h;
    end = depths.back() * h;
    lift = begin;
    // Both sides of the comparison come from the same multiplication, so equal depths compare
    // equal without a tolerance.
    for (double depth : depths)
        if (depth * h != begin) {
            flat = false;
            lift = 0.0;
            return;
        }
}

bool CDocumentRenderer::get_original_track_rail_parameter_translate_height(LineItem* line,
                                                                           double& lift) {
    // Unlike pieceHeights, this reports a line without a cell as not flat and leaves lift
    // untouched; it also asks for the depths whatever the cell's level.
    if (line == nullptr || line->GetCTrackItem() == nullptr) return false;
    std::vector<double> depths;
    line->GetCTrackItem()->CalcLinePointDepthList(line, depths);
    bool flat = true;
    double begin = 0.0, end = 0.0;
    get_original_track_rail_parameter(depths, flat, begin, end, lift);
    return flat;
}

void CDocumentRenderer::object_original_track_road_translate_rotate(eRailType shape,
                                                                    RailInfo info) {
    // Curves are swept around the origin at the distance of their radius, so each shape first
    // moves the origin to its arc's centre and then turns the arc into place. Swapping the two
    // steps would swing the centre itself around. Other shapes are swept where they lie and need
    // neither.
    const double c = renderInfo.trackWidth;
    switch (shape) {
    case kRailQuarterCurve: placed::Rotate(info.endAngle - info.beginAngle, 0, 1, 0); break;
    case kRailLongCurve:
        placed::Translate(0.0, 0.0, -c);
        placed::Rotate(info.sweep - kHalfTurn, 0, 1, 0);
        break;
    case kRailCornerArc:
        placed::Translate(-c, 0.0, -c);
        placed::Rotate(-info.endAngle, 0, 1, 0);
        break;
    case kRailSideCurve:
        placed::Translate(info.centre.x / tracksweep::kCellUnits * c, 0.0,
                          info.centre.z / tracksweep::kCellUnits * c);
        placed::Rotate(tracksweep::kSideCurveExtraSweep - info.beginAngle, 0, 1, 0);
        break;
    default: break;
    }
}

bool CDocumentRenderer::pieceHeights(LineItem* line, double& lift) {
    std::vector<double> depths;
    CTrackItem* item = line->GetCTrackItem();
    // Depths are requested only for a cell above level 0. Otherwise the list stays empty, which
    // counts as flat with no lift, and this is also how a piece's line without a cell ends up at
    // height 0. The line must not be null.
    if (item != nullptr && item->GetLevel() > 0) item->CalcLinePointDepthList(line, depths);
    bool flat = true;
    double first = 0.0, last = 0.0;
    get_original_track_rail_parameter(depths, flat, first, last, lift);
    return flat;
}

void CDocumentRenderer::object_original_track_rail(LineItem* line, bool shadow, float alpha,
                                                   eDetail detail) {
    if (line == nullptr) return;
    RailInfo info;
    line->GetRailInfo(info);
    const eRailType shape = line->GetRailType();
    double begin = 0.0, end = 0.0;
    line->GetDiagonalSurplusPixels(begin, end);
    const unsigned long name =
        get_original_track_displayListName(shape, line->GetLineItemType(), shadow, detail, begin,
                                           end);
    double lift = 0.0;
    bool flat = pieceHeights(line, lift);
    const SInt32 type = line->GetLineItemType();
    if (PlacePiece(*line, flat, name, lift, info, [&] {
            object_original_track(shape, type, shadow, alpha, detail, begin, end);
        }))
        return;

    placed::PushMatrix();
    glDisable(GL_TEXTURE_2D);
    // The lift stays outside the list, so lines at different heights replay the same piece.
    if (lift != 0.0) placed::Translate(0.0, lift, 0.0);
    {
        StPieceWinding winding(info);
        // A sloped line must never be recorded: its heights are its own, and the list would repeat
        // them for every later line with that name.
        const bool record = flat && PieceFromList(name);
        if (record && callDisplayList(name)) {
            // The winding is restored by its scope, but the matrix isn't, so this early way out
            // has to pop it by hand.
            placed::PopMatrix();
            return;
        }
        if (record) createNewDisplayList(name);
        const RenderInfo& r = renderInfo;
        const double q = r.railGauge, t = r.railThickness;
        const double radius = info.radius / tracksweep::kCellUnits * r.trackWidth;
        const bool straight = tracksweep::IsStraightShape(shape);
        const double centre = straight ? 0.0 : radius;
        // A line one cell long gives trunc(9 + 2) = 11 segments, and one of a fifth of a cell
        // gives trunc(3.8) = 3. Below a ninth of a cell the result stays at 2 and the sleeper pass
        // is skipped.
        const double segments =
            std::trunc(info.length / tracksweep::kCellUnits * kSleeperSegmentsPerCell +
                       kSleeperExtraSegments);
        // The size is cast before the subtraction, so an empty point list gives -1 and not a huge
        // unsigned number.
        const SInt32 lineCount = SInt32(line->GetPtList().size()) - 1;
        struct Pass {
            double offset, width, height;
            bool sleepers;
        };
        // Sleepers span the whole gauge around the centre line, and the two rails lie half a gauge
        // to either side. With a radius of 10 and a gauge of 4 the offsets are 10, 8 and 12; on
        // straight shapes they are 0, -2 and 2.
        const Pass passes[] = {{centre, q, t, true},
                               {centre - q / 2.0, t, t, false},
                               {centre + q / 2.0, t, t, false}};
        for (const Pass& pass : passes) {
            if (pass.sleepers && !(segments > kMinSleeperSegments)) continue;
            if (!shadow) {
                if (pass.sleepers) {
                    placed::Color(r.sleeperColor[0], r.sleeperColor[1], r.sleeperColor[2], alpha);
                } else {
                    placed::Color(kRailColor[0], kRailColor[1], kRailColor[2], alpha);
                    placed::FlushAttributes(); // the colour goes in before the metal
                    COpenGLUtil::metal_material();
                }
            }
            placed::PushMatrix();
            object_original_track_road_translate_rotate(shape, info);
            // A straight, flat rail is a single box. Curves and slopes need one step per point
            // interval, and the sleeper pass keeps that count even on straight track.
            const SInt32 count = !pass.sleepers && straight && flat ? 1 : lineCount;
            object_track_rail_cube(line, pass.offset, pass.width, pass.height, count,
                                   shape != kRailSideCurve, pass.sleepers ? SInt32(segments) : 0,
                                   0.0, 1.0);
            // Takes the metal off again, so that it doesn't carry over to the next pass or to what
            // is drawn after this line.
            COpenGLUtil::init_material();
            placed::PopMatrix();
        }
        // White is set before the list is closed, so a replay ends with the same colour as a fresh
        // drawing and the rail colour doesn't tint later objects.
        if (!shadow) placed::Color(1.0f, 1.0f, 1.0f, alpha);
        if (record) endDisplayList();
    }
    placed::PopMatrix();
}

void CDocumentRenderer::object_original_track_road(LineItem* line, bool shadow, float,
                                                   eDetail detail) {
    if (line == nullptr) return;
    RailInfo info;
    line->GetRailInfo(info);
    const eRailType shape = line->GetRailType();
    const SInt32 type = line->GetLineItemType();
    double begin = 0.0, end = 0.0;
    line->GetDiagonalSurplusPixels(begin, end);
    double lift = 0.0;
    bool flat = pieceHeights(line, lift);
    // The other road kind has no piece of its own (its name would be the rail's): it is
    // always swept with its own heights.
    if (type == LineItem::kLineRoadOther) flat = false, lift = 0.0;
    // A line that isn't flat gets the name 0, and that alone keeps it out of PlacePiece and
    // PieceFromList; the steps below need no further test of flat.
    const unsigned long name =
        flat ? get_original_track_displayListName(shape, type, shadow, detail, begin, end) : 0;
    if (PlacePiece(*line, flat, name, lift, info, [&] {
            object_original_track(shape, type, shadow, 1.0f, detail, begin, end);
        }))
        return;
    const bool fromList = PieceFromList(name);

    placed::PushMatrix();
    glDisable(GL_TEXTURE_2D);
    if (lift != 0.0) placed::Translate(0.0, lift, 0.0);
    {
        StPieceWinding winding(info);
        if (fromList && callDisplayList(name)) {
            placed::PopMatrix();
            return;
        }
        if (fromList) createNewDisplayList(name);
        const tracktextures::RoadTextures textures = tracktextures::PieceTextures(type);
        // A negative id means that face has no texture. It becomes 0, the name OpenGL reserves for
        // its default texture.
        auto texture = [](SInt32 id) { return id < 0 ? 0 : GetBuildinTextureName(id); };
        placed::PushMatrix();
        object_original_track_road_translate_rotate(shape, info);
        object_track_road_cube(line, 0.0, texture(textures.top), texture(textures.side),
                               texture(textures.bottom), 0.0, 0.0, shadow);
        placed::PopMatrix();
        if (fromList) endDisplayList();
    }
    placed::PopMatrix();
}

void CDocumentRenderer::object_original_track(eRailType shape, SInt32 lineType, bool shadow,
                                              float alpha, eDetail detail, double begin,
                                              double end) {
    // A line without a cell has no level and no depths, so the draw method takes it as flat at
    // height 0 and sweeps it at the origin. If its name has no list yet and no placement is
    // recording, this call also records one.
    LineItem line(shape, nullptr);
    line.SetLineItemType(LineItem::eLineItemType(lineType));
    // The surplus has to be set before drawing, since the draw method reads it back from the line
    // to choose the variant in the list name.
    if (shape == kRailDiagonal) StoreSurplus(line, begin, end);
    if (line.IsRailType())
        object_original_track_rail(&line, shadow, alpha, detail);
    else
        object_original_track_road(&line, shadow, alpha, detail);
}

void CDocumentRenderer::init_original_track_displayList() {
    // The base name belongs to the straight rail at detail 0, and its presence stands for the
    // whole set. If a drawn line recorded it earlier, this returns at once and the other pieces
    // are recorded when they are first drawn.
    if (!DrawsGL() || displayListMap.contains(kPieceBase)) return;
    for (SInt32 d = 0; d < kPieceDetails; ++d) {
        const auto detail = eDetail(d);
        // The alpha is recorded into the rail pieces' colours. That works because the detail it
        // comes from is part of the list name.
        const float alpha = getDistanceDetailTransparentBlend(detail);
        for (bool shadow : {true, false}) {
            // Walks the enumeration from kRailStraight to kRailSideCurve, so a shape placed
            // between them is recorded too, with no surplus.
            for (SInt32 shape = kRailStraight; shape <= kRailSideCurve; ++shape)
                for (SInt32 type : kPieceTypes)
                    object_original_track(eRailType(shape), type, shadow, alpha, detail, 0.0,
                                          0.0);
            // Diagonals are recorded once for each pairing of near and far ends, the four variants
            // numbered 5 to 8.
            for (double end : {kDiagonalNear, kDiagonalFar})
                for (double begin : {kDiagonalNear, kDiagonalFar})
                    for (SInt32 type : kPieceTypes)
                        object_original_track(kRailDiagonal, type, shadow, alpha, detail, begin,
                                              end);
        }
    }
}
