// CDocumentRenderer: the single 3D renderer of the open layout. It is made for the layout
// document, prepared for the 3D view's size once a context is current, and draws frames:
// camera, light, fog, the visible cells and vehicles with their level of detail and
// shadows, and the information overlay. The builders of the layout's objects are its
// object_ operations; each pass that has no builder yet draws nothing.
#pragma once

#include "geometry/Frustum.h"
#include "geometry/vertex.h"
#include "items3d/eDetail.h"
#include "model/CTrackItem.h"
#include "model/RailInfo.h"
#include "platform/MacTypes.h"
#include "platform/gl/CGLContextHandle.h"
#include "platform/quickdraw/QDTypes.h"
#include "model/TrackCell.h"
#include "render/DistanceOrdered.h"
#include "render/GroundCells.h"
#include "render/WaterSurface.h"

#include <GL/gl.h>

#include <array>
#include <map>
#include <vector>

class CLightControler;
class CTrackControlItem;
class CTrackStructureItem;
class C3DItemObject;
class StGLFrontFace;
class CTerrain;
struct LightmapInfo;
class CTrackItem;
class CTrainItem;
class LineItem;
class CVantorelDocument;

class CDocumentRenderer {
public:
    enum e3DViewType : SInt32 {
        kOverviewView = 0,
        kTrainViewAhead = 1,
        kTrainViewSide = 2,
        kTrainViewOtherSide = 3,
        kTrainViewBehind = 4,
        kWalkthroughView = 5,
        kChaseView = 6,
    };
    // The bridge arches: stone, and brick drawn blended.
    enum eArchType { kArchStone = 0, kArchBrick = 1 };

    // World-unit sizes every builder uses, and a few colours.
    struct RenderInfo {
        vertex baseCenter;
        double baseWidth = 0.0;
        double baseDepth = 0.0;
        double baseMargin = 0.0;
        double trackWidth = 0.0;
        double trackHeight = 0.0;
        double railThickness = 0.0;
        double railGauge = 0.0;
        double roadWidth = 0.0;
        double roadHeight = 0.0;
        double roadRaise = 0.0;
        double ballastRoadWidth = 0.0;
        double straddleWidth = 0.0;
        double straddleHeight = 0.0;
        double straddleRaise = 0.0;
        double suspendedWidth = 0.0;
        double suspendedHeight = 0.0;
        double suspendedRaise = 0.0;
        double trainHeight = 0.0;
        double eyeRaise = 0.0;
        double landscapeCellSize = 0.0;
        double farDistance = 0.0;
        double waterLevel = 0.0;
        double groundLift = 0.0;
        float sleeperColor[4] = {};
        double renderXrot = 0.0;
        double renderYrot = 0.0;
        float light0Translate[3] = {};
        float shadowColor[4] = {};
    };

    // The stored camera.
    struct CameraInfo {
        vertex eye;
        vertex at;
        double fov = 0.0;
        double aspect = 0.0;
        double zNear = 0.0;
        double zFar = 0.0;
        double rotateV = 0.0;
        double rotateH = 0.0;
    };

    // One visible track cell or vehicle of a frame.
    struct ItemData {
        double distance = 0.0;
        double projectedArea = 0.0;
        float alpha = 0.0f;
        eDetail detail = kDetailFull;
        CTrackItem* trackItem = nullptr;
        CTrainItem* trainItem = nullptr;
    };
    using ItemDataMap = DistanceOrdered<ItemData>;

    // The landscape clipping column of one cell and its height.
    struct BoundingBox {
        vertexBox box;
        double height = 0.0;
    };

    // The OpenGL names of the three ground textures; 0 for one not loaded.
    struct TerrainTextureName {
        static constexpr int kCount = 3;
        GLuint name[kCount] = {};
    };

    // The ground's height grids, cell maps by key, and vertex colour functions.
    using VertexGrid = std::vector<std::vector<vertex>>;
    using TrackCellMap = std::map<unsigned long, TrackCell>;
    using LandscapeColorProc = void (*)(double highest, double lowest, double height,
                                        RGBColor& color);

    static constexpr double sCameraViewAngle = 42.0;
    static constexpr double sCameraZoomMinAngle = 10.0;
    static constexpr double sCameraZoomMaxAngle = 65.0;
    static constexpr double sCameraZoomStep = 1.0;
    static double sCameraZoomDefaultAngle;

    // Makes the renderer for the document when none exists and the document is not null;
    // returns the renderer, or null when there is none. The texture-unit count is probed
    // once per process beforehand.
    static CDocumentRenderer* CreateCDocumentRenderer(CVantorelDocument* document);
    // The single renderer, or null.
    static CDocumentRenderer* GetCDocumentRenderer();
    // Deletes the single renderer, if any.
    static void DisposeCDocumentRenderer();
    // The number of texture units when the implementation offers "GL_ARB_multitexture",
    // else 0; probed once per process, in a temporary context when none is current.
    static SInt32 GetMultiTextureSupportedCount();
    // False when the layout switches the multi-texture ground off; otherwise whether at
    // least four texture units exist.
    static bool IsMultiTextureSupported();
    // Makes the renderer's creation, disposal and texture drops the layout document's way
    // to the renderer (at start-up).
    static void RegisterWithModel();
    // Makes the renderer the resource facade's way to drawing (at start-up).
    static void RegisterWithFacade();

