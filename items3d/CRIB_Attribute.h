// CRIB_Attribute: the list a RIB file gives a scene node: colours and polygons (general
// polygons, and points polygons with normals) in file order, with their bounds and drawing.
// The list is not archived: an item saved after a RIB import keeps none of it.
#pragma once

#include "geometry/vertex.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <vector>

class C3DObject;
class CRootProgressMeshInfo;

class CRIB_Attribute {
public:
    enum eRIBAttributeType : SInt32 {
        kNone = 0,
        kColor = 1,
        kGeneralPolygon = 2,
        kPointsPolygons = 3,
    };

    struct RIBAttribute {
        eRIBAttributeType type = kNone;
        float red = 1.0f;
        float green = 1.0f;
        float blue = 1.0f;
        // The corner count of each polygon.
        std::vector<SInt32> counts;
        // Points polygons: the point index of each corner, polygon after polygon.
        std::vector<SInt32> indices;
        // x, y, z of each point, and of each point's normal.
        std::vector<float> points;
        std::vector<float> normals;
    };

    explicit CRIB_Attribute(C3DObject* owner);

    C3DObject* GetOwner() const { return mOwner; }
    void Clear();
    // Widens the bounds by the points of a polygon entry, then appends the entry.
    void AddRIBAttribute(RIBAttribute entry);
    const std::vector<RIBAttribute>& GetAttributes() const { return mAttributes; }
    // RIB lists are not counted: both counts are 0.
    void Get3DInfo(SInt32& vertices, SInt32& faces) const;
    void GetMinMaxVertex(vertex& min, vertex& max) const;

    // --- Drawing (CRIB_AttributeDraw.cpp) ----------------------------------------------
    // Draws the polygons (times the scale) in the colour of the colour entry before them;
    // clockwise makes clockwise faces front faces unless twoSided. The keep-colour flag and
    // the detail are not used.
    void DrawGL(double scale, bool keepColor, eDetail detail, bool clockwise,
                bool twoSided) const;
    // RIB lists take no part in progressive mesh detail.
    void RecalcProgressMeshInfo(CRootProgressMeshInfo*) {}

private:
    C3DObject* mOwner;
    std::vector<RIBAttribute> mAttributes;
    vertex mMax;
    vertex mMin;
};
