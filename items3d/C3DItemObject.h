// C3DItemObject: one placeable 3D item (structure, track-side object, vehicle body or
// wheel model): its scene tree, its placement parameters and its icon, registered in the
// process-wide caches through which the layout finds items by file name or built-in id.
#pragma once

#include "geometry/vertex.h"
#include "items3d/C3DItemObjectRecords.h"
#include "items3d/C3DObject.h"
#include "platform/LiveRegistry.h"
#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/files/FSTypes.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

class C3DItemObject {
public:
    enum eItemObjectType : SInt32 {
        kStructure = 0,
        kTrackStructure = 1,
        kTrackStructureBufferStop = 2,
        kSteamLocomotive = 100,
        kLocomotive = 101,
        kCar = 102,
        kAutomobile = 103,
        kStraddleMonorail = 104,
        kSuspendedMonorail = 105,
    };
    // A vehicle's wheel model (1 to 4 the built-in wheel items) and its wheel arrangement
    // code (1 to 9), as the wheel record holds them.
    enum eWheelType : SInt32 { kNoWheel = 0 };
    enum eWheelCount : SInt32 { kNoWheelCount = 0 };
    // Item info flag bits.
    static constexpr UInt32 kClockwiseFaces = 2;
    static constexpr UInt32 kTwoSidedFaces = 4;
    static constexpr UInt32 kHidePreview = 8;
    static constexpr UInt32 kBillboard = 16;

    static constexpr int kLightCount = 2;
    static constexpr UInt32 kDefaultSpeedometerColor = 0x7F8883FF; // 127, 136, 131, 255
    static constexpr UInt32 kWhite = 0xFFFFFFFF;
    static constexpr UInt32 kDefaultCoverColor = 0x202020;

    using C3DItemObjectHeader_0200 = ::C3DItemObjectHeader_0200;
    using C3DItemObjectHeader_0100 = ::C3DItemObjectHeader_0100;
    using WheelObjectInfo = ::WheelObjectInfo;
    using NameMap = std::map<std::string, C3DItemObject*, std::less<>>;
    using BuildinMap = std::map<SInt16, C3DItemObject*>;

    C3DItemObject();
    ~C3DItemObject();
    C3DItemObject(const C3DItemObject&) = delete;
    C3DItemObject& operator=(const C3DItemObject&) = delete;

    bool IsEmpty();
    void Clear();
    void ClearLoadInfo();
    void Get3DInfo(SInt32& vertices, SInt32& faces);

    // --- Item file (C3DItemObjectFile.cpp) -------------------------------------------------
    bool UnArchive(const char* path);
    bool UnArchive(const std::string& bytes);
    bool UnArchive_0100(const std::string& bytes);
    bool UnArchive_0200(const std::string& bytes);
    // Always the current layout.
    void Archive(std::string& bytes);
    void Archive_0200(std::string& bytes);
    // For an item not loaded from a file: reads the scene tree and the wheels of the file.
    bool UnArchiveC3DObject(const char* path);
    void UnArchiveC3DObject(const C3DItemObjectHeader_0200& header, const char* data,
                            SInt32 length);
    // Reads the archive at offset into root; no archive there (offset 0) deletes the root.
    // False when the archive or a record in it was refused.
    static bool UnArchiveC3DObject(const char* data, SInt32 length, UInt32 offset,
                                   C3DObject*& root);
    static bool isC3DItemObjectFile(std::FILE* stream);

    // --- Import (C3DItemObjectImport.cpp) -------------------------------------------------
    // Clears the scene tree, then reads an item file (type 4: model, parameters, icon and
    // wheels) or imports a model into the tree; false without a scene tree or on failure.
    bool Import(C3DObject::eImportType type, const char* path, bool unused);
    // Imports a model into root, made when null; on failure root is deleted and null. An
    // item file (type 4) is no model and fails.
    static bool ImportC3DObject(C3DObject::eImportType type, C3DObject*& root, const char* path);
    // Takes root as the item's scene tree (null: none), deleting the tree it held.
    void ReplaceC3DObject(C3DObject* root);
    static bool isC3DItemObjectFile(const char* path);

