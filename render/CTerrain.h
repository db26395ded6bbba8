// CTerrain: the drawable mesh of a ground surface (the layout's ground seen from above and
// from below, the tunnels' floor and vault, the surroundings). A builder appends vertices;
// the mesh freezes them into one interleaved array drawn with client-side vertex arrays,
// with one texture, or with three ground textures blended by height and a grey light map.
#pragma once

#include "geometry/vertex.h"
#include "model/CLight.h"
#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <GL/gl.h>

#include <cstddef>
#include <map>
#include <vector>

class CTerrain {
public:
    // One vertex, handed to OpenGL as it lies in memory.
    struct TrianglesElements {
        float position[3];
        float normal[3];
        UInt8 color[4];
        UInt8 blend[4]; // texture 0's share against 1 (bytes 0-2), of that mix against 2 (3)
        float texture[2];
        float lightmap[2];
    };
    using LightmapInfo = ::LightmapInfo;
    using VertexGrid = std::vector<std::vector<vertex>>;

    static constexpr GLenum kTriangles = GL_TRIANGLES;
    static constexpr GLenum kTriangleStrip = GL_TRIANGLE_STRIP;
    // The light map's side and the ambient part of its light, as every caller asks.
    static constexpr SInt32 kLightmapSize = 256;
    static constexpr float kLightmapAmbient = 0.1f;

    CTerrain(SInt32 drawType, bool flag, bool multiTexture, float minX, float minZ, float maxX,
             float maxZ);
    // Needs the context the mesh was drawn in to be current (or none made yet).
    virtual ~CTerrain();
    CTerrain(const CTerrain&) = delete;
    CTerrain& operator=(const CTerrain&) = delete;

    // Whether this mesh draws with the multi-texture pass now.
    virtual bool IsUseMultiTexture();
    virtual SInt32 GetTrianglesElementsCount() { return drawCount; }
    // Appends a copy with its blend weights and light-map coordinates filled.
    virtual void AddTrianglesElement(const TrianglesElements& element);
    // Room for this many more vertices: a builder that knows its count copies none.
    virtual void ReserveTrianglesElements(std::size_t count) {
        collected.reserve(collected.size() + count);
    }
    virtual void SetDrawType(SInt32 type) { drawType = type; }
    virtual void DrawGL();
    // The triangles' edges in one colour, a little above the surface.
    virtual void DrawGL_Wireframe(const RGBColor& color);
    virtual void BindTerrainTexture();
    virtual void UnBindTerrainTexture();
    virtual void BindTerrainTextureGL();
    virtual void UnBindTerrainTextureGL();
    // Null until the collected vertices were frozen.
    virtual TrianglesElements* GetTrianglesElementsArray() { return drawArray; }
    // Freezes the collected vertices when there is no array yet; always empties them.
    virtual void CreateDrawElementsArray();
    virtual void DisposeDrawElementsArray();
    // The light map from the grids kept by the last computation; false without them.
    virtual bool CreateLightmapImage(std::vector<LightmapInfo>& lights, float ambient,
                                     SInt32 size);
    // Computes and uploads the light map of the grids (kept for later); false when the
    // grids are unusable.
    virtual bool CreateLightmapImage(VertexGrid& grid, VertexGrid& normals,
                                     std::vector<LightmapInfo>& lights, float ambient,
                                     SInt32 size);
    virtual void drawGL_bySingleTexture(bool textured);
    virtual void drawGL_byMultiTexture();
    virtual void drawGL_configureMultiTextureSinglePass();

    // A new malloc block holding the image resized bilinearly (caller frees); null for a
    // null source, sizes below 1 or a failed allocation.
    static unsigned char* TransformImage(const unsigned char* src, SInt32 srcWidth,
                                         SInt32 srcHeight, SInt32 srcChannels, SInt32 dstWidth,
                                         SInt32 dstHeight, SInt32 dstChannels);
    // The live meshes.
    static const std::map<CTerrain*, CTerrain*>& GetCTerrainMap() { return sCTerrainMap; }

    // The light-map texture, 0 while there is none.
    GLuint GetLightmapTextureName() const { return lightmapTexture; }
    SInt32 GetDrawType() const { return drawType; }
    // Drops the light map's name without a GL call (its context is gone or not current).
    void ForgetLightmapTexture() { lightmapTexture = 0; }

private:
    // Points the client arrays at the draw array for the single-texture draw.
    void setSingleTextureArrays(bool textured);
    // The draw type actually drawn: a value other than triangles or a strip becomes triangles.
    GLenum fixDrawType();
    void deleteLightmapTexture();

    // The frozen vertices: taken over from the collected ones, never copied.
    std::vector<TrianglesElements> drawElements;
    TrianglesElements* drawArray = nullptr;
    SInt32 drawCount = 0;
    SInt32 drawType;
    bool flag;
    bool multiTexture;
    float minX, minZ, maxX, maxZ;
    GLuint lightmapTexture = 0;
    float lightStrength = 0.0f;
    vertex lightPosition;
    VertexGrid keptGrid;
    VertexGrid keptNormals;
    std::vector<TrianglesElements> collected;

    static std::map<CTerrain*, CTerrain*> sCTerrainMap;
};

static_assert(sizeof(CTerrain::TrianglesElements) == 48);
static_assert(offsetof(CTerrain::TrianglesElements, normal) == 12);
static_assert(offsetof(CTerrain::TrianglesElements, color) == 24);
static_assert(offsetof(CTerrain::TrianglesElements, blend) == 28);
static_assert(offsetof(CTerrain::TrianglesElements, texture) == 32);
static_assert(offsetof(CTerrain::TrianglesElements, lightmap) == 40);
