// CIndexedFaceSet drawing: the polygons become one interleaved array of triangles with
// normals smoothed within the crease angle, built once and drawn with one glDrawArrays
// recorded into a list;
// the wireframe and the registration of triangle areas walk the same polygons.
#include "items3d/CIndexedFaceSet.h"

#include "geometry/CVector.h"
#include "items3d/C3DObject.h"
#include "items3d/CRootProgressMeshInfo.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <new>

namespace {

constexpr SInt32 kPolygonEnd = -1;
constexpr std::size_t kTriangle = 3;
constexpr std::size_t kQuad = 4;
// Two face normals of a quad further apart than this fold it along the other diagonal.
constexpr double kFoldDistance = 1.0;
constexpr GLsizei kStride = sizeof(CIndexedFaceSet::TrianglesElements);
// The keys of the array's list: with texture coordinates or without.
constexpr double kTexturedList = 1.0;
constexpr double kPlainList = 0.0;
// The unit square's corners given to the first four vertices of polygons without texture
// coordinates of their own.
constexpr float kDefaultTexture[kQuad][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// One polygon as the walk gathers it: its points (times the scale), their point indices
// and their positions in the coordinate indices.
struct Polygon {
    std::vector<vertex> points;
    std::vector<SInt32> indices;
    std::vector<std::size_t> positions;

    void clear() {
        points.clear();
        indices.clear();
        positions.clear();
    }
};

// Walks the polygons: indices within the points gather, -1 closes (a polygon of two or more
// points is processed), other values are skipped; a last polygon without -1 is dropped.
template <class Process>
void WalkPolygons(const CIndexedFaceSet& set, double scale, Process&& process) {
    const std::vector<double>& coords = set.GetCoordinates();
    const std::size_t pointCount = coords.size() / 3;
    const std::vector<SInt32>& indices = set.GetCoordIndex();
    Polygon polygon;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const SInt32 index = indices[i];
        if (index >= 0) {
            if (static_cast<std::size_t>(index) >= pointCount) continue;
            const double* p = &coords[static_cast<std::size_t>(index) * 3];
            polygon.points.push_back({p[0] * scale, p[1] * scale, p[2] * scale});
            polygon.indices.push_back(index);
            polygon.positions.push_back(i);
        } else if (index == kPolygonEnd) {
            if (polygon.points.size() >= 2) process(polygon);
            polygon.clear();
        }
    }
}

vertex Normal(const vertex& a, const vertex& b, const vertex& c) {
    vertex n;
    CVector::calc_normal(a, b, c, n);
    return n;
}

// Whether a quad's triangles (0, 1, 2) and (1, 2, 3) face too far apart to share a fold.
bool QuadFolds(const std::vector<vertex>& p, vertex& nA) {
    nA = Normal(p[0], p[1], p[2]);
    const vertex nB = Normal(p[1], p[2], p[3]);
    vertex d;
    CVector::sub(nA, nB, d);
    return CVector::distance(d) > kFoldDistance;
}

vertex FaceNormal(const std::vector<vertex>& p) {
    if (p.size() == kTriangle) return Normal(p[0], p[1], p[2]);
    if (p.size() == kQuad) {
        vertex nA;
        return QuadFolds(p, nA) ? Normal(p[2], p[3], p[0]) : nA;
    }
    return {};
}

CIndexedFaceSet::TrianglesElements Record(const vertex& p, const vertex& n, const float* uv) {
    return {{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)},
            {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)},
            {uv[0], uv[1]}};
}

void EnableBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
}

} // namespace