    // --- Accessors ------------------------------------------------------------------------
    C3DObject* GetC3DObject() const { return mRoot; }
    Handle GetIconDataHandle() const { return mIconPicture; }
    void SetIconDataHandle(Handle picture);
    // Hands the icon picture to the caller; the item keeps none.
    Handle DetachIconDataHandle();
    bool GetIconPngData(std::string& out) const;
    void SetIconPngData(const std::string& png) { mIconPng = png; }
    // Fits the icon picture into the frame, keeping its proportions (C3DItemObjectIcon.cpp).
    void resizeIconData(Rect& frame);
    SInt32 GetItemObjectType() const { return mKind; }
    double GetScale() const { return mScale; }
    void GetRotate(float& x, float& y) const;
    void GetTransration(vertex& out) const { out = mTranslation; }
    void GetCameraEye(vertex& out) const { out = mCameraEye; }
    void GetCameraEye(double size, vertex& out) const;
    void GetCameraChaseEye(vertex& out) const { out = mChaseEye; }
    void GetCameraChaseEye(double size, vertex& out) const;
    void GetSpeedometer(vertex& out) const { out = mSpeedometer; }
    SInt32 GetSpeedometerType() const { return mSpeedometerType; }
    UInt32 GetSpeedometerColor() const { return mSpeedometerColor; }
    float GetSpeedometerRotate() const { return mSpeedometerRotate; }
    void GetSpeedometer(double size, vertex& out) const;
    void GetSmoke(vertex& out) const { out = mSmoke; }
    void GetSmoke(double size, vertex& out) const;
    const WheelObjectInfo& GetWheelObjectInfo() const { return mWheel; }
    bool HasLight() const { return mLightFlg != 0; }
    UInt32 GetLightFlg() const { return mLightFlg; }
    bool GetLightDouble(SInt32 index) const;
    void GetLight(SInt32 index, vertex& out) const;
    UInt32 GetLightBeamColor(SInt32 index) const;
    UInt32 GetLightCoverColor(SInt32 index) const;
    float GetLightScale(SInt32 index) const;
    void GetLightRotate(SInt32 index, float& a, float& b) const;
    void GetLight(SInt32 index, double size, vertex& out) const;
    bool GetItemInfoFlg(UInt32 bits) const { return (mItemInfoFlg & bits) != 0; }
    UInt32 GetItemInfoFlg() const { return mItemInfoFlg; }
    UInt32 GetRailInfoFlg() const { return mRailInfoFlg; }
    UInt32 GetControlInfoFlg() const { return mControlInfoFlg; }
    SInt32 GetWheelType() const { return mWheel.wheelType; }
    SInt32 GetWheelCount() const { return mWheel.wheelCount; }
    double GetWheelScale() const { return mWheel.wheelScale; }
    double GetWheelLocation_x() const { return mWheel.wheelLocationX; }
    SInt32 GetWheelRod() const { return mWheel.wheelRod; }
    bool HasSpeedometer() const;
    void initSpeedometerColor() { mSpeedometerColor = kDefaultSpeedometerColor; }
    void initLightColor();

    void SetItemObjectType(eItemObjectType kind) { mKind = kind; }
    void SetItemObjectType(UInt32 kind) { mKind = static_cast<SInt32>(kind); }
    void SetScale(double scale) {
        mScale = static_cast<float>(scale);
        mBoxCached = false;
    }
    void SetRotate(float x, float y);
    void SetTransration(const vertex& v) {
        mTranslation = v;
        mBoxCached = false;
    }
    void SetCameraEye(const vertex& v) { mCameraEye = v; }
    void SetCameraChaseEye(const vertex& v) { mChaseEye = v; }
    void SetSpeedometer(const vertex& v) { mSpeedometer = v; }
    void SetSpeedometerType(SInt32 type) { mSpeedometerType = type; }
    void SetSpeedometerColor(UInt32 color) { mSpeedometerColor = color; }
    void SetSpeedometerRotate(float degrees) { mSpeedometerRotate = degrees; }
    void SetSmoke(const vertex& v) { mSmoke = v; }
    void SetWheelObjectInfo(const WheelObjectInfo& info) { mWheel = info; }
    void SetLightFlg(UInt32 word) { mLightFlg = word; }
    void SetLightDouble(SInt32 index, bool on);
    void SetLight(SInt32 index, const vertex& position);
    void SetLightBeamColor(SInt32 index, UInt32 color);
    void SetLightCoverColor(SInt32 index, UInt32 color);
    void SetLightScale(SInt32 index, float scale);
    void SetLightRotate(SInt32 index, float a, float b);
    void SetItemInfoFlg(UInt32 bits, bool on);
    void SetItemInfoFlg(UInt32 word) { mItemInfoFlg = word; }
    void SetRailInfoFlg(UInt32 word) { mRailInfoFlg = word; }
    void SetControlInfoFlg(UInt32 word) { mControlInfoFlg = word; }
    void SetUseDisplayList(bool use) { mUseDisplayList = use; }
    void SetUseColor(bool use) { mUseColor = use; }