    // The layout editor window's background colour, registered by the window (16-bit
    // channels); without a provider the view clears to black.
    using BackgroundColorProvider = bool (*)(RGBColor& color);
    static void SetBackgroundColorProvider(BackgroundColorProvider provider);

    // Cross-section of a road or monorail beam of line type 2, 100 or 101 at a cell size;
    // other types leave the outputs untouched.
    static void GetTrackRoadSize(SInt32 lineType, double size, double& width, double& height,
                                 double& raise);

    // One textured block from one point to another (the item editor's reference pieces).
    static void object_track_road_texture_stick_cube(double width, double raise, double height,
                                                     SInt32 lineType, const vertex& from,
                                                     const vertex& to, GLuint top, GLuint side,
                                                     GLuint bottom, double s0, double s1,
                                                     bool caps);

    // Display lists of the registry (see CDocumentRendererDisplayList.cpp).
    static void DisposeDisplayList();
    static void DisposeDisplayListIndexID(unsigned long id);
    static void DisposeTerrainDisplayList();
    // Drops the display lists of one cell of a level, of a cell item's cell, or of every
    // cell, so that they are rebuilt at the next frame.
    static void DisposeTrackDisplayList(SInt32 level, SInt32 column, SInt32 row);
    static void DisposeTrackDisplayList(CTrackItem* item);
    static void DisposeTrackDisplayList();
    static unsigned long getStartTrackDisplayListIndexID(SInt32 level, eDetail detail, bool shadow);
    static unsigned long getTrackDisplayListIndexID(SInt32 column, SInt32 row, unsigned long start);
    static unsigned long getBuildinItemDisplayListIndexID(unsigned long base, eDetail detail,
                                                          bool shadow);

    // Built-in textures, ids 0 to 61, loaded from their PNG files on first bind (see
    // CDocumentRendererTexture.cpp).
    static constexpr SInt32 kBuildinTextureCount = 62;
    static char* UnArchiveBuildinTexture(SInt32 number, char*& pixels, SInt32& width,
                                         SInt32& height, SInt32& channels);
    static bool createBuildinTextureByID(SInt32 id);
    static bool createBuildinTextureByID_GL(SInt32 id);
    static GLuint GetBuildinTextureName(SInt32 id);
    static void BindBuildinTextureByName(GLuint name);
    static void BindBuildinTextureByID(SInt32 id);
    static void disposeBuildinTexture();
    static void disposeBuildinTexture_GL();

    // Shadow projection onto the ground plane y = 0 from a point light.
    static bool calc_projection_shadow(const vertex& light, const vertex& point, vertex& out);
    static bool calc_projection_shadow(const vertex& light, vertexBox& box);

    virtual ~CDocumentRenderer();

    CDocumentRenderer(const CDocumentRenderer&) = delete;
    CDocumentRenderer& operator=(const CDocumentRenderer&) = delete;

    // Start-up and frame.
    virtual void InitRenderer(SInt32 width, SInt32 height, bool keepCamera);
    virtual bool IsInited();
    virtual bool IsDrawing();
    virtual void drawRenderer();
    virtual void IdleUpdate();
    virtual void GetWindowSize(SInt32& width, SInt32& height);
    virtual void SetWindowSize(SInt32 width, SInt32 height);
    virtual void ResizeWindowSize(SInt32 width, SInt32 height);

    // Sizes.
    virtual SInt32 GetCol();
    virtual SInt32 GetRow();
    virtual SRect32 GetFrameRect();
    virtual double GetTrackWidth();
    virtual void GetTrackWidth(vertex& out);
    virtual void GetBaseWidth(vertex& out);
    virtual double GetTrackRailThickness();
    virtual RenderInfo* GetRenderInfo();
    virtual CameraInfo* GetCameraInfo();
    virtual bool isVisibleSwitchNumber();
    virtual void setVisibleSwitchNumber(bool visible);
    virtual bool GetCreateNewDisplayListFlg();

    // Light.
    virtual void SetLight0PosTranslate(float dx, float dy, float dz);
    virtual void SetLight0Brightness(double brightness);
    virtual double GetLight0Brightness();
    virtual bool GetLight0Pos(vertex& position);

    // Camera.
    virtual void initCamera(e3DViewType type, bool keep);
    virtual e3DViewType Get3DViewType();
    virtual void Set3DViewType(e3DViewType type);
    virtual void GetCameraEye(vertex& eye, vertex& at);
    virtual void SetCameraEye(const vertex& eye, const vertex& at);
    virtual CTrainItem* GetCameraTrain();
    virtual double GetCameraFov();
    virtual double GetRenderXrot();
    virtual double GetRenderYrot();
    virtual void SetRenderXrot(double angle);
    virtual void SetRenderYrot(double angle);
    virtual double GetCameraRotateV();
    virtual double GetCameraRotateH();
    virtual void SetCameraRotateV(double angle);
    virtual void SetCameraRotateH(double angle);
    void SetZoom(double fov);
    void AddZoom(double step);
    void PowerZoom(double value, double min, double max);
    double getPowerZoom();

    // Whether the walker may stand at the eye; with adjust an eye too far out is pulled
    // back first (eye and target change in place).
    virtual SInt32 CheckCameraEye(vertex& eye, vertex& at, bool adjust);