void CIndexedFaceSet::CalcNormalIndex(double scale, CalcNormalParam& table, bool reverse) const {
    table.first.clear();
    table.normals.clear();
    if (mCoords.empty() || mCoordIndex.empty()) return;
    const std::size_t pointCount = mCoords.size() / 3;
    // Two passes: count the normals of each point, then place them in polygon order.
    std::vector<UInt32> counts(pointCount + 1, 0);
    auto faceNormal = [reverse](Polygon& polygon) {
        if (reverse) std::reverse(polygon.points.begin(), polygon.points.end());
        return FaceNormal(polygon.points);
    };
    WalkPolygons(*this, scale, [&](Polygon& polygon) {
        if (!(CVector::distance(faceNormal(polygon)) > 0.0)) return;
        for (const SInt32 index : polygon.indices) ++counts[static_cast<std::size_t>(index)];
    });
    table.first.assign(pointCount + 1, 0);
    for (std::size_t p = 0; p < pointCount; ++p) table.first[p + 1] = table.first[p] + counts[p];
    table.normals.resize(table.first[pointCount]);
    std::vector<UInt32> next(table.first.begin(), table.first.end() - 1);
    WalkPolygons(*this, scale, [&](Polygon& polygon) {
        const vertex normal = faceNormal(polygon);
        if (!(CVector::distance(normal) > 0.0)) return;
        for (const SInt32 index : polygon.indices)
            table.normals[next[static_cast<std::size_t>(index)]++] = normal;
    });
}

bool CIndexedFaceSet::GetNormalIndex(SInt32 point, const CalcNormalParam& table,
                                     vertex& normal) const {
    if (point < 0 || table.first.size() < 2 ||
        static_cast<std::size_t>(point) >= table.first.size() - 1)
        return false;
    vertex sum = normal;
    int taken = 0;
    const auto p = static_cast<std::size_t>(point);
    for (UInt32 k = table.first[p]; k < table.first[p + 1]; ++k) {
        const vertex& other = table.normals[k];
        if (CVector::equal(other, normal) || !(CVector::inner_product(other, normal) > mCreaseAngle))
            continue;
        CVector::add(sum, other, sum);
        ++taken;
    }
    if (taken == 0) return false;
    const double length = CVector::distance(sum);
    // A mean of length 0 (only with a negative crease angle) keeps the face normal.
    if (!(length > 0.0)) return false;
    CVector::scalar_product(1.0 / length, sum);
    normal = sum;
    return true;
}

void CIndexedFaceSet::CreateDrawElementsArray(double scale) {
    DisposeDrawElementsArray();
    const UInt32 texture = mOwner != nullptr ? mOwner->GetTextureName() : 0;
    CalcNormalParam table;
    CalcNormalIndex(scale, table, false);
    const std::size_t texturePoints = mTexCoords.size() / 2;
    std::vector<TrianglesElements> records;
    std::vector<vertex> normals;
    std::vector<std::array<float, 2>> uvs;
    WalkPolygons(*this, scale, [&](const Polygon& polygon) {
        const std::vector<vertex>& p = polygon.points;
        if (p.size() != kTriangle && p.size() != kQuad) return;
        uvs.clear();
        if (texture != 0) {
            for (const std::size_t position : polygon.positions) {
                if (position >= mTexCoordIndex.size()) continue;
                const SInt32 t = mTexCoordIndex[position];
                if (t < 0 || static_cast<std::size_t>(t) >= texturePoints) continue;
                const auto at = static_cast<std::size_t>(t) * 2;
                uvs.push_back({static_cast<float>(mTexCoords[at]),
                               static_cast<float>(mTexCoords[at + 1])});
            }
        }
        if (uvs.empty())
            for (std::size_t k = 0; k < p.size(); ++k)
                uvs.push_back({kDefaultTexture[k][0], kDefaultTexture[k][1]});
        const bool ownTexture = uvs.size() == p.size();
        const vertex face = Normal(p[0], p[1], p[2]);
        normals.assign(p.size(), face);
        for (std::size_t k = 0; k < p.size(); ++k)
            GetNormalIndex(polygon.indices[k], table, normals[k]);
        static constexpr float kNoTexture[2] = {0, 0};
        auto add = [&](std::size_t k) {
            records.push_back(Record(p[k], normals[k], ownTexture ? uvs[k].data() : kNoTexture));
        };
        vertex nA;
        if (p.size() == kTriangle) {
            for (std::size_t k : {0, 1, 2}) add(k);
        } else if (QuadFolds(p, nA)) {
            for (std::size_t k : {3, 0, 1, 1, 2, 3}) add(k);
        } else {
            for (std::size_t k : {0, 1, 2, 2, 3, 0}) add(k);
        }
    });
    mElements = std::move(records);
    mElementsBuilt = true;
}

