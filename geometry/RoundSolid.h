// The ring of a round solid, its side between two rings and the closed cylinder, written
// once for any emitter (geometry/GLEmitter.h draws them straight to GL).
#pragma once

#include "geometry/GeometryConstants.h"
#include "geometry/vertex.h"
#include "platform/MacTypes.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace geometry {

using RoundRing = std::vector<vertex>;

inline constexpr SInt32 kMaxRoundSlices = 360;

inline SInt32 LimitRoundSlices(SInt32 slices) {
    return slices > kMaxRoundSlices ? kMaxRoundSlices : slices;
}

// n points at the radius and height z; each coordinate narrowed to single precision.
inline RoundRing OutlineRing(SInt32 n, double radius, double z) {
    RoundRing ring;
    ring.reserve(std::size_t(n));
    for (SInt32 i = 0; i < n; ++i) {
        const double a = (2 * i - 1) * kPi / n;
        ring.push_back(
            {double(float(std::cos(a) * radius)), double(float(std::sin(a) * radius)), z});
    }
    return ring;
}

// One polygon per face between the top and the bottom ring; t runs from topT at the top
// to 1 at the bottom, s once around. Normals are the top ring's points made horizontal.
template <class Emitter>
void RoundSide(Emitter& out, const RoundRing& top, const RoundRing& bottom, double topT) {
    const std::size_t n = top.size();
    const auto corner = [&out](double s, double t, const vertex& normalPoint, const vertex& v) {
        out.TexCoord(s, t);
        out.Normal(normalPoint.x, normalPoint.y, 0.0);
        out.Vertex(v.x, v.y, v.z);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const double si = double(i) / n;
        const double sj = double(j) / n;
        out.Begin(GL_POLYGON);
        corner(si, topT, top[i], top[i]);
        corner(si, 1.0, top[i], bottom[i]);
        corner(sj, 1.0, top[j], bottom[j]);
        corner(sj, topT, top[j], top[j]);
        out.End();
    }
}

// A closed cylinder about the z axis from -height/2 to +height/2: the top cap, the bottom
// cap (walked backwards so that it faces -z), then the side.
template <class Emitter> void Cylinder(Emitter& out, SInt32 slices, double radius, double height) {
    const SInt32 n = LimitRoundSlices(slices);
    if (n <= 0) return;
    const double half = height * 0.5;
    const RoundRing top = OutlineRing(n, radius, half);
    const RoundRing bottom = OutlineRing(n, radius, -half);
    const auto fan = [&out](double z, double normalZ, auto first, auto last) {
        out.Begin(GL_TRIANGLE_FAN);
        out.Normal(0.0, 0.0, normalZ);
        out.Vertex(0.0, 0.0, z);
        for (auto v = first; v != last; ++v)
            out.Vertex(v->x, v->y, v->z);
        out.Vertex(first->x, first->y, first->z);
        out.End();
    };
    fan(half, 1.0, top.begin(), top.end());
    fan(-half, -1.0, bottom.rbegin(), bottom.rend());
    RoundSide(out, top, bottom, 0.0);
}

} // namespace geometry
