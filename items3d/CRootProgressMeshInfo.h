// CRootProgressMeshInfo: level of detail by triangle size. The root of a scene tree keeps
// the areas of its triangles sorted, with the areas below which 50, 75, 80, 90 and 95
// percent of them lie, so far drawings can leave out their smallest triangles first.
#pragma once

#include "geometry/vertex.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <map>

class CRootProgressMeshInfo {
public:
    CRootProgressMeshInfo() = default;
    virtual ~CRootProgressMeshInfo() = default;

    // Registers the triangle's area (Heron's formula) with its first corner.
    virtual void AddTriangleArea(const vertex& a, const vertex& b, const vertex& c);
    // Recalculates the smallest, largest and percentage areas.
    virtual void RecalcProgressMeshInfo();
    // The percentage of a detail level: 0 when disabled or at detail 0, 90 at detail 9,
    // 80 at every other level.
    virtual SInt32 GetTriangleAreaByDetail(eDetail detail) const;
    virtual SInt32 GetTriangleAreaCount() const { return static_cast<SInt32>(mAreas.size()); }
    // The threshold area of 50, 75, 80, 90 or 95 percent; the smallest area for any other.
    virtual double GetTriangleArea(SInt32 percentage) const;
    // Whether the triangle, brought back to model units by dividing by scale, reaches the
    // threshold of the percentage.
    virtual bool CompareTriangleArea(SInt32 percentage, const vertex& a, const vertex& b,
                                     const vertex& c, double scale) const;
    virtual void SetEnableProgressMeshInfo(bool on) { mEnabled = on; }
    virtual bool GetEnableProgressMeshInfo() const { return mEnabled; }

private:
    std::multimap<double, vertex> mAreas;
    double mSmallest = 0.0;
    double mArea50 = 0.0;
    double mArea75 = 0.0;
    double mArea80 = 0.0;
    double mArea90 = 0.0;
    double mArea95 = 0.0;
    double mLargest = 0.0;
    bool mEnabled = true;
};
