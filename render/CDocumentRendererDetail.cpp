// CDocumentRenderer: level of detail and fade by distance from the eye.
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOverviewMinFarCells = 30.0;
constexpr double kNearPerFar = 0.75;
constexpr double kViewFarCells = 20.0;
constexpr double kViewNearCells = 10.0;
constexpr double kDetailBands = 10.0;
constexpr double kAlphaPerDetail = 0.1;
constexpr SInt32 kLastDetail = 11; // exactly at the far limit

// The distance from the eye to the farthest corner of the box that holds every cell's
// reference point: the board from the ground up to the top track level.
double FarthestCorner(const vertex& eye, double width, double height, double depth) {
    const auto farther = [](double p, double high) { return std::max(std::abs(p), std::abs(p - high)); };
    const double dx = farther(eye.x, width);
    const double dy = farther(eye.y, height);
    const double dz = farther(eye.z, depth);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void CDocumentRenderer::getDistanceDetailLimit(float& nearLimit, float& farLimit) {
    const RenderInfo& r = renderInfo;
    if (viewType == kOverviewView) {
        vertex eye;
        vertex at;
        vertex up;
        currentCamera(eye, at, up);
        // Past the layout's farthest corner by the margin: the overview keeps the whole
        // layout, however long it is, and fades only its far part.
        const double top = (CTrackItem::kLevelCount - 1) * r.trackHeight;
        const double far = std::max(kOverviewMinFarCells * r.trackWidth,
                                    FarthestCorner(eye, r.baseWidth, top, r.baseDepth) + r.baseMargin);
        farLimit = float(far);
        nearLimit = float(kNearPerFar * far);
    } else {
        farLimit = float(kViewFarCells * r.trackWidth);
        nearLimit = float(kViewNearCells * r.trackWidth);
    }
}

float CDocumentRenderer::getDistanceDetailTransparentBlend(eDetail detail) {
    if (detail == kDetailFull) return 1.0f;
    if (detail == kDetailHidden) return 0.0f;
    return float(1.0 + (-kAlphaPerDetail) * std::abs(SInt32(detail)));
}

void CDocumentRenderer::getDistanceDetailTransparentBlend(float distance, eDetail& detail,
                                                          float& alpha) {
    if (document != nullptr &&
        document->GetPreferenceDataFlg(rendererflags::kDetailOff |
                                       rendererflags::kDetailAndFarLimitOff)) {
        detail = kDetailFull;
        alpha = 1.0f;
        return;
    }
    float nearLimit = 0.0f;
    float farLimit = 0.0f;
    getDistanceDetailLimit(nearLimit, farLimit);
    detailFromDistance(distance, nearLimit, farLimit, detail, alpha);
}

// Ten equal bands between near and far fade from 0.9 to 0.0; exactly far gives 11.
void CDocumentRenderer::detailFromDistance(float distance, float nearLimit, float farLimit,
                                           eDetail& detail, float& alpha) {
    if (distance < nearLimit) {
        detail = kDetailFull;
        alpha = 1.0f;
    } else if (distance <= farLimit) {
        const float band = float((farLimit - nearLimit) / kDetailBands);
        detail = band > 0.0f ? eDetail(1 + SInt32(std::trunc((distance - nearLimit) / band)))
                             : eDetail(kLastDetail);
        alpha = float(1.0 - kAlphaPerDetail * SInt32(detail));
    } else {
        detail = kDetailHidden;
        alpha = 0.0f;
    }
}
