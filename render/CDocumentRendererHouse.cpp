// CDocumentRenderer: the built-in wooden house: four clapboard walls with a window each,
// gables under a ribbed two-slope roof; boards, posts and window crosses near, flat
// textured panels far. Recorded once per detail and pass, placed on the CPU: the wooden
// parts first, then the four windows, so that each replays as one draw.
#include "render/CDocumentRenderer.h"

#include "geometry/CentredBox.h"
#include "render/PlacedGeometry.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr unsigned long kHouseListBase = 187;
constexpr SInt32 kWoodTexture = 0;
constexpr SInt32 kWindowTexture = 33;
constexpr GLfloat kRoofColor[3] = {0.17969024f, 0.15000229f, 0.11250172f};
constexpr GLfloat kWallColor[3] = {0.4492256f, 0.37500572f, 0.2812543f};

// House measures in cells: height, depth, wall thickness and window.
constexpr double kHouseHeight = 0.75;
constexpr double kHouseDepth = 0.7;
constexpr double kWallThickness = (kHouseHeight / 12.0) * 0.2;
constexpr double kWindowSize = kHouseHeight / 3.0;
constexpr double kStripHeight = 0.25;
constexpr SInt32 kPlanksPerStrip = 4;
constexpr SInt32 kGablePlanks = 3;
constexpr double kCornerPostPerWall = 3.0;
constexpr double kWindowFramePerWall = 2.1;

// Roof: slope length, width and height, ribs, and where each slope stands.
constexpr double kRoofLength = 1.15;
constexpr double kRoofWidth = 0.35;
constexpr double kRoofHeight = 0.1875;
constexpr SInt32 kRoofSegments = 10;
constexpr double kRoofLift = 0.48125;
constexpr double kRoofOut = 0.175;

// Grooves take a tenth of a roof segment; the eave reaches a fifth beyond the wall line.
constexpr double kGrooveShare = 0.1;
constexpr double kEaveReach = 0.7;
constexpr int kWallVerticesPerPlank = 4;
constexpr int kRoofVerticesPerSegment = 6;

// The long walls along the ridge, then the gable walls across it: length and place in
// cells, turn in degrees, planks of the gable.
struct WallPlacement {
    double length, x, z, turn;
    SInt32 gable;
};
constexpr double kHalfDepth = 0.5 * kHouseDepth;
constexpr WallPlacement kWalls[] = {{1.0, 0.0, kHalfDepth, 0.0, 0},
                                    {1.0, 0.0, -kHalfDepth, 180.0, 0},
                                    {kHouseDepth, 0.5, 0.0, 90.0, kGablePlanks},
                                    {kHouseDepth, -0.5, 0.0, -90.0, kGablePlanks}};

// Into the wall's frame, in a pushed matrix.
void PlaceWall(const WallPlacement& wall, double c) {
    placed::PushMatrix();
    placed::Translate(wall.x * c, 0.0, wall.z * c);
    if (wall.turn != 0.0) placed::Rotate(wall.turn, 0, 1, 0);
}

// The corners of a flat width x height panel centred in z = 0, bottom pair then top pair,
// left to right; s runs from sLeft at the left edge to 1 - sLeft at the right.
void PanelCorners(double width, double height, double sLeft) {
    for (double t : {0.0, 1.0})
        for (double s : {sLeft, 1.0 - sLeft}) {
            placed::TexCoord(s, t);
            placed::Vertex((s == sLeft ? -width : width) / 2.0, (t - 0.5) * height, 0.0);
        }
}

// A stick of the window frames and posts, of square section, from a to b.
void Stick(double size, const vertex& a, const vertex& b) {
    placed::Emitter out;
    geometry::StickBox(out, size, size, a, b, COpenGLUtil::cube_pipe_none, false);
}

vertex Unit(double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.0)) return {0.0, 0.0, 1.0};
    return {x / length, y / length, z / length};
}

} // namespace

void CDocumentRenderer::object_house(bool shadow, CTrackStructureItem* structure, float alpha,
                                     eDetail detail) {
    drawBuildinStructure(structure, kHouseListBase, shadow, alpha, detail,
                         &CDocumentRenderer::houseBody);
}

