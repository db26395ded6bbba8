// CPolygonMesh: building the shared-vertex mesh and drawing its shadow volume.
#include "items3d/CPolygonMesh.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kFacingCorners = 3;
constexpr int kQuadCorners = 4;
// A quadrilateral's corners in triangle-strip order.
constexpr std::array<int, kQuadCorners> kQuadStripOrder = {0, 1, 3, 2};
// The box's sides by corner (see vertexBox), each wound so its normal points out.
constexpr int kBoxSides = 6;
// Each row walks round its side, so neighbouring corners are edges of the box. Two sides that meet
// run along their common edge in opposite directions: the first goes 5 to 6, the last 6 to 5.
// DrawGL_ShadowVolume depends on this for the winding of its quads.
constexpr int kBoxSideCorners[kBoxSides][kQuadCorners] = {
    {4, 5, 6, 7}, {0, 3, 2, 1}, {4, 0, 1, 5}, {6, 2, 3, 7}, {7, 3, 0, 4}, {5, 1, 2, 6}};
constexpr GLfloat kSilhouetteRed[4] = {1.0F, 0.0F, 0.0F, 1.0F};

void SendVertex(const vertex& v) {
    glVertex3f(static_cast<GLfloat>(v.x), static_cast<GLfloat>(v.y), static_cast<GLfloat>(v.z));
}

// Takes the vertex by value because the multiplication works in place; the mesh's stored positions
// stay unscaled.
vertex Scaled(vertex v, double scale) {
    CVector::scalar_product(scale, v);
    return v;
}

// Whether the polygon's first three corners, multiplied by scale, face the light.
bool FacesLight(const vertex& light, const std::vector<vertex>& corners, double scale) {
    // Needs at least three corners; both calls come after a FindPolygon that returned true, which
    // guarantees them. The light is compared as given, without the scale.
    const vertex first[kFacingCorners] = {Scaled(corners[0], scale), Scaled(corners[1], scale),
                                          Scaled(corners[2], scale)};
    return CVector::is_front_face(light, first);
}

// Expects corners in order round the outline. The strip order 0, 1, 3, 2 yields the triangles
// 0-1-3 and 3-1-2, both wound like the outline itself.
void DrawQuadStrip(const std::array<vertex, kQuadCorners>& quad) {
    glBegin(GL_TRIANGLE_STRIP);
    for (const int k : kQuadStripOrder) SendVertex(quad[k]);
    glEnd();
}

// Only triangles and quadrilaterals get a cap; a polygon with more corners draws nothing here but
// still takes part in the silhouette search.
void DrawCap(const std::vector<vertex>& corners, double scale) {
    if (corners.size() == kFacingCorners) {
        glBegin(GL_TRIANGLES);
        for (const vertex& c : corners) SendVertex(Scaled(c, scale));
        glEnd();
    } else if (corners.size() == kQuadCorners) {
        glBegin(GL_TRIANGLE_STRIP);
        for (const int k : kQuadStripOrder) SendVertex(Scaled(corners[k], scale));
        glEnd();
    }
}

// The point one unit beyond p, away from the light.
vertex Extruded(const vertex& light, const vertex& p) {
    vertex away;
    CVector::sub(p, light, away);
    // Normalizing makes the step one unit whatever the light's distance: with the light at (0, 0,
    // 10) and p at (0, 0, 4), the result is (0, 0, 3).
    CVector::normalize(away);
    vertex out;
    CVector::add(p, away, out);
    return out;
}

}  // namespace

std::unique_ptr<CPolygonMesh> CPolygonMesh::NewBoxMesh(const vertex& min, const vertex& max) {
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
    auto mesh = std::make_unique<CPolygonMesh>();
    std::vector<vertex> corners(kQuadCorners);
    for (const auto& side : kBoxSideCorners) {
        for (int k = 0; k < kQuadCorners; ++k) corners[k] = box[side[k]];
        // AddPolygon merges equal corners, so a box with extent along all three axes turns its 24
        // side corners into 8 vertices. Without that sharing, no edge would have a second polygon
        // and no silhouette would be found.
        mesh->AddPolygon(corners, nullptr);
    }
    return mesh;
}

// A linear scan, so building a mesh slows down as its vertices grow in number. Ids start at 1,
// which leaves 0 free to mean none.
UInt32 CPolygonMesh::FindVertex(const vertex& position, VertexInfo* info) const {
    for (const auto& [id, v] : mVertices) {
        if (CVector::equal(v.position, position)) {
            if (info != nullptr) *info = v;
            return id;
        }
    }
    return 0;
}

