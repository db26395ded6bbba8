// A flat textured card in the plane x = 0, written once for any emitter
// (geometry/GLEmitter.h draws it straight to GL).
#pragma once

#include <GL/gl.h>

namespace geometry {

// A width x height rectangle centred on the origin, facing -x, its texture repeated s times
// across and t times down.
template <class Emitter>
void FlatCard(Emitter& out, double width, double height, double repeatS, double repeatT) {
    const double a = width / 2;
    const double b = height / 2;
    const double s = float(repeatS);
    const double t = float(repeatT);
    const double corners[4][4] = {{0, 0, b, -a}, {0, t, -b, -a}, {s, 0, b, a}, {s, t, -b, a}};
    out.Begin(GL_TRIANGLE_STRIP);
    out.Normal(-1.0, 0.0, 0.0);
    for (const auto& c : corners) {
        out.TexCoord(c[0], c[1]);
        out.Vertex(0.0, c[2], c[3]);
    }
    out.End();
}

} // namespace geometry
