// CPolygonMesh: a connected polygon model for shadow volumes. Vertices are shared between
// polygons by exact position and know the polygons that use them, so the silhouette seen
// from a light can be found and extruded away from it.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CPolygonMesh {
public:
    struct VertexInfo {
        vertex position;
        // The polygons that use the vertex, in the order they were added (once per use).
        std::vector<UInt32> polygons;
    };
    struct PolygonInfo {
        // The corners' vertex ids in order.
        std::vector<UInt32> vertices;
    };

    CPolygonMesh() = default;
    // The mesh of the six sides of the box [min, max], each wound to face out: the shadow
    // mesh of face sets and DXF faces.
    static std::unique_ptr<CPolygonMesh> NewBoxMesh(const vertex& min, const vertex& max);
    virtual ~CPolygonMesh() = default;
    CPolygonMesh(const CPolygonMesh&) = delete;
    CPolygonMesh& operator=(const CPolygonMesh&) = delete;

    // Meshes are not stored: they are made again from the geometry.
    virtual void UnArchive(std::string&) {}
    virtual void Archive(std::string&) {}
    virtual void DrawGL(double, bool, bool, bool) {}
    // Draws the caps, the extruded silhouette and the silhouette edges (red lines) as seen
    // from the light (in the mesh's coordinates); every position is multiplied by scale.
    virtual void DrawGL_ShadowVolume(const vertex& light, double scale);

    // The id of the first vertex (in id order) at exactly this position, 0 for none; info
    // receives a copy of it when found and not null.
    UInt32 FindVertex(const vertex& position, VertexInfo* info) const;
    // The vertex at this position, made when there is none yet.
    UInt32 AddVertex(const vertex& position, VertexInfo* info);
    // Adds a polygon of three or more corners (0 and nothing changed for fewer).
    UInt32 AddPolygon(const std::vector<vertex>& corners, PolygonInfo* info);
    // Every polygon that uses both vertices, each once, in the order of a's list; true when
    // more than one polygon shares them.
    bool FindPolygon(UInt32 a, UInt32 b, std::vector<UInt32>& found) const;
    // The positions of a polygon's corners; true when there are more than two.
    bool FindPolygon(UInt32 id, std::vector<vertex>& corners) const;

    const std::map<UInt32, VertexInfo>& GetVertices() const { return mVertices; }
    const std::map<UInt32, PolygonInfo>& GetPolygons() const { return mPolygons; }
    UInt32 GetLastVertexID() const { return mLastVertexID; }
    UInt32 GetLastPolygonID() const { return mLastPolygonID; }

private:
    std::map<UInt32, VertexInfo> mVertices;
    std::map<UInt32, PolygonInfo> mPolygons;
    UInt32 mLastVertexID = 0;
    UInt32 mLastPolygonID = 0;
};