UInt32 CPolygonMesh::AddVertex(const vertex& position, VertexInfo* info) {
    if (const UInt32 found = FindVertex(position, info); found != 0) return found;
    const UInt32 id = ++mLastVertexID;
    VertexInfo& v = mVertices[id];
    v.position = position;
    // The copy for a new vertex has an empty polygon list; AddPolygon fills the stored lists
    // later.
    if (info != nullptr) *info = v;
    return id;
}

UInt32 CPolygonMesh::AddPolygon(const std::vector<vertex>& corners, PolygonInfo* info) {
    if (corners.size() < kFacingCorners) return 0;
    PolygonInfo polygon;
    polygon.vertices.reserve(corners.size());
    for (const vertex& c : corners) polygon.vertices.push_back(AddVertex(c, nullptr));
    const UInt32 id = ++mLastPolygonID;
    // A corner that occurs twice in the polygon records the id twice, which is why FindPolygon
    // filters duplicates.
    for (const UInt32 v : polygon.vertices) mVertices[v].polygons.push_back(id);
    // Must come before the move below, which empties the local polygon.
    if (info != nullptr) *info = polygon;
    mPolygons[id] = std::move(polygon);
    return id;
}

bool CPolygonMesh::FindPolygon(UInt32 a, UInt32 b, std::vector<UInt32>& found) const {
    found.clear();
    const auto first = mVertices.find(a);
    const auto second = mVertices.find(b);
    if (first != mVertices.end() && second != mVertices.end()) {
        const std::vector<UInt32>& other = second->second.polygons;
        for (const UInt32 p : first->second.polygons) {
            if (std::find(other.begin(), other.end(), p) != other.end() &&
                std::find(found.begin(), found.end(), p) == found.end())
                found.push_back(p);
        }
    }
    // A lone polygon still appears in found although the result is false, so an open border edge
    // can be told from an unused one.
    return found.size() > 1;
}

bool CPolygonMesh::FindPolygon(UInt32 id, std::vector<vertex>& corners) const {
    corners.clear();
    const auto polygon = mPolygons.find(id);
    if (polygon != mPolygons.end() && polygon->second.vertices.size() > 2) {
        for (const UInt32 v : polygon->second.vertices) {
            if (const auto found = mVertices.find(v); found != mVertices.end())
                corners.push_back(found->second.position);
        }
        if (corners.size() < 2) corners.clear();
    }
    return corners.size() > 2;
}

// Looks for edges between a polygon that faces the light and one that does not. Caps are drawn
// during the search, while side quads and edge lines are collected and drawn after it.
void CPolygonMesh::DrawGL_ShadowVolume(const vertex& light, double scale) {
    std::vector<std::array<vertex, kQuadCorners>> quads;
    std::vector<std::array<vertex, 2>> edges;
    std::vector<vertex> corners;
    std::vector<vertex> neighbour;
    std::vector<UInt32> shared;
    for (const auto& [id, polygon] : mPolygons) {
        if (!FindPolygon(id, corners)) continue;
        const bool facing = FacesLight(light, corners, scale);
        DrawCap(corners, scale);
        const std::vector<UInt32>& ids = polygon.vertices;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const UInt32 from = ids[k];
            // The modulo closes the outline: in a quadrilateral, corner 3 is paired with corner 0.
            const UInt32 to = ids[(k + 1) % ids.size()];
            if (!FindPolygon(from, to, shared)) continue;
            // Takes the first sharing polygon other than this one; where three or more meet at an
            // edge, the rest are not considered.
            const auto other = std::find_if(shared.begin(), shared.end(),
                                            [id = id](UInt32 p) { return p != id; });
            if (other == shared.end() || !FindPolygon(*other, neighbour)) continue;
            // Both facing or both turned away means the edge lies inside the lit or the dark
            // region, not on the silhouette.
            if (FacesLight(light, neighbour, scale) == facing) continue;
            const auto a = mVertices.find(from);
            const auto b = mVertices.find(to);
            if (a == mVertices.end() || b == mVertices.end()) continue;
            const vertex pa = Scaled(a->second.position, scale);
            const vertex pb = Scaled(b->second.position, scale);
            edges.push_back({pa, pb});
            const vertex pa2 = Extruded(light, pa);
            const vertex pb2 = Extruded(light, pb);
            // An edge between two polygons is met from each of them. If they run along it in
            // opposite directions, swapping the ends here gives both visits the same corner order,
            // so the quad is drawn twice with one winding.
            if (facing)
                quads.push_back({pb, pa, pa2, pb2});
            else
                quads.push_back({pa, pb, pb2, pa2});
        }
    }
    for (const auto& quad : quads) DrawQuadStrip(quad);
    for (const auto& edge : edges) {
        // The current colour stays red after the call once there is a silhouette edge.
        glColor4fv(kSilhouetteRed);
        glBegin(GL_LINES);
        SendVertex(edge[0]);
        SendVertex(edge[1]);
        glEnd();
    }
}