    const char* GetName() const { return mName.c_str(); }
    const char* GetFilePath() const { return mFilePath.c_str(); }
    SInt16 GetBuildinID() const { return mBuildinID; }
    bool IsLoadedFile() const { return mLoaded; }
    // Whether the last read scene tree left out a damaged part (a texture whose sizes
    // cannot be stored, a node or a whole archive that was refused).
    bool IsPartiallyLoaded() const { return mPartiallyLoaded; }
    // An item held by an owner of its own (the item editor's) is deleted by that owner:
    // disposing of every item only takes it out of the name and built-in caches.
    void SetHeldByOwner(bool held) { mHeldByOwner = held; }
    bool IsHeldByOwner() const { return mHeldByOwner; }

    // --- Placement measures (C3DItemObjectPlacement.cpp) ----------------------------------
    // The scene tree's scale at which its larger horizontal extent is size x scale.
    double GetDrawScale(double size);
    // The box of the item as drawn at size; false without a scene tree.
    bool GetBoundingBox(double size, vertex& min, vertex& max);
    // The same box kept for the last size asked, so that a vehicle's box each frame does not
    // walk the scene tree; dropped when the item's tree, placement or lists are changed
    // through the item (a holder that edits the tree itself calls disposeDisplayList).
    bool GetCachedBoundingBox(double size, vertex& min, vertex& max);
    // The boxes of the scene levels as drawn at size, keyed by level; entries already in
    // the map are placed as well. False without a scene tree.
    bool GetBoundingMinMaxVertexMap(double size, C3DObject::MinMaxVertexMap& boxes);

    // --- Drawing (C3DItemObjectDraw.cpp): size is the edge length in world units ---------
    // The item placed by its translation and rotations, its tree scaled to size.
    void drawGL(double size, bool keepColor, float alpha, eDetail detail);
    // The scene tree alone, without the item's placement.
    void drawGL_C3DObject(double scale, bool keepColor, float alpha, eDetail detail);
    // Lamp housings and, with the lights on, their beams textured with beamTexture.
    void drawGL_Light(bool lightsOn, double size, UInt32 beamTexture, bool suppress);
    // The translucent glow box of a lit structure at night.
    void drawGL_BoundingBoxLight(bool lightsOn, double size, float strength);
    void drawBoundingBox(double size);
    void drawGL_ShadowVolume(const vertex& light, double size);
    // Drops the scene tree's cached arrays and lists.
    void disposeDisplayList();
    static void DisposeDisplayListC3DItemObject();
    static void DrawC3DItemObjectResID(SInt16 id, double size, bool keepColor, float alpha,
                                       eDetail detail);

    // Builds and empties the scene tree's texture pool.
    void BindC3DItemObjectTexture();
    void UnBindC3DItemObjectTexture();