void CDocumentRenderer::houseBody(bool shadow, float alpha, eDetail detail) {
    const double c = renderInfo.trackWidth;
    glDisable(GL_TEXTURE_2D);
    if (alpha < 1.0f) glEnable(GL_BLEND);
    if (!shadow) {
        glEnable(GL_TEXTURE_2D);
        BindBuildinTextureByID(kWoodTexture);
        placed::Color(kRoofColor[0], kRoofColor[1], kRoofColor[2], alpha);
    }
    placed::PushMatrix();
    placed::Translate(0.5 * kHouseDepth * c, 0.5 * kHouseHeight * c, 0.5 * c);
    placed::Rotate(90.0, 0, 1, 0);
    for (int i = 0; i < 2; ++i) {
        placed::PushMatrix();
        if (i == 1) placed::Rotate(180.0, 0, 1, 0);
        placed::Translate(0.0, kRoofLift * c, kRoofOut * c);
        object_structure_roof(kRoofLength * c, kRoofWidth * c, kRoofHeight * c,
                              kWallThickness * c, kRoofSegments, 0, 0, 1, 1, true, shadow, detail);
        placed::PopMatrix();
    }
    if (!shadow) placed::Color(kWallColor[0], kWallColor[1], kWallColor[2], alpha);
    for (const WallPlacement& wall : kWalls) {
        PlaceWall(wall, c);
        houseWall(wall.length * c, wall.gable, shadow, alpha, detail);
        placed::PopMatrix();
    }
    // Near, the shadow leaves the windows out.
    if (!shadow || detail != kDetailFull) {
        if (!shadow) placed::Color(1.0f, 1.0f, 1.0f, alpha);
        if (!shadow && detail != kDetailFull) BindBuildinTextureByID(kWindowTexture);
        else if (!shadow) glDisable(GL_TEXTURE_2D);
        const double t = kWallThickness * c, w = kWindowSize * c;
        for (const WallPlacement& wall : kWalls) {
            PlaceWall(wall, c);
            placed::Translate(0.0, 0.0, t);
            object_structure_window(w, w, kWindowFramePerWall * t, detail);
            placed::PopMatrix();
        }
    }
    if (!shadow) glDisable(GL_TEXTURE_2D);
    placed::PopMatrix();
    if (alpha < 1.0f) glDisable(GL_BLEND);
}

// In the wall's frame: along x, outside towards +z, centred on the house's half height; the
// boards and, near, the corner post. The caller sets the texture and colour.
void CDocumentRenderer::houseWall(double length, SInt32 gablePlanks, bool shadow, float,
                                  eDetail detail) {
    const double c = renderInfo.trackWidth;
    const double t = kWallThickness * c, w = kWindowSize * c, strip = kStripHeight * c;
    const double h = kHouseHeight * c;
    for (int k = 0; k < 2; ++k) {
        placed::PushMatrix();
        placed::Translate(0.0, k == 0 ? -strip : strip, 0.0);
        object_structure_wooden_wall(kPlanksPerStrip, gablePlanks * k, length, strip, t, 0, 0, 1,
                                     1, true, shadow, detail);
        placed::PopMatrix();
    }
    const double beside = (length - w) / 4.0 + w / 2.0;
    for (int k = 0; k < 2; ++k) {
        placed::PushMatrix();
        placed::Translate(k == 0 ? -beside : beside, 0.0, 0.0);
        object_structure_wooden_wall(kPlanksPerStrip, 0, (length - w) / 2.0, strip, t, 0, 0, 1, 1,
                                     true, shadow, detail);
        placed::PopMatrix();
    }
    if (!shadow && detail == kDetailFull) {
        placed::PushMatrix();
        placed::Translate(0.0, -t, 0.0);
        Stick(kCornerPostPerWall * t, {-length / 2.0, -h / 2.0, 0.0}, {-length / 2.0, h / 2.0, 0.0});
        placed::PopMatrix();
    }
}

void CDocumentRenderer::object_structure_wooden_wall(SInt32 planks, SInt32 gablePlanks,
                                                     double length, double height,
                                                     double thickness, double s0, double t0,
                                                     double s1, double t1, bool twoSided, bool,
                                                     eDetail detail) {
    if (planks <= 0 || gablePlanks < 0) return;
    const double dh = height / planks;
    const double L = length, h = height, t = thickness;
    const vertex board = Unit(0.0, t, dh);
    // The pairs of the boards: thick at their bottom edge, each one step higher.
    std::vector<vertex> list;
    list.reserve(std::size_t(2 + kWallVerticesPerPlank * (planks + gablePlanks)));
    vertex left{-L / 2.0, -h / 2.0, 0.0}, right{L / 2.0, -h / 2.0, 0.0};
    list.push_back(left);
    list.push_back(right);
    const auto step = [&](double inward) {
        left.z = right.z = t;
        list.push_back(left);
        list.push_back(right);
        left.x += inward, right.x -= inward;
        left.y += dh, right.y += dh;
        left.z = right.z = 0.0;
        list.push_back(left);
        list.push_back(right);
    };
    for (SInt32 i = 0; i < planks; ++i) step(0.0);
    for (SInt32 i = 0; i < gablePlanks; ++i) step((L / 2.0) / gablePlanks);
    const int passes = twoSided ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        placed::PushMatrix();
        if (pass == 1) placed::Rotate(180.0, 0, 1, 0);
        if (pass == 0 && detail == kDetailFull) {
            placed::Begin(GL_QUAD_STRIP);
            for (std::size_t k = 0; k < list.size(); ++k) {
                placed::Normal(k % 4 < 2 ? vertex{0.0, -1.0, 0.0} : board);
                placed::TexCoord(k % 2 == 0 ? s0 : s1, ((list[k].y + h / 2.0) / h) * (t1 - t0) + t0);
                placed::Vertex(list[k]);
            }
            placed::End();
        } else if (pass == 0 || detail == kDetailFull) {
            const double apex = h / 2.0 + dh * gablePlanks;
            placed::Begin(GL_QUAD_STRIP);
            placed::Normal(0.0, 0.0, 1.0);
            PanelCorners(L, h, 0.0);
            for (int twice = 0; twice < 2; ++twice) {
                placed::TexCoord(0.5, double(gablePlanks) / planks + 1.0);
                placed::Vertex(0.0, apex, 0.0);
            }
            placed::End();
        }
        placed::PopMatrix();
    }
}

