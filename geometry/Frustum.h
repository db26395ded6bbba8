// Frustum: decides whether an upright or slanted cylinder, or a box taken as the cylinder
// around it, can be seen by a camera. Eye space looks down -z from the origin.
#pragma once

#include "geometry/Q3Math.h"
#include "geometry/vector3.h"
#include "geometry/vertex.h"

class Frustum {
public:
    // A 45-degree horizontal field of view, square aspect, near 0.001, far 1000.
    Frustum();
    Frustum(float e, float a, float n, float f);

    // e: focal length (cotangent of half the horizontal field of view); a: aspect ratio
    // height / width; n, f: near and far distances.
    void Init(float e, float a, float n, float f);

    // The cylinder of radius r whose axis runs from p1 to p2, in eye space.
    bool CylinderVisible(vector3 p1, vector3 p2, float r) const;
    // The same for a camera at eye looking towards at (no roll), p1 and p2 in world space.
    bool CylinderVisible(vector3 eye, vector3 at, vector3 p1, vector3 p2, float r) const;
    // The box through the cylinder along its longest extent; tight uses the larger other
    // half-extent as radius, otherwise the radius reaches the box's corners. Flat or
    // empty boxes are never visible.
    bool BoxCylinderVisible(vector3 eye, vector3 at, const vertexBox& box, bool tight) const;

    // What the world-space tests need of one camera, computed once for the many tests of a
    // frame: the eye and the turn that brings the view direction onto -z.
    struct View {
        vector3 eye;
        TQ3Quaternion turn;
        bool halfTurn = false; // looking straight down +z: turned half-way round y instead
        // Made by MakeBoxView: the world's axes in eye space and, per axis, the share of a
        // radius that reaches across the near and far, three side and bottom planes; a box's
        // cylinder lies along one of these axes, so its test needs no root of its own.
        bool prepared = false;
        vector3 axes[3];
        float reach[3][5] = {};
    };
    static View MakeView(vector3 eye, vector3 at);
    View MakeBoxView(vector3 eye, vector3 at) const;
    bool CylinderVisible(const View& view, vector3 p1, vector3 p2, float r) const;
    bool BoxCylinderVisible(const View& view, const vertexBox& box, bool tight) const;

    // The cylinder through a box (world space), worked out once for a box that many frames
    // test: its centre, the world axis it lies along, half its length and its radius; a
    // radius of 0 for a flat or empty box, which is never visible.
    struct BoxCylinder {
        vector3 center;
        float halfLength = 0.0f;
        float r = 0.0f;
        int axis = 0;
    };
    static BoxCylinder MakeBoxCylinder(const vertexBox& box, bool tight);
    // The same test as BoxCylinderVisible on the box the cylinder was made of.
    bool BoxCylinderVisible(const View& view, const BoxCylinder& cylinder) const;

private:
    // The cylinder from p1 to p2 (eye space) clipped plane by plane; axis is its unit axis,
    // reach the shares of r across the near and far, three side and bottom planes.
    bool ClipCylinder(vector3 p1, vector3 p2, const vector3& axis, const float reach[5],
                      float r) const;
    void Reaches(const vector3& axis, float reach[5]) const;
    static void ToEye(const View& view, vector3& p);
    // ToEye by the prepared view's eye-space axes: three scaled sums instead of two
    // quaternion products.
    static vector3 ToEyeByAxes(const View& view, const vector3& p);
    // Near and far distances; the side planes' normals (mXa, 0, -mXb), (-mXa, 0, -mXb),
    // (0, -mYa, -mYb) and (0, mYa, -mYb) point inward.
    float mNear;
    float mFar;
    float mXa;
    float mXb;
    float mYa;
    float mYb;
};
