// CDocumentRenderer: the world-unit sizes derived from the layout, and their accessors.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"
#include "render/RendererShared.h"

#include <algorithm>

namespace {

using renderershared::kFarPerSide;

// Defaults before a layout size is known.
constexpr double kDefaultBaseSize = 1.0;
constexpr double kDefaultMargin = 0.075;
constexpr double kDefaultRailGauge = 1.0;
constexpr double kDefaultTrainHeight = 1.0;
constexpr double kDefaultEyeRaise = 0.2;
constexpr double kDefaultRailThickness = 0.2;
constexpr float kDefaultShadowColor[4] = {0.0f, 0.0f, 0.0f, 0.3f};
constexpr float kSleeperColor[4] = {90.0f / 255.0f, 45.0f / 255.0f, 42.0f / 255.0f, 1.0f};

// Proportions of the layout's sizes.
constexpr double kCellSize = 1.0;
constexpr double kLevelHeightPerCell = 1.2;
constexpr double kRailGaugePerCell = 0.25;
constexpr double kRailThicknessPerGauge = 0.125;
// Works out at 0.1875, so the train height of 0.5 that InitRendererInfo sets gives an eye raise of
// 0.09375.
constexpr double kEyeRaisePerTrainHeight = 0.03125 * 6.0;
constexpr double kMarginPerSide = 0.075;
constexpr double kBallastPerRoad = 1.5;
constexpr double kWaterDepthCells = 11.0;
// Negative, so the water level falls below the ground at height 0: 1.0 * 11 * -0.015 = -0.165 for
// a cell of 1.0.
constexpr double kWaterDepthFactor = -0.015;
constexpr double kGroundLiftPerRail = 0.5;
constexpr double kEyeRadiusPerSide = 1.5;

// Line item types with a road section.
constexpr SInt32 kLineRoad = 2;
constexpr SInt32 kLineStraddleMonorail = 100;
constexpr SInt32 kLineSuspendedMonorail = 101;

} // namespace

// Fills only part of RenderInfo. Level height, road sizes, far distance and water level come from
// InitRendererInfo, which in turn leaves the two colours, the rotations and the light offset as
// they are set here.
void CDocumentRenderer::setDefaultRendererInfo() {
    RenderInfo& r = renderInfo;
    r.baseWidth = kDefaultBaseSize;
    r.baseDepth = kDefaultBaseSize;
    r.baseMargin = kDefaultMargin;
    r.trackWidth = kCellSize;
    r.railGauge = kDefaultRailGauge;
    r.trainHeight = kDefaultTrainHeight;
    r.eyeRaise = kDefaultEyeRaise;
    r.railThickness = kDefaultRailThickness;
    std::copy(std::begin(kDefaultShadowColor), std::end(kDefaultShadowColor), r.shadowColor);
    std::copy(std::begin(kSleeperColor), std::end(kSleeperColor), r.sleeperColor);
    r.renderXrot = 0.0;
    r.renderYrot = 0.0;
    std::fill(std::begin(r.light0Translate), std::end(r.light0Translate), 0.0f);
}

