// CDocumentRenderer: level of detail and fade by distance from the eye.
#include "render/CDocumentRenderer.h"

#include "geometry/CVector.h"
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

} // namespace

void CDocumentRenderer::getDistanceDetailLimit(float& nearLimit, float& farLimit) {
    const RenderInfo& r = renderInfo;
    if (viewType == kOverviewView) {
        vertex eye;
        vertex at;
        vertex up;
        currentCamera(eye, at, up);
        const double far = std::max(kOverviewMinFarCells * r.trackWidth,
                                    CVector::distance(eye, r.baseCenter) + r.baseMargin);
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