    // Ground height.
    virtual double GetLandscapeDepth(double x, double z);
    // A cell's box (with or without its lines) raised onto the ground, through the cell's
    // cache; the answer is the ground depth added, 0 for a null or dead cell.
    virtual double GetTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box, bool withLines);

    // Ground textures and light maps.
    virtual void DisposeBindTerrainTexture();
    virtual void CreateBindTerrainTexture();
    virtual void GetTerrainTextureName(TerrainTextureName& out);
    // The scene light, then the head lights of up to seven locomotives; true when any.
    virtual bool GetLightmapInfoList(std::vector<LightmapInfo>& lights);
    virtual void CreateTerrainLightmapTexture();
    // A ground vertex's colour by its height between the grid's extremes.
    static void object_calcLandscapeDepthColor(double maxHeight, double minHeight, double y,
                                               RGBColor& color);

    // Level of detail.
    virtual void getDistanceDetailLimit(float& nearLimit, float& farLimit);
    virtual float getDistanceDetailTransparentBlend(eDetail detail);
    virtual void getDistanceDetailTransparentBlend(float distance, eDetail& detail, float& alpha);

protected:
    explicit CDocumentRenderer(CVantorelDocument* document);

    // Start-up.
    virtual void initRenderer(SInt32 width, SInt32 height, bool keepCamera);
    virtual void InitRendererInfo();
    virtual void setDefaultRendererInfo();
    virtual void destructCDocumentRendererGL();

    // GL state, light, fog and overlay.
    virtual void initAttributeGL();
    virtual void setupClearColor();
    virtual void setupClearColorGL();
    virtual void getBackgroundColor(float* rgba);
    virtual bool setupLight();
    virtual bool setupLightGL();
    virtual void setupFog();
    virtual void setupFogGL();
    virtual bool isEnableFog();
    virtual void getFogColor(float* rgba);
    virtual float getFogEnd();
    virtual void initFontText();
    virtual void disposeFontText();
    virtual void drawFontText(char const* text, SInt32 x, SInt32 y);
    virtual void drawRendererInfo();
    virtual double drawFrameRate(SInt32 x, SInt32 y);

    // Camera.
    virtual CTrainItem* getCameraTrain();
    virtual void setupCamera(e3DViewType type);
    virtual void setupCamera_train(e3DViewType type);
    virtual void setupCamera_walkthrough(double& lift);
    virtual SInt32 calcCamera_eyeAt(vertex& eye, vertex& at);
    virtual SInt32 calcCamera_eyeAt(vertex& eye, vertex& at, vertex& up);
    virtual SInt32 checkCameraEye();
    // Walk-through collision (see CDocumentRendererWalkCollision.cpp).
    virtual SInt32 checkCameraEye(vertex& eye, vertex& at, bool adjust);
    virtual double getCameraBoundingCylinder(const vertex& eye, vertexCylinder& cylinder);
    virtual SInt32 collisionTrackBoundingBox(CTrackItem* item, vertexCylinder& cylinder);
    virtual CTrackItem* convertCoordinates2TrackItem(double x, double z, SInt32 level);
    virtual SInt32 checkTranslateCameraEye(const vertex& from, const vertex& to);
    virtual bool checkLookupEye();
    virtual void initCameraGL(Rect viewport);
    // initCameraGL over the whole view, in the renderer's own context.
    void applyProjection();
    virtual void setupCameraGL(double lift);
    // The camera a frame draws from: calcCamera_eyeAt's, or, where that gives none or an
    // eye on its target, the last camera drawn (the overview's before any).
    bool currentCamera(vertex& eye, vertex& at, vertex& up);

    // Display-list registry.
    virtual void createNewDisplayList(unsigned long id);
    virtual bool callDisplayList(unsigned long id);
    virtual void endDisplayList();
    virtual void setCreateNewDisplayListFlg(bool on);
    virtual bool getCreateNewDisplayListFlg();
    virtual void resetCreateNewDisplayListFlg();
    virtual void disposeDisplayListIndexID(unsigned long id);
    virtual void disposeAllDisplayListIndexIDMap();
    // Replays the list `id`, or, while it is missing, records it as `draw` draws; id 0 only
    // draws.
    template <class Draw> void drawThroughList(unsigned long id, Draw&& draw) {
        if (id != 0 && callDisplayList(id)) return;
        if (id != 0) createNewDisplayList(id);
        draw();
        if (id != 0) endDisplayList();
    }

    // Visible items and passes.
    virtual void GetVisibleItemDataMap(ItemDataMap& items, bool shadow);
    virtual void CalcItemDataDetail(ItemDataMap& items, bool shadow);
    virtual void drawRendererItemData(ItemDataMap& items, bool shadow, SInt32 light);
    virtual void drawRendererItemDataGL(ItemDataMap& items, bool shadow, SInt32 light);
    virtual void drawRendererTrack(ItemData& item, bool shadow, SInt32 light);
    virtual void drawRendererStructure(ItemData& item, bool shadow, SInt32 light);
    virtual void drawRendererTrain(ItemData& item, bool shadow, SInt32 light);
    virtual void drawRendererTrackBlendObject(ItemDataMap& items);
    virtual void drawRendererTrackBlendObjectGL(ItemDataMap& items);
    virtual void drawRendererLandscape();
    virtual void drawRendererLandscapeGL();
    virtual void drawRendererBase();
    virtual void drawRendererBaseGL();
    // What the culling of one candidate needs of the frame, computed once per collection.
    struct VisibleContext {
        vertex eye;
        vertex at;
        vector3 eyeSingle; // the frustum test's eye and target
        vector3 atSingle;
        Frustum::View view; // the frustum test's camera
        vertex light;
        float nearLimit = 0.0f;
        float farLimit = 0.0f;
        bool distanceLimit = true; // items beyond the far limit are left out
        bool detailByDistance = true;
        double fogCut = 0.0; // items beyond it are left out; 0 without fog
        bool shadow = false;
        // The visible items found so far (the renderer's scratch), each with its rank among
        // equal distances: its index of finding unless the finder gives one.
        struct Found {
            UInt32 rank = 0;
            ItemData item;
        };
        std::vector<Found>* found = nullptr;
        // The leading found items that came in nearly sorted (the cells, walked in the
        // order of the last frame's distances).
        std::size_t nearlySorted = 0;

        bool BeyondFar(double d) const { return distanceLimit && d > farLimit; }
        bool BeyondFog(double d) const { return fogCut > 0.0 && d > fogCut; }
    };
    // False when no camera can be computed (nothing is visible then).
    bool makeVisibleContext(bool shadow, VisibleContext& context);
    // Culls one candidate with its reference point and box and, when visible, adds it to
    // the context's items with its detail and alpha. keepBeyondFar keeps it past the far
    // limit (tunnel mouths); projectShadow culls the box's shadow on the ground instead in
    // the shadow pass.
    bool addVisibleItem(VisibleContext& context, const vertex& reference, const vertexBox& box,
                        bool keepBeyondFar, bool projectShadow, ItemData item);
    // The frustum step of the culling, for a candidate at distance d that is near enough.
    bool addVisibleBox(VisibleContext& context, double d, const vertexBox& box, bool projectShadow,
                       ItemData item);
    // The same for a cell's cylinder made once from its box, outside the shadow pass.
    bool addVisibleCylinder(VisibleContext& context, double d, const Frustum::BoxCylinder& cylinder,
                            ItemData item);
    // Adds a visible item at distance d with its detail and alpha.
    void enterVisible(VisibleContext& context, double d, ItemData& item);
    // Adds the vehicles of the train controller that the frame can see.
    void addVisibleTrainItems(VisibleContext& context);
    // Enters the items found into the collection by distance, equal distances by rank
    // (the order found), after those already in it.
    void commitVisibleItems(VisibleContext& context, ItemDataMap& items);
    // Empties a collection, keeping its storage for the next one.
    void recycleItemNodes(ItemDataMap& items);

    // Shadows.
    virtual void initializeShadow(bool shadow, SInt32 light, float alpha);
    virtual void terminateShadow(bool shadow);
    virtual void initializeShadowGL(bool shadow, SInt32 light, float alpha);
    virtual void terminateShadowGL(bool shadow);
    // The position of a light for the shadow pass; false when shadows cannot fall from it
    // (no light, a position not finite, or not above the ground).
    bool getShadowLight(SInt32 light, vertex& position);
    // Whether this frame draws shadows at all.
    bool isShadowFrame();

    // Ground height.
    virtual double getLandscapeDepth(double x, double z);
    virtual double getLandscapeDepth(SInt32 count, const vertex* points);
    virtual double calcTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box, bool withLines);
    virtual double getTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box, bool withLines);
    // Ground heights at a point of a cell in cell units (0 to 40), at its centre and at its
    // grid corner of least column and row; at the middle of a cell's first line.
    virtual double getLandscapeTrackDepth(const TrackCell& cell, SInt32 x, SInt32 y);
    virtual double getLandscapeTrackCenterDepth(const TrackCell& cell);
    virtual double getLandscapeTrackOriginDepth(const TrackCell& cell);
    virtual double getLandscapeTrackOriginDepth(SInt32 column, SInt32 row);
    virtual double getLandscapeTrackLineDepth(CTrackItem* item);
    // Landscape clipping: 1 when raised ground hides the whole box, or lies between the eye
    // and the point. The box form answers 0 while sUseLandscapeClipping is off.
    virtual SInt32 calcLandscapeClipping(const vertex& eye, const vertexBox& box);
    virtual SInt32 calcLandscapeClipping(const vertex& eye, const vertex& point);
    // A cell's clipping column and its height, through boundingBoxMap; the other form fills
    // the map for every cell.
    virtual double calcLandscapeClippingBoundingBox(const TrackCell& cell, vertexBox& box);
    virtual void calcLandscapeClippingBoundingBox();
    static bool sUseLandscapeClipping;

    // Track geometry: the long diagonals' stretch at their ends (units of 40), and how far
    // a cell's long diagonals push tunnel and ground geometry aside (world units).
    virtual void calc_diagonal_track_surplus_pixel(LineItem* line, double& begin, double& end);
    virtual void object_truck_calc_diagonal_shifted(CTrackItem* item, vertex& rising,
                                                    vertex& falling);
    // Sweeps along a line (CDocumentRendererTrackSweep.cpp): one rail or the row of
    // sleepers, a road slab or monorail beam, and textured blocks straight or curved.
    virtual void object_track_rail_cube(LineItem* line, double offset, double width,
                                        double height, SInt32 count, bool reverse,
                                        SInt32 sleepers, double s0, double s1);
    virtual void object_track_road_cube(LineItem* line, double unused, GLuint top, GLuint side,
                                        GLuint bottom, double s0, double s1, bool unusedFlag);
    virtual void object_track_road_texture_stick_cube(SInt32 lineType, const vertex& from,
                                                      const vertex& to, double s0, double s1);
    virtual void object_track_road_texture_circle_cube(SInt32 lineType, double radius,
                                                       double total, double step, double begin,
                                                       double end, double width, double raise,
                                                       double height, GLuint top, GLuint side,
                                                       GLuint bottom, double s0, double s1);
    virtual void object_track_road_texture_circle_cube(SInt32 lineType, double radius,
                                                       double total, double step, double begin,
                                                       double end, double length);

    // Built-in track pieces and the cell's track list (CDocumentRendererBuiltinTrack.cpp,
    // CDocumentRendererTrackCell.cpp).
    virtual void object_track_rail(CTrackItem* item, eRailType shape, LineItem* line, bool shadow,
                                   float alpha, eDetail detail);
    virtual void object_original_track(CTrackItem* item, LineItem* line, bool shadow, float alpha,
                                       eDetail detail);
    virtual void object_original_track(eRailType shape, SInt32 lineType, bool shadow, float alpha,
                                       eDetail detail, double beginSurplus, double endSurplus);
    virtual void object_original_track_rail(LineItem* line, bool shadow, float alpha,
                                            eDetail detail);
    virtual void object_original_track_road(LineItem* line, bool shadow, float alpha,
                                            eDetail detail);
    virtual void object_original_track_road_translate_rotate(eRailType shape, RailInfo info);
    virtual unsigned long get_original_track_displayListName(eRailType shape, SInt32 lineType,
                                                             bool shadow, eDetail detail,
                                                             double beginSurplus,
                                                             double endSurplus);
    virtual void get_original_track_rail_parameter(const std::vector<double>& depths, bool& flat,
                                                   double& begin, double& end, double& lift);
    virtual bool get_original_track_rail_parameter_translate_height(LineItem* line,
                                                                    double& lift);
    // Whether a line may use its recorded piece, and the lift to its height: the depths of
    // a line on a raised level, none on level 0 or without a cell.
    bool pieceHeights(LineItem* line, double& lift);

    // Tunnel mouths (CDocumentRendererTunnelFace.cpp).
    virtual SInt32 isTunnelTrack(CTrackItem* item);
    virtual SInt32 isTunnelThresholdTrack(CTrackItem* item, CTrackItem::BoolRect& flags);
    virtual SInt32 IsTunnelHallTrack(CTrackItem* item, CTrackItem::BoolRect& flags);
    virtual void object_truck_tunnel_face(CTrackItem* item, const CTrackItem::BoolRect& flags,
                                          float alpha);
    virtual void object_arch(float alpha, double width, double height, double depth,
                             const vertex* unused);
    // Bridge arches under a cell's first line (CDocumentRendererBridgeArches.cpp).
    virtual void object_original_track_arch(CTrackItem* item, eArchType type, bool shadow,
                                            float alpha, double ground);
    virtual void object_track_arch_cube(LineItem* line, double ground, GLuint deckTexture,
                                        GLuint wallTexture, eArchType type, double s0, double s1,
                                        bool shadow, float alpha);

    // The structure pass (CDocumentRendererStructures.cpp): a cell's structure and controls.
    virtual void drawRendererStructureGL(ItemData& item, bool shadow, SInt32 light);
    virtual bool object_adjustStructurePosition(const Rect& frame);
    virtual void object_adjustStructurePosition_GL(double angle, double scaleX, double scaleZ);
    // The builder of a structure's kind, and of a control's type, at the cell's corner.
    virtual void object_structure(CTrackStructureItem* structure, bool shadow, float alpha,
                                  eDetail detail);
    virtual void object_control(CTrackControlItem* control, bool shadow, float alpha,
                                eDetail detail);
    // Built-in structures (CDocumentRendererTrees.cpp, CDocumentRendererHouse.cpp): two
    // trees and a wooden house, each recorded once per detail and pass.
    virtual void object_tree_01(bool shadow, CTrackStructureItem* structure, float alpha,
                                eDetail detail);
    virtual void object_tree_02(bool shadow, CTrackStructureItem* structure, float alpha,
                                eDetail detail);
    virtual void object_house(bool shadow, CTrackStructureItem* structure, float alpha,
                              eDetail detail);
    virtual void object_tree_leaf_mass(bool shadow, double size, double step, SInt32 count,
                                       SInt32 textureName, float alpha, eDetail detail,
                                       RGBColor* colour);
    virtual void object_structure_wooden_wall(SInt32 planks, SInt32 gablePlanks, double length,
                                              double height, double thickness, double s0,
                                              double t0, double s1, double t1, bool twoSided,
                                              bool shadow, eDetail detail);
    virtual void object_structure_roof(double length, double width, double height,
                                       double thickness, SInt32 segments, double t0, double s0,
                                       double t1, double s1, bool twoSided, bool shadow,
                                       eDetail detail);
    virtual void object_structure_window(double width, double height, double frame,
                                         eDetail detail);
    // A placed 3D item, its night variant and lights (CDocumentRendererPlacedItems.cpp);
    // the shadow volume and the soft shadow card under an item.
    virtual void object_3DItemObject(bool shadow, CTrackStructureItem* structure, float alpha,
                                     eDetail detail);
    virtual void object_3DItemObject_GL(bool shadow, CTrackStructureItem* structure, float alpha,
                                        eDetail detail);
    virtual void object_3DItemObjectShadowVolume(CTrackStructureItem* structure);
    virtual void object_round_shadow(C3DItemObject* item);
    // Signals, switch levers and numbers (CDocumentRendererSignals.cpp).
    virtual void object_signal(bool shadow, float alpha, eDetail detail,
                               CTrackControlItem* control);
    virtual void object_switch(bool shadow, float alpha, eDetail detail,
                               CTrackControlItem* control);
    virtual void object_switch_number(bool shadow, CTrackControlItem* control);
    virtual void object_billbard_number(SInt32 number, SInt32 textureName, double width,
                                        double height);
    // Moves the model view to a signal's or lever's anchor on the cell's edge or corner.
    void object_adjustControlAnchor(CTrackControlItem* control);

    // Bridge trusses and stands (CDocumentRendererBridges.cpp).
    virtual void object_bridge(bool shadow, float alpha, eDetail detail,
                               CTrackControlItem* control);
    virtual void object_bridgeStand(CTrackControlItem::eControlType type, bool shadow, float alpha,
                                    eDetail detail, CTrackControlItem* control);
    virtual void object_bridgeStand_stoneblock(CTrackItem* item, bool shadow, float alpha,
                                               eDetail detail, double half, double y, double x,
                                               double z, double ground, Point first, Point last);
    virtual void object_bridgeStand_monorail(CTrackItem* item, bool shadow, float alpha,
                                             eDetail detail, double half, double y, double x,
                                             double z, double ground, Point first, Point last);
    virtual void object_bridgeStand_steel(CTrackItem* item, bool shadow, float alpha,
                                          eDetail detail, double half, double y, double x,
                                          double z, double ground, Point first, Point last);
    virtual void object_bridgeStand_road(CTrackItem* item, bool shadow, float alpha,
                                         eDetail detail, double half, double y, double x,
                                         double z, double ground);
    // The place and depth of the middle point of a cell's first line (zero without points)
    // and its end points; false without a line.
    bool bridgeMiddle(CTrackItem* item, vertex& place, Point& first, Point& last);

    // Stations, level crossings and buffer stops (CDocumentRendererStations.cpp).
    virtual void object_station(bool shadow, float alpha, eDetail detail,
                                CTrackControlItem* control);
    virtual void object_crossing(bool shadow, float alpha, eDetail detail,
                                 CTrackControlItem* control);
    virtual void object_stopper(bool shadow, float alpha, eDetail detail,
                                CTrackControlItem* control);

    // Vehicles and their smoke (CDocumentRendererTrains.cpp).
    virtual void drawRendererTrainGL(ItemData& item, bool shadow, SInt32 light);
    virtual void object_train_wheel(CTrainItem* train, bool shadow, float alpha, eDetail detail);
    virtual void drawRendererTrainSmoke();
    // The cab speedometer of a vehicle's item, in the vehicle's frame.
    virtual void object_train_speedometer(CTrainItem* train, C3DItemObject* item);