void CDocumentRenderer::object_structure_roof(double length, double width, double height, double,
                                              SInt32 segments, double t0, double s0, double t1,
                                              double s1, bool twoSided, bool, eDetail detail) {
    if (segments <= 0) return;
    const double L = length, W = width, H = height;
    const double segment = L / segments, groove = segment * kGrooveShare;
    const vertex face = Unit(0.0, W, H);
    std::vector<vertex> list;
    list.reserve(std::size_t(kRoofVerticesPerSegment * segments));
    vertex ridge{-L / 2.0, H / 2.0, -W / 2.0};
    vertex eave{-L / 2.0, -kEaveReach * H, kEaveReach * W};
    const auto push = [&] {
        list.push_back(ridge);
        list.push_back(eave);
    };
    const auto move = [&](double dx, double dy) {
        ridge.x += dx, eave.x += dx;
        ridge.y += dy, eave.y += dy;
    };
    for (SInt32 i = 0; i < segments; ++i) {
        push();
        move(segment - groove, 0.0);
        push();
        move(groove / 2.0, -groove / 2.0);
        push();
        move(groove / 2.0, groove / 2.0);
    }
    const int passes = twoSided ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass == 0 && detail == kDetailFull) {
            placed::Begin(GL_QUAD_STRIP);
            for (std::size_t k = 0; k < list.size(); ++k) {
                placed::Normal(k % kRoofVerticesPerSegment >= 4 ? vertex{1.0, 0.0, 0.0} : face);
                placed::TexCoord(k % 2 == 0 ? s0 : s1, ((list[k].x + L / 2.0) / L) * (t1 - t0) + t0);
                placed::Vertex(list[k]);
            }
            placed::End();
            continue;
        }
        if (list.size() <= std::size_t(kRoofVerticesPerSegment)) continue;
        // One plain quad over the whole slope, its far edge level with its near edge.
        vertex q0 = list[0], q1 = list[1];
        vertex q3 = list[list.size() - 2], q2 = list[list.size() - 1];
        if (pass == 1) {
            std::swap(q0, q1);
            std::swap(q3, q2);
        }
        q3.y = q0.y;
        q2.y = q1.y;
        const double sign = pass == 0 ? 1.0 : -1.0;
        placed::Begin(GL_TRIANGLE_STRIP);
        placed::Normal(0.0, sign * face.y, sign * face.z);
        placed::TexCoord(0.0, 0.0), placed::Vertex(q0);
        placed::TexCoord(1.0, 0.0), placed::Vertex(q1);
        placed::TexCoord(1.0, 1.0), placed::Vertex(q3);
        placed::TexCoord(0.0, 1.0), placed::Vertex(q2);
        placed::End();
    }
}

void CDocumentRenderer::object_structure_window(double width, double height, double frame,
                                                eDetail detail) {
    const double w = width, h = height;
    if (detail == kDetailFull) {
        for (double y : {-h / 2.0, 0.0, h / 2.0})
            Stick(frame, {-(w + frame) / 2.0, y, 0.0}, {(w + frame) / 2.0, y, 0.0});
        for (double x : {-w / 2.0, 0.0, w / 2.0})
            Stick(frame, {x, -h / 2.0, 0.0}, {x, h / 2.0, 0.0});
        return;
    }
    placed::Begin(GL_TRIANGLE_STRIP);
    placed::Normal(0.0, 0.0, 1.0);
    PanelCorners(w, h, 1.0);
    placed::End();
}
