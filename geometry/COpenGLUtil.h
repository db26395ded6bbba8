// COpenGLUtil: static OpenGL primitives, materials, landscape grids and the 2D/3D
// geometry tests on them. The class has no instances and no state; its functions are
// implemented in COpenGLUtil<Topic>.cpp files, one per group below.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

#include <GL/gl.h>

#include <array>
#include <map>
#include <vector>

class COpenGLUtil {
public:
    COpenGLUtil() = delete;

    // --- Plane geometry helpers (COpenGLUtilPlane.cpp) ---
    // Angles are degrees; several callers compare the results for exact equality, so the
    // formulas keep their historical constants.

    // Direction angle of (x1, y1) -> (x2, y2) from +x toward +y, in [0, 360]; 0 for
    // coincident points.
    static double calc_angle(double x1, double y1, double x2, double y2);
    // The plan angle (x toward z) and the elevation angle from `from` to `to`, both negated.
    static void calc_angle(const vertex& from, const vertex& to, double& plan, double& elevation);
    static double angle2radian(double degrees);
    static double radian2angle(double radians);
    // Turns (x, y) about (cx, cy) by the angle, counter-clockwise from +x toward +y; with
    // round set both results are rounded to whole numbers, halves away from zero.
    static void calc_rotate(double angle, double& x, double& y, double cx, double cy, bool round);
    // Tilts the point about the centre by the angle in the vertical plane through both.
    static void calc_rotate_vertical(double angle, vertex& point, const vertex& center);
    static void calc_rotate_vertical(double angle, double& x, double& y, double& z, double cx,
                                     double cy, double cz);
    static double arc_length(double radius, double angle);
    // The x and y offsets of (px, py) from the line through (x1, y1) and (x2, y2); true when
    // both are exactly 0.
    static bool is_on_line(double px, double py, double x1, double y1, double x2, double y2,
                           double& xOffset, double& yOffset);
    static double is_on_line_z(double px, double py, double x1, double y1, double x2, double y2);
    // Distance of (px, py) from the line through (x1, y1) and (x2, y2).
    static double calc_distance(double px, double py, double x1, double y1, double x2, double y2);
    // The point at distance d from (x0, y0) toward (x1, y1), turned about (x0, y0) by the
    // angle when it is not 0.
    static void calc_distance(double x0, double y0, double x1, double y1, double d, double& ox,
                              double& oy, double angle);
    // Mirror x about cx, or y about cy.
    static void calc_reverseH(double& x, double& y, double cx, double cy);
    static void calc_reverseV(double& x, double& y, double cx, double cy);
    // Intersection of the unbounded lines 1-2 and 3-4: 1 with the point, or 0 with the
    // outputs untouched for parallel lines.
    static SInt32 calc_cross(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double& ox, double& oy);
    // out = m * p for a 4 x 4 and a 4 x 3 matrix, row-major.
    static void vmult(const double m[4][4], const double p[4][3], double out[4][3]);

    // --- Box and segment tests (COpenGLUtilBox.cpp) ---
    static void convertMinMaxVertex2VertexBox(const vertex& min, const vertex& max, vertexBox& box);
    // Component-wise bounds of the corners, starting from +-100000.
    static void convertVertexBox2MinMaxVertex(const vertexBox& box, vertex& min, vertex& max);
    // True when the unbounded line through a and b crosses the convex polygon of the n
    // points; false for fewer than 3 points or no array.
    static bool calc_cross(const vertex& a, const vertex& b, SInt32 n, const vertex* points);
    // True when the line through a and b crosses a face of the box that faces along a -> b.
    static bool calc_cross(const vertex& a, const vertex& b, const vertexBox& box);
    // True when the upright cylinder overlaps the box, taken in plan as the circle through
    // the corners of its bottom face; touching is no collision.
    static bool calc_collision(const vertexBox& box, const vertexCylinder& cylinder);
    // Box pairs are not tested against each other: always false, whatever the boxes.
    // Collisions are decided with the cylinder form above.
    static bool calc_collision(const vertexBox& a, const vertexBox& b);