// Must run again whenever the column or row count changes, since the base, margin, far distance
// and eye radius are calculated from them here and stored. The cell size comes first because the
// other sizes are multiples of it.
void CDocumentRenderer::InitRendererInfo() {
    RenderInfo& r = renderInfo;
    r.trackWidth = kCellSize;
    // Cells are one unit wide, so the column count serves directly as the width; without a
    // document it is 0.
    r.baseWidth = GetCol();
    r.baseDepth = GetRow();
    r.baseCenter = {r.baseWidth * 0.5, 0.0, r.baseDepth * 0.5};

    r.trackHeight = r.trackWidth * kLevelHeightPerCell;
    // With a cell of 1.0 the gauge is 0.25, the train height 0.5, the rail thickness 0.03125 and
    // the ground lift 0.015625.
    r.railGauge = r.trackWidth * kRailGaugePerCell;
    r.trainHeight = r.railGauge + r.railGauge;
    r.eyeRaise = r.trainHeight * kEyeRaisePerTrainHeight;
    r.railThickness = r.railGauge * kRailThicknessPerGauge;
    r.landscapeCellSize = r.trackWidth;

    // The longer side sets margin, far distance and eye radius, so a long narrow layout still
    // fits: 20 by 10 cells give a margin of 1.5 and a radius limit of 30.
    const double larger = std::max(r.baseWidth, r.baseDepth);
    r.baseMargin = larger * kMarginPerSide;

    GetTrackRoadSize(kLineRoad, r.trackWidth, r.roadWidth, r.roadHeight, r.roadRaise);
    r.ballastRoadWidth = r.roadWidth * kBallastPerRoad;
    GetTrackRoadSize(kLineStraddleMonorail, r.trackWidth, r.straddleWidth, r.straddleHeight,
                     r.straddleRaise);
    GetTrackRoadSize(kLineSuspendedMonorail, r.trackWidth, r.suspendedWidth, r.suspendedHeight,
                     r.suspendedRaise);

    r.farDistance = larger * kFarPerSide;
    r.waterLevel = (r.trackWidth * kWaterDepthCells) * kWaterDepthFactor;
    r.groundLift = r.railThickness * kGroundLiftPerRail;
    eyeRadiusLimit = larger * kEyeRadiusPerSide;
    // Comes last, when the base size and the water level are already set.
    water_InitWaterSurfaces();
}

// Writes its results only for the three line types below; for another type the caller's variables
// keep their old values.
void CDocumentRenderer::GetTrackRoadSize(SInt32 lineType, double size, double& width,
                                         double& height, double& raise) {
    // The sections are measured in quarters of a cell. With size 1.0 a road is 0.5 wide and
    // 0.09375 high, and a suspended beam is 0.25 wide, 0.175 high and raised by 0.78125.
    const double q = size / 4.0;
    switch (lineType) {
    case kLineRoad:
        width = 2.0 * q;
        height = 3.0 * q / 8.0;
        raise = 0.0;
        break;
    case kLineStraddleMonorail:
        width = q / 2.0;
        height = 3.0 * q / 8.0;
        raise = height;
        break;
    case kLineSuspendedMonorail:
        width = q;
        height = 0.35 * 2.0 * q;
        raise = 9.0 * q / 8.0 + 2.0 * q;
        break;
    default:
        break;
    }
}

SInt32 CDocumentRenderer::GetCol() {
    return document != nullptr ? document->GetCol() : 0;
}

SInt32 CDocumentRenderer::GetRow() {
    return document != nullptr ? document->GetRow() : 0;
}

SRect32 CDocumentRenderer::GetFrameRect() {
    return document != nullptr ? document->GetFrameRect() : SRect32{};
}

double CDocumentRenderer::GetTrackWidth() {
    return renderInfo.trackWidth;
}

// The y component is the height of one level, 1.2 cells, and not the cell width.
void CDocumentRenderer::GetTrackWidth(vertex& out) {
    out = {renderInfo.trackWidth, renderInfo.trackHeight, renderInfo.trackWidth};
}

// The ground has no height of its own here, so y takes the longer side.
void CDocumentRenderer::GetBaseWidth(vertex& out) {
    out = {renderInfo.baseWidth, std::max(renderInfo.baseWidth, renderInfo.baseDepth),
           renderInfo.baseDepth};
}

double CDocumentRenderer::GetTrackRailThickness() {
    return renderInfo.railThickness;
}

// Hands out the member itself, so a write through the pointer changes what the renderer draws with
// until InitRendererInfo sets that field again.
CDocumentRenderer::RenderInfo* CDocumentRenderer::GetRenderInfo() {
    return &renderInfo;
}

CDocumentRenderer::CameraInfo* CDocumentRenderer::GetCameraInfo() {
    return &cameraInfo;
}

bool CDocumentRenderer::isVisibleSwitchNumber() {
    return visibleSwitchNumber;
}

void CDocumentRenderer::setVisibleSwitchNumber(bool visible) {
    visibleSwitchNumber = visible;
}
