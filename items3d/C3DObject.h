// C3DObject: a node of the scene tree inside a 3D item: transform, colour, children and
// the geometry it holds (primitives, one indexed face set, textures, one DXF face list,
// one RIB attribute list, an embedded model). The root carries the settings of the whole
// tree.
#pragma once

#include "geometry/MinMaxBox.h"
#include "geometry/vertex.h"
#include "items3d/CGLGeometryList.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

class CPrimitive;
class CIndexedFaceSet;
class CPixelTexture;
class CDXF_3DFACE;
class CRIB_Attribute;
class CPolygonMesh;
class CRootProgressMeshInfo;
class GLModel;
struct PrimitiveParam;
struct C3DObjectHeader_0200;

class C3DObject {
public:
    enum eImportType : SInt32 { kKMZ = 1, kZipCollada = 2, kCollada = 3, kItemFile = 4 };

    // An axis-aligned box.
    struct MinMaxVertex {
        vertex min;
        vertex max;
    };
    using MinMaxVertexMap = std::multimap<SInt32, MinMaxVertex>;
    // Children by creation serial, so walks and archives do not depend on the heap.
    using ChildMap = std::map<std::uint64_t, C3DObject*>;
    using PrimitiveMap = std::multimap<SInt32, CPrimitive*>;
    using TextureMap = std::map<UInt32, CPixelTexture*>;

    // Info flag: texture blending with the key colour (read on the root).
    static constexpr UInt32 kTextureBlend = 1;
    // Archives deeper than this are not read further: a bound on recursion for any input.
    // Model readers build no deeper trees, so every tree they read saves and reads back.
    static constexpr int kMaxArchiveDepth = 64;

    explicit C3DObject(C3DObject* parent = nullptr);
    ~C3DObject();
    C3DObject(const C3DObject&) = delete;
    C3DObject& operator=(const C3DObject&) = delete;

    // --- Transform and flags -------------------------------------------------------------
    void GetTranslation(vertex& out) const { out = mTranslation; }
    void GetRotation(vertex& out) const { out = mRotationAxis; }
    double GetRotationAngle() const { return mRotationAngle; }
    void GetScale(vertex& out) const { out = mScale; }
    void SetTranslation(const vertex& v) { mTranslation = v; }
    void SetScale(const vertex& v) { mScale = v; }
    void SetRotation(const vertex& v) { mRotationAxis = v; }
    void SetRotationAngle(double angle) { mRotationAngle = angle; }
    // Component 0 red, 1 green, 2 blue, 3 alpha; other indices are ignored.
    void SetDiffuseColor(SInt32 index, double value);
    double GetDiffuseColor(SInt32 index) const;
    bool GetObjectInfoFlg(UInt32 mask) const { return (mInfoFlg & mask) != 0; }
    void SetObjectInfoFlg(UInt32 mask, bool on);

    // --- Tree ----------------------------------------------------------------------------
    static C3DObject* IsValidC3DObject(const C3DObject* node);
    C3DObject* GetParent() const { return mParent; }
    bool IsRoot() const { return mParent == nullptr; }
    C3DObject* GetRoot();
    SInt32 GetHierarchyLebel() const;
    const ChildMap& GetChildren() const { return mChildren; }
    C3DObject* CreateChilde();
    bool AddChilde(C3DObject* child);
    CPrimitive* AddCPrimitive(const PrimitiveParam& param);
    const PrimitiveMap& GetPrimitives() const { return mPrimitives; }
    void Clear();
    void disposeChildren();