public:
    // A speedometer at a position, turned and coloured, its body item scaled to size; the
    // item editor passes no renderer, no vehicle and speed 0 (dials without hands).
    static void object_train_speedometer(vertex position, double turn, unsigned long colour,
                                         double size, C3DItemObject* body, double speed,
                                         CDocumentRenderer* renderer, CTrainItem* train);
    // The three dial faces of radius u at their centres, and their hands.
    static void object_train_speedometer_gauge(double R, double u, vertex* centres);
    static void object_train_speedometer_hand(double R, double u, vertex* centres,
                                              double deflection);
protected:
    virtual void object_train_smoke(CTrainItem* train);
    // One smoke puff of a steam locomotive, owned by the locomotive's id.
    struct CSmokeObj {
        UInt32 owner = 0;
        vertex position;
        double size = 0.0;
        double threshold = 0.0;
        double angle = 0.0;
        double time = 0.0; // clock seconds of its last change
    };
    // The puffs of every locomotive, in emission order; they go with the renderer.
    std::vector<CSmokeObj> smokePuffs;

    // Builders of the passes' objects.
    virtual void init_original_track_displayList();
    virtual void object_track(CTrackItem* item, bool shadow, float alpha, eDetail detail);
    virtual void drawRendererSky();
    virtual void drawRendererWater();
    virtual void object_around_landscape();
    // Tunnels' floor and vault (see CDocumentRendererTunnelTerrain.cpp).
    virtual void object_tunnel_terrain();
    virtual void object_tunnel_terrain_wall();
    virtual void object_tunnel_terrain_floor();
    virtual void object_tunnel_terrain_phase_0(VertexGrid& grid);
    virtual void object_tunnel_terrain_get_draw_trackcell_map(TrackCellMap& tunnel,
                                                              TrackCellMap& mouth,
                                                              TrackCellMap& strip, bool fill);
    virtual void object_tunnel_terrain_phase_1(TrackCellMap& tunnel, VertexGrid& grid);
    virtual void object_tunnel_terrain_phase_2(TrackCellMap& tunnel, VertexGrid& grid,
                                               std::vector<Rect>& rects);
    virtual void object_tunnel_terrain_phase_2_0(TrackCellMap& tunnel, VertexGrid& grid,
                                                 std::vector<Rect>& rects);
    virtual void object_tunnel_terrain_phase_2_1(TrackCellMap& tunnel, VertexGrid& grid,
                                                 std::vector<Rect>& rects);
    static void object_tunnel_terrain_color(double x, double y, double z, RGBColor& color);
    virtual void object_base_default();
    virtual void object_lump();
    // The sky (see CDocumentRendererSky.cpp).
    virtual void object_skybox(SInt32 skyType);
    static void object_sky_box_color(double maxHeight, double minHeight, double height,
                                     RGBColor& color);
    // A height grid of every step-th pixel of a built-in image; true when not empty.
    virtual bool UnArchiveBuildinTexture(SInt32 number, SInt32 step,
                                         std::vector<std::vector<double>>& grid);
    virtual void object_clouds() {}
    virtual bool isNeedDrawWater();
    // Water (see CDocumentRendererWater.cpp).
    virtual void object_water(vertex& eye);
    virtual void water_InitWaterSurfaces();
    virtual void water_CalculateRefractionCoordinates();
    virtual void water_DrawWaterSurface();

    // The ground mesh (see CDocumentRendererLandscape*.cpp).
    virtual void object_landscape(bool eyeAbove);
    virtual void object_landscape_phase_0(double marker);
    virtual void object_landscape_phase_1();
    virtual void object_landscape_phase_1_0();
    virtual void object_landscape_phase_1_0_diagonalTrack(LineItem* line, double height);
    virtual bool object_landscape_phase_1_0_meshOnTunnel(SInt32 i, SInt32 j);
    virtual void object_landscape_phase_1_1();
    virtual void object_landscape_phase_2();
    virtual void object_landscape_phase_2_0();
    virtual void object_landscape_phase_2_1();
    virtual void object_landscape_phase_2_1(CTrackItem* item, VertexGrid& grid,
                                            std::vector<Rect>& rects);
    virtual void object_landscape_phase_3(bool eyeAbove);
    virtual void object_landscape_get_draw_trackcell_map(TrackCellMap& flat, TrackCellMap& fan,
                                                         TrackCellMap& strip);
    static void object_landscape_get_minimax_height(const VertexGrid& grid, double& low,
                                                    double& high);
    virtual void object_landscape_get_consecutive_trackcelllist(
        const TrackCellMap& cells, std::vector<std::vector<TrackCell>>& runs,
        std::map<unsigned long, unsigned long>* unused);
    virtual void object_landscape_draw_flatCell(const TrackCellMap& cells, VertexGrid& grid,
                                                double columns, double rows,
                                                std::vector<Rect>* rects, VertexGrid* normals,
                                                std::map<unsigned long, unsigned long>* unused,
                                                LandscapeColorProc color, CTerrain* mesh);
    virtual void object_landscape_draw_trianglefan(const TrackCellMap& cells, VertexGrid& grid,
                                                   double columns, double rows,
                                                   std::vector<Rect>* rects, VertexGrid* normals,
                                                   std::map<unsigned long, unsigned long>* unused,
                                                   LandscapeColorProc color, CTerrain* mesh);
    virtual void object_landscape_draw_trianglestrip(
        const TrackCellMap& cells, VertexGrid& grid, double columns, double rows,
        std::vector<Rect>* rects, VertexGrid* normals,
        std::map<unsigned long, unsigned long>* unused, LandscapeColorProc color, CTerrain* mesh);

    // The OpenGL frame.
    virtual void drawRendererGL();

    CVantorelDocument* document;
    RenderInfo renderInfo;
    CameraInfo cameraInfo;
    CLightControler* lightControler = nullptr;
    SInt32 windowWidth = 0;
    SInt32 windowHeight = 0;
    e3DViewType viewType = kOverviewView;
    Frustum frustum;
    // The frustum test's camera for single boxes (vehicles), made again only when the eye,
    // the target or the frustum changes.
    struct SingleBoxView {
        vector3 eye, at;
        Frustum::View view;
        bool valid = false;
    } singleBoxView;
    const Frustum::View& boxViewFor(const vertex& eye, const vertex& at);
    double eyeRadiusLimit = 0.0;
    bool inited = false;
    bool visibleSwitchNumber = false;
    std::vector<std::vector<vertex>> landscapeVertexGrid;
    // Clipping columns by cell key; emptied whenever the ground grid is rebuilt.
    std::map<UInt32, BoundingBox> boundingBoxMap;
    TerrainTextureName terrainTextureName;
    // Ground textures whose file could not be used, not read again until disposed.
    bool terrainTextureFailed[TerrainTextureName::kCount] = {};
    // The ground meshes for an eye above and below the ground, the tunnels' vault and floor
    // and the ground around the layout.
    CTerrain* landscapeTerrain = nullptr;
    CTerrain* undergroundLandscapeTerrain = nullptr;
    CTerrain* tunnelWallTerrain = nullptr;
    CTerrain* tunnelFloorTerrain = nullptr;
    CTerrain* aroundLandscapeTerrain = nullptr;
    // Grid quads of tunnel mouths' faces (top, left, bottom, right inclusive), and a height
    // per cell whose grid points differ.
    std::vector<Rect> landscapeRectList;
    std::map<UInt32, double> cellDepthMap;
    // The two lowest track levels of the ground build under way.
    GroundCells groundCells;
    // The water grid and its animation.
    WaterSurface water;
    // The light the sky's list was recorded with.
    double skyBrightness = 1.0;
    std::map<unsigned long, unsigned long> displayListMap;
    UInt32 fontText = 0;