    // --- Billboards and quads (COpenGLUtilBillboard.cpp) ---
    // glGenTextures when names is not null.
    static void GenTextures(SInt32 n, GLuint* names);
    // Makes a texture name into name and binds it as the 2D texture with texturing on:
    // modulating, repeating both ways, filtered linearly. Its image is the caller's.
    static void GenRepeatingTexture(GLuint& name);
    // A width x height rectangle centred on the position and facing the eye, rolled about
    // the line of sight by the angle in degrees; s runs down from the top edge, t from the
    // right edge to the left, as seen from the eye. Nothing is drawn for an eye straight
    // above or below the position, where no facing is defined.
    static void billboard(const vertex& eye, const vertex& position, double width, double height,
                          double roll, double repeatS, double repeatT);
    // Turns the current matrix about +y so that local +x points, in plan, from the second
    // point toward the first; the caller pushes and pops.
    static void billboard_rotate(const vertex& first, const vertex& second);
    // A rectangle in the plane x = 0 centred on the origin, facing -x.
    static void quads(double width, double height, double repeatS, double repeatT);
    // Two crossed, alpha-blended unit rectangles standing on y = 0, scaled; leaves
    // GL_TEXTURE_2D enabled.
    static void createBillboard(GLuint texture, double sx, double sy, double sz);
    // A flat strip of the given width lying from a to b, facing up.
    static void stick_quads(double width, const vertex& a, const vertex& b);

    // --- Cubes, pipes and sticks (COpenGLUtilCube.cpp) ---
    // The pair of opposite faces a box leaves out; any other value leaves out none.
    enum cube_pipe_axis : SInt32 {
        cube_pipe_none = 0,
        cube_pipe_x = 1,
        cube_pipe_y = 2,
        cube_pipe_z = 3,
    };

    // The box of eight corners: six faces with outward normals and unit texture
    // coordinates, or with edges set its twelve edges as lines.
    static void cube(const vertexBox& box, bool edges);
    // A box centred on the origin, width along x, height along y, depth along z, with
    // texture repeats, leaving out the faces on the axis; inverted negates the normals.
    static void cube(double width, double height, double depth, double repeatS, double repeatT,
                     cube_pipe_axis axis, bool inverted);
    // A centred box in one triangle strip with unit texture coordinates.
    static void cube(double width, double height, double depth);
    // A cube of the given size centred on the point.
    static void cube(double size, const vertex& centre);
    // A square tube along z, open at both ends, shaded round by diagonal corner normals; the
    // repeats and the flag are not used.
    static void pipe_cube(double width, double height, double length, double repeatS,
                          double repeatT, bool inverted);
    // A box (or, for cube_pipe_z, a tube) of the given section laid from a to b.
    static void stick_cube(double width, double height, const vertex& a, const vertex& b,
                           cube_pipe_axis axis, bool inverted);
    static void stick_cube(double size, const vertex& a, const vertex& b, cube_pipe_axis axis,
                           bool inverted);
    // A square stick at height 0 from (x1, z1) to (x2, z2); nothing for equal points.
    static void stick_cube(double size, double x1, double z1, double x2, double z2);
    // A bar of width x height section along an arc of a ring about the y axis, from the -z
    // axis toward +x, rising linearly from the start to the end height, in steps of the
    // given degrees; optionally the top face only, with end caps, or inverted normals.
    static void circle_cube(double radius, double width, double height, double arc, double step,
                            double startHeight, double endHeight, bool topOnly, bool endCaps,
                            bool inverted);

    // --- Sphere and skybox (COpenGLUtilSphere.cpp) ---
    // A sphere of the given diameter around the centre, poles on the z axis, at most 16
    // slices each way; normals, no texture coordinates.
    static void sphere(SInt32 slices, double size, double x, double y, double z);
    // The walls and ceiling of a box standing on y = 0, centred on the y axis, seen from
    // inside: normals and front faces point inward; unit texture coordinates.
    static void skybox(double width, double height, double depth);

    // --- Materials (COpenGLUtilMaterial.cpp) ---
    // Each sets the lighting material to a fixed colour set; init_material restores
    // OpenGL's initial material on both faces after metal_material.
    static void metal_material();
    static void init_material();
    static void copper_material();
    static void groen_material();
    static void rood_material();
    static void wit_material();
    static void geel_material();
    static void zwart_material();