    // --- Parts ---------------------------------------------------------------------------
    void SetCPixelTexture(UInt32 id, CPixelTexture* texture);
    CPixelTexture* GetCPixelTexture(UInt32 id) const;
    const TextureMap& GetTextures() const { return mTextures; }
    void SetCIndexedFaceSet(CIndexedFaceSet* faceSet);
    void SetCDXF_3DFACE(CDXF_3DFACE* faces);
    void SetCCRIB_Attribute(CRIB_Attribute* attributes);
    // Drops the node's hold on its model (imported models are shared by their registry,
    // which frees them) and takes the new one.
    void SetGLModel(GLModel* model) { mModel = model; }
    GLModel* GetGLModel() const { return mModel; }
    CIndexedFaceSet* GetCIndexedFaceSet() const { return mFaceSet; }
    CDXF_3DFACE* GetCDXF_3DFACE() const { return mDXF; }
    CRIB_Attribute* GetCRIB_Attribute() const { return mRIB; }
    // The shadow-volume mesh the node owns (deleted with Clear).
    void SetCPolygonMesh(CPolygonMesh* mesh);
    CPolygonMesh* GetCPolygonMesh() const { return mMesh; }
    // The embedded model record ('glMF'), as read or as made at the import, written back
    // unchanged.
    const std::string& GetModelRecord() const { return mModelRecord; }
    void SetModelRecord(const std::string& record) { mModelRecord = record; }
    const std::string& GetModelPath() const { return mModelPath; }
    UInt32 GetModelFileType() const { return mModelFileType; }

    // --- Model import (C3DObjectImport.cpp) ----------------------------------------------
    // Clears the node, then imports the model of a KMZ package (1), a zipped COLLADA
    // package (2) or a COLLADA file (3); false for a null path, any other type or a model
    // that cannot be read (the node stays cleared).
    bool Import(eImportType type, char const* path);
    // Clears the node and takes the imported model of a KMZ or zipped COLLADA package, or
    // of a COLLADA file; false when it cannot be read (a COLLADA import also refuses a node
    // that still holds a model).
    bool import_KMZ(char const* path);
    bool import_Collada(char const* path);
    // Clear the node and read a DXF, RIB or VRML 2.0 text file from the open stream into
    // it; false (and the node cleared) when the reader fails.
    bool import_DXF(std::FILE* file);
    bool import_RIB(std::FILE* file);
    bool import_VRML(std::FILE* file);

    // --- Tree-wide settings (kept on the root) -------------------------------------------
    bool GetRootColorEnabled();
    void SetRootColorEnabled(bool enabled);
    bool GetRootColor(RGBColor& out);
    bool GetRootColor(float& red, float& green, float& blue);
    void SetRootColor(const RGBColor& color);
    bool GetRootTextureBlend();
    void SetRootTextureBlend(bool on);
    UInt32 GetRootTextureBlendColor();
    void SetRootTextureBlendColor(UInt32 color);

    // --- Texture pool (C3DObjectTexturePool.cpp) -----------------------------------------
    void MergeRootTexture();
    void AppendMergeRootTexture();
    CPixelTexture* AppendRootTexture(CPixelTexture* texture);
    void ClearRootCPixelTexture();
    void DisposeCPixelTexture();
    CPixelTexture* GetRootCPixelTexture() const { return mRootTexture; }

    // The OpenGL texture of the node's geometry (its root texture, merged into the pool on
    // first need); 0 for none.
    UInt32 GetTextureName();

    // --- Drawing (C3DObjectDraw.cpp) -----------------------------------------------------
    // Draws the node and its subtree. keepColor: the caller's colour applies; alpha is
    // clamped to 1 and nothing is drawn at 0 or below. The two flags go to the parts.
    // A node already on the drawing path is not drawn again through an alias, and a node
    // whose matrices would not fit on the model-view stack is left out with its subtree.
    void DrawGL(double scale, bool keepColor, float alpha, eDetail detail, bool clockwise,
                bool twoSided);
    // The outline of the node's box, coloured by its level.
    void DrawGL_BoundingBox(double scale);
    // The shadow volumes of the subtree's meshes for a light in the parent's space.
    void DrawGL_ShadowVolume(const vertex& light, double scale);
    void DrawGL_CPolygonMesh() {}
    // Drops the cached arrays and primitive lists of the node and its subtree.
    void DisposeDrawElementsArray();
    static void SetDrawWireFrame(bool on);
    static bool GetDrawWireFrame();
    // Display-list helpers, acting only while the document draws with OpenGL.
    static void createNewDisplayList(UInt32& id);
    static bool callDisplayList(UInt32& id);
    static void endDisplayList();
    static void disposeDisplayList(UInt32& id);