    // --- Registries (C3DItemObjectRegistry.cpp) -------------------------------------------
    // The pointer itself when an item lives at its address (which a later item may have
    // taken); a holder that keeps an item while it may be deleted keeps a Ref instead.
    static C3DItemObject* IsValidC3DItemObject(const C3DItemObject* item);
    using Ref = LiveRef<C3DItemObject>;
    static Ref RefC3DItemObject(const C3DItemObject* item);
    // The referenced item while that very item lives, else null.
    static C3DItemObject* IsValidC3DItemObject(const Ref& item);
    static NameMap& GetC3DItemObjectNameMap();
    static BuildinMap& GetC3DItemObjectBuildinMap();
    static C3DItemObject* FindC3DItemObjectName(const char* name);
    static C3DItemObject* FindC3DItemObjectResID(SInt16 id);
    static C3DItemObject* CreateC3DItemObjectFromResource(SInt16 id);
    static C3DItemObject* CreateC3DItemObjectFromPath(const char* path);
    static C3DItemObject* CreateC3DItemObjectFromFileResource(const char* name,
                                                             const FSSpec& file);
    static const char* GetNightC3DObjectName(const char* fileName);
    static C3DItemObject* FindNightC3DObject(const char* fileName);
    static void DisposeAllC3DItemObject();
    static void BindAllC3DItemObjectTexture();
    static void UnBindAllC3DItemObjectTexture();
    static bool IsCTrackTypeItem(const char* path);
    static bool IsCTrainTypeItem(const char* path);
    static bool IsTrackTypeKind(SInt32 kind);
    static bool IsTrainTypeKind(SInt32 kind);
    // Whether vehicles of the kind carry a speedometer (locomotives and monorail cars).
    static bool isNeedSpeedometer(SInt32 kind) {
        return kind == kSteamLocomotive || kind == kLocomotive || kind == kStraddleMonorail ||
               kind == kSuspendedMonorail;
    }
    // The English file name of a legacy item name, empty when the name is not in the
    // table; the result lives in a string of the function that the next call overwrites.
    static const char* ConvertNameJP2US(const char* name);

    // The first and last built-in item ids.
    static constexpr SInt16 kFirstBuildinID = 128;
    static constexpr SInt16 kLastBuildinID = 138;

private:
    // Records a load from a file or a named resource under its name.
    void RegisterLoadedName(const std::string& name, const std::string& path);
    void ReadHeaderFields(const C3DItemObjectHeader_0200& header);
    void WriteHeaderFields(C3DItemObjectHeader_0200& header) const;
    bool UnArchiveImage(const std::string& bytes, FourCharCode code);
    void ReadIcon(const C3DItemObjectHeader_0200& header, const std::string& bytes,
                  bool pictureFromPng);
    // The icon block to write: the picture (or the library's picture of the item's name) as
    // PNG, else its picture bytes; without a picture, the PNG the item holds.
    void ArchiveIconBytes(std::string& icon);
    void DisposeIconPicture();
    // Turns a box by the item's rotations and moves it by its translation at size.
    void PlaceBox(double size, vertex& min, vertex& max) const;
    static bool ValidLight(SInt32 index) { return index == 0 || index == 1; }

    SInt32 mKind = 0;
    UInt32 mItemInfoFlg = 0;
    UInt32 mRailInfoFlg = 0;
    UInt32 mControlInfoFlg = 0;
    float mScale = 1.0f;
    float mRotateY = 0.0f;
    float mRotateX = 0.0f;
    vertex mTranslation;
    vertex mCameraEye;
    vertex mChaseEye;
    vertex mSpeedometer;
    SInt32 mSpeedometerType = 0;
    float mSpeedometerRotate = 0.0f;
    UInt32 mSpeedometerColor = kDefaultSpeedometerColor;
    vertex mSmoke;
    WheelObjectInfo mWheel;
    UInt32 mLightFlg = 0;
    UInt32 mLightDoubleFlg = 0;
    vertex mLightPosition[kLightCount];
    float mLightScale[kLightCount] = {1.0f, 1.0f};
    float mLightRotateA[kLightCount] = {};
    float mLightRotateB[kLightCount] = {};
    UInt32 mLightBeamColor[kLightCount] = {kWhite, kWhite};
    UInt32 mLightCoverColor[kLightCount] = {};
    Handle mIconPicture = nullptr; // PICT bytes
    std::string mIconPng;
    C3DObject* mRoot = nullptr;
    bool mUseDisplayList = true;
    bool mUseColor = false;
    std::string mName;
    std::string mFilePath;
    SInt16 mBuildinID = 0;
    bool mHeldByOwner = false;
    bool mLoaded = false;
    bool mPartiallyLoaded = false;
    // The box of GetCachedBoundingBox and its size; no size while none is kept.
    bool mBoxCached = false;
    double mBoxSize = 0.0;
    vertex mBoxMin;
    vertex mBoxMax;
};