void CIndexedFaceSet::DrawGL(double scale, bool keepColor, float alpha, eDetail, bool clockwise,
                             bool twoSided) {
    DrawElementsArray(scale, keepColor, alpha, clockwise, twoSided);
}

void CIndexedFaceSet::DrawElementsArray(double scale, bool keepColor, float alpha, bool, bool) {
    if (!mElementsBuilt) {
        try {
            CreateDrawElementsArray(scale);
        } catch (const std::bad_alloc&) {
            DisposeDrawElementsArray(); // tried again at the next draw
        }
    }
    const UInt32 texture = mOwner != nullptr ? mOwner->GetTextureName() : 0;
    if (mElements.empty()) return;
    if (texture == 0) {
        if (!keepColor && alpha < 1.0F) EnableBlending();
        glDisable(GL_TEXTURE_2D);
    } else {
        if (!keepColor) glColor4f(1.0F, 1.0F, 1.0F, alpha);
        if (alpha < 1.0F || mOwner->GetRootTextureBlend()) EnableBlending();
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_TEXTURE_2D);
    }
    if (mElements.size() > 2) {
        // The array is recorded once into a list of geometry alone (texture coordinates
        // only for a textured set), so that it is not handed to GL again at every draw.
        const bool textured = texture != 0;
        mElementsList.Draw(textured ? kTexturedList : kPlainList,
                           [this, textured] { DrawArrays(textured); });
    }
    if (texture != 0) glDisable(GL_TEXTURE_2D);
}

void CIndexedFaceSet::DrawArrays(bool textured) const {
    // The pointers are into the array: a caller's bound vertex buffer is set aside.
    GLint buffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    if (buffer != 0) glBindBuffer(GL_ARRAY_BUFFER, 0);
    const TrianglesElements* first = mElements.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, first->position);
    glNormalPointer(GL_FLOAT, kStride, first->normal);
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, kStride, first->texture);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mElements.size()));
    if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (buffer != 0) glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
}

void CIndexedFaceSet::DisposeDrawElementsArray() {
    mElements = {};
    mElementsBuilt = false;
    mElementsList.Dispose();
}

void CIndexedFaceSet::DrawGL_WireFrame(double scale, bool, eDetail detail, bool, bool) {
    const CRootProgressMeshInfo* info = nullptr;
    SInt32 percentage = 0;
    if (mOwner != nullptr) {
        info = mOwner->GetRoot()->GetRootProgressMeshInfo();
        if (info != nullptr) percentage = info->GetTriangleAreaByDetail(detail);
    }
    glPushMatrix();
    glDisable(GL_LIGHTING);
    if (info != nullptr) {
        WalkPolygons(*this, scale, [&](const Polygon& polygon) {
            // The area test needs three corners: shorter outlines are left out.
            const std::vector<vertex>& p = polygon.points;
            if (p.size() < kTriangle || !info->CompareTriangleArea(percentage, p[0], p[1], p[2], scale))
                return;
            glBegin(GL_LINE_LOOP);
            for (const vertex& v : p) glVertex3d(v.x, v.y, v.z);
            glEnd();
        });
    }
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void CIndexedFaceSet::RecalcProgressMeshInfo(CRootProgressMeshInfo* table) const {
    if (table == nullptr) return;
    WalkPolygons(*this, 1.0, [&](const Polygon& polygon) {
        const std::vector<vertex>& p = polygon.points;
        if (p.size() >= kTriangle) table->AddTriangleArea(p[0], p[1], p[2]);
    });
}