    // --- Dot3 bump-mapped quads and boxes (COpenGLUtilBump.cpp) ---
    // Per-pixel bump lighting through the ARB texture combiner: the direction to the light,
    // as the vertex colour, is dotted with a normal map on unit 0 and the result multiplied
    // by a colour texture on unit 1. A texture name of 0 keeps the texture bound on its
    // unit; the third name is not used. Lighting and blending are enabled on return and
    // light 0 is left as it was.

    // Four corners in order around a quad; as texture coordinates x is s and y is t.
    struct vertexQuads {
        vertex corner[4];
    };

    static void quads_dot3(const vertexQuads& quad, const vertexQuads& texture, const vertex& light,
                           SInt32 colorTexture, SInt32 normalMap, SInt32 unusedTexture,
                           double brightness);
    // Texture coordinates (0, t), (s, t), (s, 0), (0, 0) for corners 0 to 3.
    static void quads_dot3(const vertexQuads& quad, const vertex& light, SInt32 colorTexture,
                           SInt32 normalMap, SInt32 unusedTexture, double repeatS, double repeatT,
                           double brightness);
    // Six faces at full brightness; the sides repeat t by their height over their width.
    static void cube_dot3(const vertexBox& box, const vertex& light, SInt32 colorTexture,
                          SInt32 normalMap, SInt32 unusedTexture, double repeatS, double repeatT);
    static void cube_dot3(const vertex& min, const vertex& max, const vertex& light,
                          SInt32 colorTexture, SInt32 normalMap, SInt32 unusedTexture,
                          double repeatS, double repeatT);

    // --- Cylinders, cones, discs and surfaces of revolution (COpenGLUtilRevolve.cpp) ---
    // The round solids stand on rings of slices points: point i at the angle (2i - 1) pi / n,
    // so that side face 0 faces +x. A slice count below 1 draws nothing.

    // A filled disc in the plane z = 0 facing +z.
    static void circle(SInt32 slices, double radius);
    // A closed cylinder about the z axis from -height/2 to +height/2; at most 360 slices.
    static void cylinder(SInt32 slices, double radius, double height);
    // The side of a truncated cone about the z axis, radius1 at z = 0 and radius2 at
    // z = height, moved by (x, y, z); no caps; at most 360 slices.
    static void cone(SInt32 slices, double radius1, double radius2, double height, double x,
                     double y, double z);
    // Cylinders of diameter width along a plan path in the plane y = 0, with a short joint
    // at each inner point.
    static void pole(SInt32 slices, double width, std::vector<DoublePoint> path);
    // The surface swept by turning the profile (x, y) about the y axis in slices bands;
    // fewer than 2 slices draw nothing.
    static void revolve(SInt32 slices, const std::vector<DoublePoint>& profile);
    static void revolve_wave(SInt32 slices, const std::vector<DoublePoint>& profile);

    // --- Landscape grids and normals (COpenGLUtilLandscape.cpp) ---
    // A grid of points: rows along z, each row a list of points along x.
    using VertexGrid = std::vector<std::vector<vertex>>;
    using HeightGrid = std::vector<std::vector<double>>;
    // Sets the colour of a point from the grid's highest and lowest height and the point's
    // height; the colour is white on entry.
    using LandscapeColorProc = void (*)(double highest, double lowest, double height,
                                        RGBColor& color);

