// CRIB_Attribute: the entries, their bounds and counts.
#include "items3d/CRIB_Attribute.h"

#include "items3d/MinMaxDefaults.h"

#include <utility>

namespace {

// Collects a node's entries in file order while growing one box over its polygon points, so
// reading the bounds never walks the list.
constexpr std::size_t kPointSize = 3;

} // namespace

CRIB_Attribute::CRIB_Attribute(C3DObject* owner) : mOwner(owner) {
    Clear();
}

void CRIB_Attribute::Clear() {
    mAttributes.clear();
    mMax = minmax::StartMax();
    mMin = minmax::StartMin();
}

void CRIB_Attribute::AddRIBAttribute(RIBAttribute entry) {
    if (entry.type == kGeneralPolygon || entry.type == kPointsPolygons) {
        const std::vector<float>& p = entry.points;
        // Leftover floats are ignored: 7 floats give points at 0 and 3.
        for (std::size_t at = 0; at + kPointSize <= p.size(); at += kPointSize)
            minmax::Widen(vertex{p[at], p[at + 1], p[at + 2]}, mMin, mMax);
    }
    // Must follow the loop, since moving the entry takes its points away.
    mAttributes.push_back(std::move(entry));
}

void CRIB_Attribute::Get3DInfo(SInt32& vertices, SInt32& faces) const {
    vertices = 0;
    faces = 0;
}

void CRIB_Attribute::GetMinMaxVertex(vertex& min, vertex& max) const {
    min = mMin;
    max = mMax;
    // Settles the caller's copies; the members keep their start values for later points.
    minmax::Settle(min, max);
}