    // --- Progress-mesh information (kept on the root) -----------------------------------
    void SetEnableProgressMeshInfo(bool on);
    // On the root with null: builds the information anew from the whole tree.
    void RecalcProgressMeshInfo(CRootProgressMeshInfo* info = nullptr);
    CRootProgressMeshInfo* GetRootProgressMeshInfo() const { return mProgressMesh; }

    // --- Names ---------------------------------------------------------------------------
    void SetC3DObjectDefineName(const std::string& name);
    void RemoveC3DObjectDefineName();
    void SetC3DObjectAliasName(const std::string& name) { mAliasName = name; }
    const std::string& GetC3DObjectDefineName() const { return mDefineName; }
    const std::string& GetC3DObjectAliasName() const { return mAliasName; }
    static C3DObject* FindC3DObjectDefineName(const std::string& name);

    // --- Archive (C3DObjectArchive.cpp) --------------------------------------------------
    void Archive(std::string& out);
    // Appends the archive to out (which keeps what it holds).
    void AppendArchive(std::string& out);
    // Reads the node's archive with its subtree; false when a node or texture record of the
    // tree was refused (the tree is then read without it; a refused texture keeps its id).
    bool UnArchive(std::string_view in);

    // --- Boxes and counts (C3DObjectMeasure.cpp) -----------------------------------------
    void GetMinMaxVertex(vertex& min, vertex& max);
    void GetBoundingBox(double scale, const vertex& position, vertex& min, vertex& max);
    void GetBoundingBox(double scale, const vertex& position, MinMaxVertex& box);
    void GetBoundingMinMaxVertexMap(double scale, const vertex& position, MinMaxVertexMap& boxes);
    void Get3DInfo(SInt32& vertices, SInt32& faces);
    // Forgets the cached counts, so that the next Get3DInfo counts again.
    void ResetCount() { mVertexCount = mFaceCount = 0; }

    // Widens the running box [min, max] by the box [boxMin, boxMax] (geometry's step).
    static void CompareMinMaxVertex(const vertex& boxMin, const vertex& boxMax, vertex& min,
                                    vertex& max) {
        geometry::WidenMinMaxBox(boxMin, boxMax, min, max);
    }

private:
    bool UnArchiveBytes(std::string_view in, int depth);
    bool ReadSections(std::string_view in, const C3DObjectHeader_0200& header, int depth);
    void DeletePrimitives();
    void DeleteOwnTextures();
    bool ImportModel(char const* path, UInt32 fileType);
    bool ImportText(std::FILE* file, SInt32 (*reader)(std::FILE*, C3DObject*));
    void RestoreModel();
    // Draws the node's own parts and children (drawing's step inside its colour).
    void DrawParts(double scale, bool keepColor, float alpha, eDetail detail, bool clockwise,
                   bool twoSided);
    // The primitives, from one list of their geometry per draw scale.
    void DrawPrimitives(double scale);
    void DisposePrimitiveList();

    C3DObject* mParent = nullptr;
    ChildMap mChildren;
    std::string mAliasName;
    std::string mDefineName;
    vertex mTranslation;
    vertex mRotationAxis;
    vertex mScale{1.0, 1.0, 1.0};
    double mRotationAngle = 0.0;
    double mDiffuse[4] = {1.0, 1.0, 1.0, 1.0};
    UInt32 mInfoFlg = 0;
    UInt32 mTextureBlendColor = 0;
    SInt32 mVertexCount = 0;
    SInt32 mFaceCount = 0;
    PrimitiveMap mPrimitives;
    CIndexedFaceSet* mFaceSet = nullptr;
    TextureMap mTextures;
    CPixelTexture* mRootTexture = nullptr;
    GLModel* mModel = nullptr;
    std::string mModelPath;
    UInt32 mModelFileType = 0;
    std::string mModelRecord;
    CDXF_3DFACE* mDXF = nullptr;
    CRIB_Attribute* mRIB = nullptr;
    CPolygonMesh* mMesh = nullptr;
    CRootProgressMeshInfo* mProgressMesh = nullptr;
    CGLGeometryList mPrimitiveList; // by draw scale
    RGBColor mRootColor;
    bool mRootColorEnabled = true;
};
