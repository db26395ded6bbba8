// CDocumentRenderer: the track of one cell. All lines of a cell on a level are recorded into
// the cell's own display list (one per level of detail and one for the shadow pass) and
// replayed; each line is its built-in piece placed into the cell, on the CPU while the list
// records. Also the blended pass that lays a ballast strip under the rails of the ground
// level.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"
#include "model/LineItem.h"
#include "render/PlacedGeometry.h"
#include "render/RendererFlags.h"
#include "render/TrackSweep.h"

#include <GL/gl.h>

namespace {

// Lines sit this far above their level, per cell size, besides a rail thickness.
constexpr double kLineLiftPerCell = 0.0001;
// The blend strips sit this fraction of the ground lift above the ground.
constexpr double kBlendStripLiftPerGroundLift = 0.1;

} // namespace

void CDocumentRenderer::object_track(CTrackItem* item, bool shadow, float alpha,
                                     eDetail detail) {
    if (item == nullptr) return;
    const SInt32 level = item->GetLevel();
    const TrackCell cell = item->GetTrackCell();
    CTrackItem::BoolRect flags;
    const unsigned long start = getStartTrackDisplayListIndexID(level, detail, shadow);
    if (start == 0) {
        if (detail == kDetailHidden && !shadow && isTunnelThresholdTrack(item, flags) == 1)
            object_truck_tunnel_face(item, flags, alpha);
        return;
    }
    const SInt32 threshold = isTunnelThresholdTrack(item, flags);
    const SInt32 tunnel = isTunnelTrack(item);
    const unsigned long id = getTrackDisplayListIndexID(cell.column, cell.row, start);
    if (callDisplayList(id)) return;
    const std::vector<LineItem*> lines = *item->GetLineItemList();
    // Heights computed now would drop the cell's lists, this one while it records.
    for (LineItem* line : lines)
        if (line != nullptr) tracksweep::EnsureDepths(line);
    createNewDisplayList(id);
    // The list holds its lines placed on the CPU, their pieces drawn into it: no matrix
    // calls and no nested lists, so that it replays as few draws. A tunnel mouth draws
    // through GL's own matrices.
    placed::PlacedGeometry placement;
    bool first = true;
    for (LineItem* line : lines) {
        RailInfo info;
        const eRailType shape = line != nullptr ? CTrackItem::GetRailInfo(line->GetPtList(), info)
                                                : kRailNone;
        if (shape > kRailNone) {
            {
                placed::StPlacement placing(placement);
                object_track_rail(item, shape, line, shadow, alpha, detail);
                placement.Finish();
            }
            if (!shadow && tunnel == 1 && threshold == 1 && first)
                object_truck_tunnel_face(item, flags, alpha);
        }
        first = false;
    }
    endDisplayList();
}

void CDocumentRenderer::object_track_rail(CTrackItem* item, eRailType, LineItem* line,
                                          bool shadow, float alpha, eDetail detail) {
    if (item == nullptr || alpha == 0.0f || LineItem::FindLineItem(line) == nullptr) return;
    const TrackCell cell = item->GetTrackCell();
    const double c = renderInfo.trackWidth;
    placed::PushMatrix();
    placed::Translate(cell.column * c, renderInfo.railThickness + kLineLiftPerCell * c,
                      cell.row * c);
    object_original_track(item, line, shadow, alpha, detail);
    placed::PopMatrix();
}

void CDocumentRenderer::object_original_track(CTrackItem* item, LineItem* line, bool shadow,
                                              float alpha, eDetail detail) {
    if (item == nullptr || LineItem::FindLineItem(line) == nullptr) return;
    RailInfo info;
    line->GetRailInfo(info);
    const eRailType shape = line->GetRailType();
    if (shape < kRailStraight || shape > kRailDiagonal) return;
    const double c = renderInfo.trackWidth;
    placed::PushMatrix();
    tracksweep::PlaceInCell(info, c);
    if (shape == kRailDiagonal) {
        double begin = 2.0, end = 2.0;
        calc_diagonal_track_surplus_pixel(line, begin, end);
        const auto b = SInt16(begin), e = SInt16(end);
        line->SetDiagonalSurplusPixels(SInt16(-b), b, e, SInt16(-e));
    }
    if (line->IsRailType())
        object_original_track_rail(line, shadow, alpha, detail);
    else
        object_original_track_road(line, shadow, alpha, detail);
    placed::PopMatrix();
}

void CDocumentRenderer::drawRendererTrackBlendObjectGL(ItemDataMap& items) {
    const bool stripsOff =
        document != nullptr && document->GetPreferenceDataFlg(rendererflags::kBlendStripsOff);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const double c = renderInfo.trackWidth;
    for (auto it = items.rbegin(); it != items.rend() && !stripsOff; ++it) {
        CTrackItem* item = it->second.trackItem;
        if (item == nullptr || item->GetLevel() != 0 || !item->HasRailTrack()) continue;
        const TrackCell cell = item->GetTrackCell();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(cell.column * c, kBlendStripLiftPerGroundLift * renderInfo.groundLift,
                     cell.row * c);
        // Drawing a strip only retypes the line for a moment: the cell's list of lines
        // itself stays as it is.
        for (LineItem* line : *item->GetLineItemList()) {
            if (line == nullptr || !line->IsRailType()) continue;
            const LineItem::eLineItemType type = line->GetLineItemType();
            line->SetLineItemType(LineItem::kLineBallastRoad);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            object_original_track(item, line, false, 1.0f, kDetailFull);
            line->SetLineItemType(type);
        }
        glPopMatrix();
    }
    glDisable(GL_BLEND);
}