    // Smooth normals: at every point the mean of the unit normals of the triangles around
    // it (checkerboard split), reversed when negate is set; zero where no triangle touches.
    static void convertVertexList2NormalList(const VertexGrid& grid, VertexGrid& normals,
                                             bool negate);
    // Builds the grid (width along a row, depth across rows, heights times scale) and draws
    // it in triangle strips.
    static void createLandscape(const HeightGrid& heights, double width, double depth, double scale,
                                double repeatAlong, double repeatAcross, LandscapeColorProc color);
    // Draws the grid with its normals (computed when none are given), leaving out the hole
    // rectangles (rows top..bottom, columns left..right). With triangles set, and rows - 1
    // and columns - 1 multiples of 4, in checkerboard triangles (optionally outlined, or
    // outlined only); otherwise in triangle strips.
    static void createLandscape(const VertexGrid& grid, double repeatAlong, double repeatAcross,
                                const std::vector<Rect>* holes, const VertexGrid* normals,
                                LandscapeColorProc color, bool outline, bool noFill,
                                bool triangles);
    // One triangle strip per pair of rows; a hole splits a strip. Ignores outline, noFill,
    // rows, columns and the normals argument before them.
    static void createLandscapeTriangleStrip(const VertexGrid& grid, double repeatAlong,
                                             double repeatAcross, const std::vector<Rect>* holes,
                                             const VertexGrid* normals, LandscapeColorProc color,
                                             bool outline, bool noFill, SInt32 rows, SInt32 columns,
                                             double highest, double lowest,
                                             const VertexGrid* useNormals);
    // Two triangles per cell of the rows x columns grid, diagonals in a checkerboard.
    static void createLandscapeTriangle(const VertexGrid& grid, double repeatAlong,
                                        double repeatAcross, const std::vector<Rect>* holes,
                                        const VertexGrid* normals, LandscapeColorProc color,
                                        bool outline, bool noFill, SInt32 rows, SInt32 columns,
                                        double highest, double lowest,
                                        const VertexGrid* useNormals);
    // Blocks of 4 x 4 cells as four triangle fans each; blocks whose key (first row in the
    // high 16 bits, first column in the low 16 bits) is in skipBlocks are left out.
    static void createLandscapeTriangleFan(const VertexGrid& grid, double repeatAlong,
                                           double repeatAcross, const std::vector<Rect>* holes,
                                           const VertexGrid* normals, LandscapeColorProc color,
                                           bool outline, bool noFill, SInt32 rows, SInt32 columns,
                                           double highest, double lowest,
                                           const VertexGrid* useNormals,
                                           std::map<SInt32, Rect>& skipBlocks);

    // --- Four-corner faces, polygon division and tessellation (COpenGLUtilPolygon.cpp) ---
    using TriangleList = std::vector<std::vector<vertex>>;

    // Draws a face of exactly four corners that need not be convex: one strip when the
    // corners' cross products all agree, else two triangles cut along the fitting diagonal.
    static void concave_gl_quads(const std::vector<vertex>& corners);
    // Appends the triangles of a polygon in a horizontal plane, split recursively at its
    // first reflex corner; empties the polygon when it divides it. Nesting stops at 63.
    static void divisionPolygon(std::vector<vertex>& polygon, TriangleList& triangles);
    // Divides a copy of the polygon.
    static void tessellatePolygon(const std::vector<vertex>& polygon, TriangleList& triangles);
    // The same for plan points: (v, h) stands at (h, 0, v); corners come back truncated.
    static void tessellatePolygon(const std::vector<Point>& polygon,
                                  std::vector<std::vector<Point>>& triangles);

    // --- Evaluator curves and ribbons (COpenGLUtilCurve.cpp) ---
    // Control points x, y, z as arrays (vertexArray itself cannot be a list element).
    using VertexArrayList = std::vector<std::array<double, 3>>;

    // A small sphere on every point (red fading along the list), then the curve through the
    // points as cubic pieces p(k)..p(k+2), k = 0, 2, 4, ..., each evaluated over 2 (steps / 3)
    // of steps grid points. The caller enables GL_MAP1_VERTEX_3; the colour is left blue.
    static void curve(const VertexArrayList& points, SInt32 steps);
    // The same for plan points (x, y) standing at (x, 0.08, y).
    static void curve(const std::vector<DoublePoint>& points, SInt32 steps);
    // A small sphere on every point (green fading), then a filled band of the width along the
    // points' plan path as evaluated patches across 30 grid steps, of which steps are drawn.
    // The caller enables GL_MAP2_VERTEX_3.
    static void curve_cube(const VertexArrayList& points, double width, SInt32 steps);
    static void curve_cube(const std::vector<DoublePoint>& points, double width, SInt32 steps);
    // Replaces sides with two points per path point, half the width to the left and to the
    // right of the segment arriving there (at the first point, of the first segment).
    static void ptList2PolygonMesh(std::vector<DoublePoint> path, double width,
                                   std::vector<DoublePoint>& sides);

    // --- OpenGL extension test (COpenGLUtilExtension.cpp) ---
    // True when the OpenGL implementation offers the named extension. Without a current
    // context a temporary one answers, and the caller's state is restored afterwards.
    static bool EnableGLExtension(const char* name);
    // True when the space-separated extension list holds the name as a whole entry.
    static bool IsExtensionInList(const char* list, const char* name);
};
