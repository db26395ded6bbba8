// CRootProgressMeshInfo: the sorted triangle areas and their percentage thresholds.
#include "items3d/CRootProgressMeshInfo.h"

#include "geometry/CVector.h"

namespace {

// Ranks triangles by area so that small ones can be told apart at a given detail. Areas are
// gathered first, then a recalculation sets the thresholds; triangles added later don't move them
// until it runs again. A detail level gives a percentage, which picks the threshold a drawn
// triangle is compared with.
constexpr SInt32 kFarDetail = 9;
constexpr SInt32 kFarPercentage = 90;
constexpr SInt32 kMiddlePercentage = 80;

} // namespace

void CRootProgressMeshInfo::AddTriangleArea(const vertex& a, const vertex& b, const vertex& c) {
    // Equal areas stay separate entries, so each counts towards the percentages.
    mAreas.emplace(CVector::triangle_area(a, b, c), a);
}

void CRootProgressMeshInfo::RecalcProgressMeshInfo() {
    mLargest = 0.0;
    mSmallest = -1.0;
    if (!mAreas.empty()) {
        mSmallest = mAreas.begin()->first;
        mLargest = mAreas.rbegin()->first;
    }
    const double count = static_cast<double>(mAreas.size());
    const std::pair<double, double*> fractions[] = {
        {0.5, &mArea50}, {0.75, &mArea75}, {0.8, &mArea80}, {0.9, &mArea90}, {0.95, &mArea95}};
    double i = 0.0;
    for (const auto& entry : mAreas) {
        // Each field ends with the last area whose rank is below count * fraction: areas 1, 2, 3,
        // 4 give 2 at 50 percent, 3 at 75 and 4 from 80 up.
        for (const auto& [fraction, field] : fractions)
            if (i < count * fraction) *field = entry.first;
        i += 1.0;
    }
    if (mSmallest < 0.0) mSmallest = 0.0;
}

SInt32 CRootProgressMeshInfo::GetTriangleAreaByDetail(eDetail detail) const {
    if (!mEnabled || detail == kDetailFull) return 0;
    return detail == kFarDetail ? kFarPercentage : kMiddlePercentage;
}

double CRootProgressMeshInfo::GetTriangleArea(SInt32 percentage) const {
    switch (percentage) {
    case 50: return mArea50;
    case 75: return mArea75;
    case 80: return mArea80;
    case 90: return mArea90;
    case 95: return mArea95;
    default: return mSmallest;
    }
}

bool CRootProgressMeshInfo::CompareTriangleArea(SInt32 percentage, const vertex& a,
                                                const vertex& b, const vertex& c,
                                                double scale) const {
    vertex corners[] = {a, b, c};
    // Dividing the corners by scale divides the area by its square: at scale 2, a drawn area of 8
    // is compared as 2.
    for (vertex& v : corners) v = {v.x / scale, v.y / scale, v.z / scale};
    return CVector::triangle_area(corners[0], corners[1], corners[2]) >=
           GetTriangleArea(percentage);
}