private:
    static void detailFromDistance(float distance, float nearLimit, float farLimit, eDetail& detail,
                                   float& alpha);
    // The window's size for divisions: at least 1 in each direction.
    double viewAspect() const;
    void computeOverviewCamera(vertex& eye, vertex& at, vertex& up);
    // Keeps the chase eye above the ground it came out under.
    void keepChaseEyeAboveGround(vertex& eye);
    // Drops the names of GL objects made in a context that is no longer the renderer's.
    void forgetGLObjects();
    // The raised box of a live cell, from its cache or computed into it.
    double trackBoxOf(CTrackItem* item, vertexBox& box, bool withLines);
    // A tunnel cell's box: at least one ground cell high, a little inside the cell in plan.
    void fitTunnelBox(vertexBox& box) const;
    // Adds the cells of the five levels that the frame can see.
    void addVisibleTrackItems(VisibleContext& context);
    // What the culling reads of one non-empty cell, kept packed so that a frame walks memory
    // in order: the cells lie sorted by their distances in the last frame, so that what a
    // frame finds comes nearly sorted. The cell's raised box lies in cullBoxes at its index
    // (its place in map order, which also ranks equal distances).
    struct CullCell {
        vertex reference; // the cell's centre at its level's height
        CTrackItem* item = nullptr;
        Frustum::BoxCylinder cylinder; // the culling cylinder of its raised box
        double distance = 0.0;         // from the eye in the last frame
        UInt32 index = 0;
        bool tunnelMouth = false;
    };
    // Gathers the cull cells anew when they were dropped or the set of cells changed.
    void refreshCullCells();
    // Drops the renderer's cull cells (when a cell's box cache is emptied).
    static void forgetCullCells();
    // Fills the frustum from the stored projection.
    void initFrustum();
    // A built-in structure's body, drawn at its cell turned by its frame: replayed from
    // the list of base, detail and pass, or recorded into it. Nothing for a missing
    // structure or a cell no longer registered.
    using StructureBody = void (CDocumentRenderer::*)(bool shadow, float alpha, eDetail detail);
    void drawBuildinStructure(CTrackStructureItem* structure, unsigned long listBase, bool shadow,
                              float alpha, eDetail detail, StructureBody body);
    // Applies a structure's frame to the model view and, when it mirrors, reverses the
    // winding held by face so that outside faces stay outside.
    void turnStructure(CTrackStructureItem* structure, StGLFrontFace& face);
    void tree01Body(bool shadow, float alpha, eDetail detail);
    void tree02Body(bool shadow, float alpha, eDetail detail);
    void houseBody(bool shadow, float alpha, eDetail detail);
    // One of the house's four walls in its own frame: strips, side pieces, post, window.
    void houseWall(double length, SInt32 gablePlanks, bool shadow, float alpha, eDetail detail);
    // Emits, ages, draws and removes one locomotive's puffs (its colour saved around it).
    void drawTrainSmoke(CTrainItem* train);
    // The ground build's steps.
    CTerrain*& groundMeshSlot(bool eyeAbove);
    void buildGroundMesh(bool eyeAbove, CTerrain& mesh);
    void mergeLandscapeItem(const VertexGrid& mesh, const TrackCell& first, bool hollow,
                            double marker);
    static void zeroGroundBorder(VertexGrid& grid);
    void fillCellDepthMap();
    void drawSky(SInt32 skyType);
    // Records a tunnel mesh, textured, into its display list.
    void drawTunnelMesh(unsigned long id, CTerrain& mesh);
    void drawBaseBoard(double width, double depth, double margin, double frame);
    void buildSurroundings(CTerrain& mesh, double x0, double z0, double x1, double z1);
    // A ground texture from the "Texture" folder, uploaded; 0 when it cannot be used.
    GLuint loadTerrainTexture(const char* fileName);
    // The five mesh slots; disposing the meshes (in the renderer's context, or forgetting
    // their names without one); freeing their draw arrays so that the next frame builds
    // them anew; forgetting the GL names of a context that is no longer the renderer's.
    std::array<CTerrain**, 5> terrainMeshSlots();
    void disposeTerrainMeshes();
    void disposeTerrainDrawArrays();
    void forgetTerrainGLNames();

    // The context the renderer was initialised in; its GL objects live there.
    CGLContextHandle glContext;
    // The last camera drawn, kept for train views that lose their vehicle.
    bool hasLastCamera = false;
    vertex lastEye;
    vertex lastAt;
    vertex lastUp;
    // The non-empty cells of the five levels in the culling's order, and their raised boxes;
    // valid while cullCellsValid and the cell set has not changed since cullCellsChanges.
    std::vector<CullCell> cullCells;
    std::vector<vertexBox> cullBoxes;
    bool cullCellsValid = false;
    UInt64 cullCellsChanges = 0;
    // The visible items of the collection being built, kept to reuse its storage.
    std::vector<VisibleContext::Found> visibleScratch;
    // The storage of earlier collections, reused so that a frame's collections allocate
    // nothing.
    std::vector<ItemDataMap::Storage> spareItemStorage;
    // The list being recorded, 0 when none: a nested start records nothing.
    unsigned long recordingList = 0;
    SInt32 nestedRecording = 0;

    static CDocumentRenderer* sCDocumentRenderer;
    static bool sDrawRenderer;
    static SInt32 sMaxTextureUnit;
    static bool sCreateNewDisplayListFlg;
    static BackgroundColorProvider sBackgroundColorProvider;
    static GLuint _sBuildinTexture[kBuildinTextureCount];
    // Ids whose file is missing or unusable, not read again until the textures are disposed.
    static bool sBuildinTextureFailed[kBuildinTextureCount];
    static void clearBuildinTextureSlots();
};
