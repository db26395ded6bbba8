// Drawing the animations: the current frame of a frame list, and an item turned about the
// z axis through the centre of its box.
#include "items3d/C3DItemObject.h"
#include "items3d/CAnimatableRotate3DItemObject.h"

#include <GL/gl.h>

// Draws an item through its own drawGL, either as the current frame of a list or turned inside a
// pushed matrix. The frame version draws first and steps afterwards, so the frame that was current
// on entry is the one shown. The turning version only reads mAngle, and its list overload passes
// the first item on to the item overload.
void CAnimatable3DItemObject::drawGL(double size, bool keepColor, float alpha, eDetail detail) {
    if (mFrames.empty()) return;
    if (C3DItemObject* item = CurrentFrameItem()) item->drawGL(size, keepColor, alpha, detail);
    if (mRunning) updateAnimate();
}

void CAnimatableRotate3DItemObject::drawGL(double size, bool keepColor, float alpha,
                                           eDetail detail) {
    const std::vector<C3DItemObject*>& frames = GetC3DItemObjectList();
    if (!frames.empty()) drawGL(frames.front(), size, keepColor, alpha, detail);
}

void CAnimatableRotate3DItemObject::drawGL(C3DItemObject* item, double size, bool keepColor,
                                           float alpha, eDetail detail) {
    item = C3DItemObject::IsValidC3DItemObject(item);
    if (item == nullptr) return;
    vertex min;
    vertex max;
    item->GetBoundingBox(size, min, max);
    const vertex centre = {(min.x + max.x) * 0.5, (min.y + max.y) * 0.5, (min.z + max.z) * 0.5};
    glPushMatrix();
    // OpenGL applies the last call first: the centre goes to the origin, the turn follows, then
    // the move back. With the centre at (10, 0) and 90 degrees, (12, 0) becomes (2, 0), (0, 2) and
    // finally (10, 2).
    glTranslated(centre.x, centre.y, centre.z);
    glRotated(mAngle, 0.0, 0.0, 1.0);
    glTranslated(-centre.x, -centre.y, -centre.z);
    item->drawGL(size, keepColor, alpha, detail);
    glPopMatrix();
}
