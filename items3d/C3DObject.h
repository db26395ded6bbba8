// C3DObject: a node of the scene tree inside a 3D item: transform, colour, children and
// the geometry it holds (primitives, one indexed face set, textures, one DXF face list,
// an embedded model). The root carries the settings of the whole tree.
#pragma once

#include "geometry/MinMaxBox.h"
#include "geometry/vertex.h"
#include "platform/MacTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CPrimitive;
class CIndexedFaceSet;
class CPixelTexture;
class CDXF_3DFACE;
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
    // Drops the node's hold on its model (imported models are shared by their registry,
    // which frees them) and takes the new one.
    void SetGLModel(GLModel* model) { mModel = model; }
    GLModel* GetGLModel() const { return mModel; }
    CIndexedFaceSet* GetCIndexedFaceSet() const { return mFaceSet; }
    CDXF_3DFACE* GetCDXF_3DFACE() const { return mDXF; }
    // The embedded model record ('glMF') as read, written back unchanged.
    const std::string& GetModelRecord() const { return mModelRecord; }
    void SetModelRecord(const std::string& record) { mModelRecord = record; }
    const std::string& GetModelPath() const { return mModelPath; }
    UInt32 GetModelFileType() const { return mModelFileType; }

    // --- Model import (C3DObjectImport.cpp) ----------------------------------------------
    // Clears the node and takes the imported model of a KMZ or zipped COLLADA package, or
    // of a COLLADA file; false when it cannot be read (a COLLADA import also refuses a node
    // that still holds a model).
    bool import_KMZ(char const* path);
    bool import_Collada(char const* path);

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
    // Archives deeper than this are not read further: a bound on recursion for any input.
    static constexpr int kMaxArchiveDepth = 64;

    bool UnArchiveBytes(std::string_view in, int depth);
    bool ReadSections(std::string_view in, const C3DObjectHeader_0200& header, int depth);
    void DeletePrimitives();
    void DeleteOwnTextures();
    bool ImportModel(char const* path, UInt32 fileType);
    void RestoreModel();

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
    RGBColor mRootColor;
    bool mRootColorEnabled = true;
};
