// Boxes drawn through the placed drawing calls, from the GL cubes' own face table.
#include "render/PlacedShapes.h"

#include "geometry/CentredBox.h"
#include "geometry/TurnToSegment.h"
#include "render/PlacedGeometry.h"

namespace placed {

// Draws each box face from the shared face table as one normal followed by a four-corner strip,
// scaling the corner signs by half the sizes so that the box stays centred on the origin.
// StickCube reuses Cube by moving to the segment's middle and turning there, between a push and a
// pop that keep its placement from reaching later drawing.
void Cube(double width, double height, double depth, double repeatS, double repeatT) {
    const double half[3] = {width / 2, height / 2, depth / 2};
    for (const geometry::CentredFace& face : geometry::kCentredFaces) {
        Normal(face.normal[0], face.normal[1], face.normal[2]);
        Begin(GL_TRIANGLE_STRIP);
        for (int k = 0; k < 4; ++k) {
            const double* v = geometry::kBoxSigns[face.corner[k]];
            TexCoord(geometry::RepeatValue(face.texture[k][0], repeatS, repeatT),
                     geometry::RepeatValue(face.texture[k][1], repeatS, repeatT));
            Vertex(v[0] * half[0], v[1] * half[1], v[2] * half[2]);
        }
        End();
    }
}

void StickCube(double width, double height, const vertex& a, const vertex& b) {
    const SegmentTurn turn = TurnOfSegment(a, b);
    PushMatrix();
    Translate(turn.middle.x, turn.middle.y, turn.middle.z);
    Rotate(turn.plan, 0.0, 1.0, 0.0);
    if (!turn.level) Rotate(turn.elevation, 1.0, 0.0, 0.0);
    // The segment's length is the depth, so the box lies along local z before the turns.
    Cube(width, height, turn.length, 1.0, 1.0);
    PopMatrix();
}

} // namespace placed
