// CDocumentRenderer: the tunnel questions the track and ground ask of a cell, and the portal
// arches drawn at the open sides of a tunnel mouth.
#include "render/CDocumentRenderer.h"

#include <GL/gl.h>

namespace {

using Side = CTrackItem::BoolRect::eSide;

// A portal is never fainter than this.
constexpr float kMinPortalAlpha = 0.5f;
// The arch stands this many rail thicknesses above the level.
constexpr double kPortalLiftPerRail = 0.249;
// The portal's depth per ground cell.
constexpr double kPortalDepthPerCell = 0.1;

// The turn of the portal about the cell centre for each side, in side order.
constexpr double kPortalAngle[CTrackItem::BoolRect::kSideCount] = {90, 0, -90, 180,
                                                                   45, -45, -135, 135};

bool IsCorner(SInt32 side) { return side >= Side::kTopLeft; }

} // namespace

SInt32 CDocumentRenderer::isTunnelTrack(CTrackItem* item) {
    return item != nullptr && item->IsTunnelTrack() ? 1 : 0;
}

SInt32 CDocumentRenderer::isTunnelThresholdTrack(CTrackItem* item, CTrackItem::BoolRect& flags) {
    return item != nullptr && item->IsTunnelThresholdTrack(flags) ? 1 : 0;
}

SInt32 CDocumentRenderer::IsTunnelHallTrack(CTrackItem* item, CTrackItem::BoolRect& flags) {
    return item != nullptr && item->IsTunnelHallTrack(flags) ? 1 : 0;
}

void CDocumentRenderer::object_truck_tunnel_face(CTrackItem* item,
                                                 const CTrackItem::BoolRect& flags, float alpha) {
    if (item == nullptr) return;
    if (alpha < kMinPortalAlpha) {
        glColor4f(1.0f, 1.0f, 1.0f, kMinPortalAlpha);
        alpha = kMinPortalAlpha;
    }
    const TrackCell cell = item->GetTrackCell();
    bool anyCorner = false;
    for (SInt32 k = Side::kTopLeft; k < Side::kSideCount; ++k) anyCorner |= flags.flag[k] != 0;
    vertex rising, falling;
    if (anyCorner) object_truck_calc_diagonal_shifted(item, rising, falling);
    const RenderInfo& r = renderInfo;
    const double half = 0.5 * r.landscapeCellSize;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (SInt32 k = 0; k < Side::kSideCount; ++k) {
        if (flags.flag[k] == 0 || (!IsCorner(k) && anyCorner)) continue;
        glPushMatrix();
        if (k == Side::kTopLeft || k == Side::kBottomRight)
            glTranslated(rising.x, rising.y, rising.z);
        else if (IsCorner(k))
            glTranslated(falling.x, falling.y, falling.z);
        glTranslated(cell.column * r.trackWidth, r.railThickness * kPortalLiftPerRail,
                     cell.row * r.trackWidth);
        glTranslated(half, 0.0, half);
        glRotated(kPortalAngle[k], 0, 1, 0);
        glTranslated(-half, 0.0, -half);
        if (IsCorner(k)) glTranslated(0.0, 0.0, 0.5 * r.trackWidth);
        object_arch(alpha, r.landscapeCellSize, r.landscapeCellSize + r.railThickness,
                    kPortalDepthPerCell * r.landscapeCellSize, nullptr);
        glPopMatrix();
    }
    glPopMatrix();
}
