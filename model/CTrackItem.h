// CTrackItem: one occupied cell on one track level (0 to 4; -1 for palette entries): its
// lines, picture, control items and structure, with cached tunnel and box state. Static
// registries find and validate cells: the live items (a hash set, checked on every train
// step), one cell store per level walked in cell key order, the deferred-deletion queue and the
// editor's selection.
#pragma once

#include "geometry/vertex.h"
#include "items3d/C3DObject.h"
#include "model/CTrack.h"
#include "model/CTrackControlItem.h"
#include "model/TrackCell.h"
#include "model/TrackCellStore.h"
#include "platform/LiveRegistry.h"
#include "platform/MacTypes.h"
#include "platform/Memory.h"

#include <map>
#include <vector>

class ByteWriter;
class CImageItem;
class CLandscapeItem;
class CTrackItemPane;
class CTrainItem;
class CTrackStructureItem;

class CTrackItem {
public:
    // Eight flags for the sides of a cell: left, top, right, bottom, top-left, top-right,
    // bottom-right, bottom-left.
    struct BoolRect {
        enum eSide { kLeft, kTop, kRight, kBottom, kTopLeft, kTopRight, kBottomRight,
                     kBottomLeft, kSideCount };
        UInt32 flag[kSideCount] = {};
    };

    // The highest and the lowest landscape value under the cell.
    struct TrackLandscapeHeight {
        double highest = 0.0;
        double lowest = 0.0;
    };
    // Which landscape items FindLandscapeItem takes.
    enum eLandscapeType { kLandscapeAll = 0, kLandscapeRaised = 1, kLandscapeHollow = 2 };

    using ControlMap = std::map<UInt32, CTrackControlItem*>;
    using CellMap = TrackCellStore;

    static constexpr SInt32 kLevelCount = 5;
    static constexpr SInt32 kPaletteLevel = -1;
    static constexpr SInt32 kMaxElevatedDepth = 3;
    static constexpr double kNoBoxDepth = 100000.0;

    CTrackItem(TrackCell const& cell, SInt32 level);
    virtual ~CTrackItem();
    CTrackItem(const CTrackItem&) = delete;
    CTrackItem& operator=(const CTrackItem&) = delete;

    // --- Registries (CTrackItemRegistry.cpp) ----------------------------------------------
    // The item at the cell and level, or a new one made there.
    static CTrackItem* CreateCTrackItem(TrackCell const& cell, SInt32 level);
    static CTrackItem* FindTrackCell(SInt32 level, TrackCell const& cell);
    // The item while it lives, else null.
    static CTrackItem* FindTrackCell(const CTrackItem* item);
    // A kept item: its address and creation serial. A holder that keeps an item while it
    // may be deleted keeps a Ref, so a later item made at its address is not taken for it.
    using Ref = LiveRef<CTrackItem>;
    // The reference to keep for a live item; an empty one for anything else.
    static Ref RefTrackCell(const CTrackItem* item);
    // The referenced item while that very item lives, else null.
    static CTrackItem* FindTrackCell(const Ref& item);
    static const CellMap* GetTrackCellMap(SInt32 level);
    static SInt32 GetTrackCellCount(SInt32 level);
    static SInt32 GetMaxExsistLevel();
    // Grows whenever a cell item is made or deleted, so that data kept per cell can tell
    // when the set of cells changed.
    static UInt64 GetTrackCellChangeCount();
    // The cell items of the levels from first to last (either way round), each level in key
    // order (CTrackItemFetch.cpp).
    static std::vector<CTrackItem*> GetTrackCellsInOrder(SInt32 first, SInt32 last);
    // Asks for the data of the cells a little ahead of cells[at] (null entries stand for no
    // cell), for a walk that reads the cells' lines and points in this order.
    static void FetchAhead(const std::vector<CTrackItem*>& cells, std::size_t at);
    // Calls f on every cell in turn, fetching ahead.
    template <class F>
    static void ForEachFetchingAhead(const std::vector<CTrackItem*>& cells, F f) {
        for (std::size_t at = 0; at < cells.size(); ++at) {
            FetchAhead(cells, at);
            f(cells[at]);
        }
    }
    static bool IsLevel(SInt32 level) { return level >= 0 && level < kLevelCount; }
    // Queues an item for deletion at idle time (twice changes nothing).
    static void AddAutoReleaseCTrackItem(CTrackItem* item);
    static bool IsAutoReleaseCTrackItem(const CTrackItem* item);
    // The number of items waiting for the idle task.
    static SInt32 GetAutoReleaseCount();
    // Deletes the queued items that still live, in the order they were made; true when
    // one was deleted.
    static bool ExecuteAutoReleaseCTrackItem();
    static SInt32 DisposeAllCTrackItem(SInt32 level, bool emptyOnly);
    static SInt32 DisposeAllCTrackItem();
    static void ClearAll() { DisposeAllCTrackItem(); }
    static void CreateTrackLine(eTrackType type, std::vector<Pt>& list) { InitPtList(type, list); }

    // --- Records (CTrackItemArchive.cpp) --------------------------------------------------
    // The 'TrkD' chunk: every non-empty cell of levels 0 to 4, by level, then by cell.
    static void ArchiveAll(std::string& chunk);
    // Reads a 'TrkD' chunk into the cell registries of a layout of columns x rows cells;
    // false when a record was damaged or left out (what could be read is kept). A record
    // of a cell off that grid is left out.
    static bool UnArchiveAll(char const* bytes, SInt32 length, SInt32 columns, SInt32 rows);
    // One 'TrkP' record (the string is replaced).
    virtual void Archive(std::string& bytes) const;
    // Fills this cell from one 'TrkP' record; false when a part was damaged or left out.
    virtual bool UnArchive(char const* bytes, SInt32 length);
    virtual bool UnArchive(std::string const& bytes) {
        return UnArchive(bytes.data(), static_cast<SInt32>(bytes.size()));
    }

    // --- Selection (CTrackItemSelect.cpp) -------------------------------------------------
    static void SetSelectTrack(SInt32 level, TrackCell const& a, TrackCell const& b);
    // Selects the item's cell; null clears the selection.
    static void SetSelectTrack(CTrackItem* item);
    static SInt32 GetSelectTrackCount();
    static SInt32 GetSelectTrackRange(SInt32& level, Rect& cells);
    static CTrackItem* GetSelectTrack();
    virtual bool IsSelected() const;

    // --- The cell -------------------------------------------------------------------------
    virtual void GetTrackCellRect(Rect& rect) const;
    // No line, no picture and no control (a structure alone does not count).
    virtual bool IsEmpty() const;
    virtual TrackCell GetTrackCell() const { return mCell; }
    virtual CTrack* GetCTrack() { return &mTrack; }
    virtual SInt32 GetLevel() const { return mLevel; }
    virtual void SetElevatedTrackDepth(SInt32 depth);
    virtual SInt32 GetElevatedTrackDepth() const { return mElevatedDepth; }
    virtual SInt32 GetElevatedTrackHeight() const { return GetElevatedTrackHeight(mElevatedDepth); }
    virtual SInt32 GetElevatedTrackHeight(SInt32 depth) const;
    // The height as a length-prefixed "%dm" text; result its length.
    virtual SInt32 GetElevatedTrackHeightString(unsigned char* text, SInt32 depth) const;
    virtual void RefreshTrack() { Refresh(); }
    virtual void Refresh();
    virtual CTrackItemPane* GetLPane() const { return mPane; }
    virtual void SetLPane(CTrackItemPane* pane) { mPane = pane; }
    // Lets the editor create the cell's pane on its level; the pane it had, or null.
    virtual CTrackItemPane* CreateLPane();
    // Drops the display lists of the 3 x 3 cells around this one on every level.
    virtual void DisposeTrackDisplayList();

    // --- Lines (CTrackItemLines.cpp) ------------------------------------------------------
    virtual std::vector<LineItem*>* GetLineItemList() { return mTrack.GetLineItemListPtr(); }
    virtual std::vector<LineItem*>* GetLineItemListPtr() { return mTrack.GetLineItemListPtr(); }
    virtual SInt32 GetLineCount() const { return mTrack.GetLineCount(); }
    // The index-th line among those of the kind (0 every line, 1 rail, 2 to 4 road).
    virtual LineItem* GetLineItem(SInt32 index, LineItem::eLineItemType kind) const;
    virtual std::vector<Pt>* GetLine(SInt32 index, LineItem::eLineItemType kind) const;
    virtual bool HasDiagonalTrack() const;
    virtual bool HasRailTrack() const { return mTrack.HasRailTrack(); }
    virtual bool HasRoadTrack() const { return mTrack.HasRoadTrack(); }
    virtual bool HasBallastRoadTrack() const { return mTrack.HasBallastRoadTrack(); }
    virtual bool HasMonorailStraddleTrack() const { return mTrack.HasMonorailStraddleTrack(); }
    virtual bool HasMonorailSuspendedTrack() const { return mTrack.HasMonorailSuspendedTrack(); }
    virtual void CutoffJointLine();
    // A point of a line in layout pixels; false for an index out of range.
    virtual bool GetPoint(SInt32 lineIndex, SInt32 pointIndex, Point& out) const;
    virtual void ConvertTrackPt2PixelPt(SInt32 x, SInt32 y, Point& out) const;
    virtual void GetTrackOrigin(Point& out) const { ConvertTrackPt2PixelPt(0, 0, out); }
    static bool CalcRailPoint(eRailType shape, bool reverse, double t, RailInfo const& info,
                              vertex& out) {
        return LineItem::CalcRailPoint(shape, reverse, t, info, out, nullptr);
    }
    static eRailType GetRailType(std::vector<Pt> const& list) { return LineItem::GetRailType(list); }
    static eRailType GetRailInfo(std::vector<Pt> const& list, RailInfo& info) {
        return LineItem::GetRailInfo(list, info);
    }
    static void GetRailInfo(eRailType shape, Point const& a, Point const& b, RailInfo& info) {
        LineItem::GetRailInfo(shape, a, b, info);
    }
    // Every point of every line of a live item gets the depth (and the same 3D height).
    static void SetTrackLineDepth(CTrackItem* item, float depth);
    static void InitTrackLineDepth(CTrackItem* item) { SetTrackLineDepth(item, Pt::kUnknownDepth); }
    // Marks every point of every cell of the five levels not computed.
    static void ResetLineItemVertexPoint();

    // --- Laying and junctions (CTrackItemLaying.cpp, CTrackItemJunction.cpp) -------------
    virtual void InitTrackRail(eTrackType type);
    virtual void AppnedTrackRail(eTrackType type, LineItem::eLineItemType kind);
    virtual void ClearTrack();
    virtual void Rotate();
    virtual void Reverse_H();
    virtual void Reverse_V();
    // Which sides and corners the line ends reach; true when the cell has a line.
    virtual bool GetLineThreshold(BoolRect& flags, std::vector<Point>* ends) const;
    // The first free icon spot of the cell; false, out empty, when none is free.
    virtual bool FindTrackRailEmptySpase(Rect& out, bool withControls) const;
    static bool checkNeedJunctionSwitch(SInt32 x, SInt32 y, eRailType s1, eRailType s2,
                                        LineItem::eLineItemType k1, LineItem::eLineItemType k2);
    static bool checkJunctionRailType(SInt32 x, SInt32 y, eRailType s1, eRailType s2,
                                      LineItem::eLineItemType k1, LineItem::eLineItemType k2);
    static SInt32 calcAppendTrackRailJunction(CTrackItem* a, CTrackItem* b);
    static SInt32 calcTrackRailJunction(CTrackItem* item) {
        return calcAppendTrackRailJunction(item, item);
    }
    static bool CheckAppendTrackRail(CTrackItem* a, CTrackItem* b);
    static SInt32 calcTrackRailCrossing(CTrackItem* a, CTrackItem* b);
    static SInt32 calcTrackRailCrossing(CTrackItem* item) { return calcTrackRailCrossing(item, item); }

    // --- Heights (CTrackItemHeights.cpp, CTrackItemHeightChains.cpp) ---------------------
    // The cell's height in levels: level - elevated depth / 3 on levels 1 to 4, else 0.
    virtual double CalcTrackDepth() const;
    virtual double CalcTrackDepth(double scale) const { return CalcTrackDepth() * scale; }
    // The heights at a line's two ends: its stored ones, or halfway to its neighbours'.
    virtual void CalcLineBeginEndDepth(LineItem* line, double& begin, double& end) const;
    // A point's stored height, or (recompute, or not computed) the straight interpolation.
    virtual double CalcPointDepth(LineItem* line, SInt32 index, bool recompute) const;
    virtual void CalcLinePointDepthList(LineItem* line, std::vector<double>& list) const;
    // The ports of a line in layout pixels (x, z) with their heights (y); long diagonals
    // meet their neighbours.
    virtual void CalcLineBeginEndPortPoint(LineItem* line, vertex& begin, vertex& end) const;
    // Which sides of a raised cell lead down one level; true when any does.
    virtual bool IsConnectElevatedTrack(BoolRect& sides) const;
    // The same, counting only sides that lead down into a tunnel cell.
    virtual bool IsTunnelConnectElevatedTrack(BoolRect& sides) const;
    // Fits the heights of the chain of raised lines that starts at the line (direction
    // true: walked toward the line's beginning) on one shared spline.
    static void RecalcLineItemDepth(LineItem* line, bool direction);
    // Fits every raised line of the layout.
    static void RecalcLineItemDepth();
    // Spreads the points of every long diagonal between its corrected ports.
    static void RecalcLineItemPortPoint();
    // Resets every height and fits them all anew, after the track changed.
    static void RecalcLineItemVertexPoint();

    // --- Routing (CTrackItemRouting.cpp) -------------------------------------------------
    // The only search mask that searches: same level, then one lower, then one higher.
    static constexpr SInt32 kSearchAllLevels = 3;
    // Moves the position onto the n-th following line (at least one); false at a dead end.
    static bool FindNextCTrackItem(LineItem::StepInfo& position, SInt32 count);
    // Moves the position to the entry of the next line through the port its direction
    // leaves by; false, unchanged, at a dead end.
    static bool findNextCTrackItem(LineItem::StepInfo& position, SInt32 mask);
    // The line continuing the line at a port (begin: its first point); the joint cache of
    // that port remembers it.
    static bool findNextCTrackItem(bool begin, LineItem*& line, bool* reversed, SInt32 mask);
    // Travels a distance in pixels (negative: backwards, turning the direction); true when
    // the whole distance was travelled, false at a dead end with the position unchanged.
    static bool StepPixelLineItemPoint(LineItem::StepInfo& position, bool* changed,
                                       double pixels, std::vector<LineItem*>* lines);
    // How road vehicles choose among branches: returns a non-negative number (std::rand by
    // default); null goes back to the default.
    using RandomSource = int (*)();
    static void SetRoadBranchRandom(RandomSource random);

    // --- Copying (CTrackItemCopy.cpp) -----------------------------------------------------
    virtual void CopyTrack(CTrackItem* source);
    // As CopyTrack, for a source about to be deleted: its lines move over instead of being
    // copied, and it is left without them.
    void TakeTrack(CTrackItem* source);
    virtual void AppendTrack(CTrackItem* source);
    virtual void MoveTrack(CTrackItem* source);

    // --- Picture (CTrackItemImage.cpp) ----------------------------------------------------
    virtual CImageItem* GetCImageItem() const { return mImage; }
    virtual void SetPngImage(char const* bytes, SInt32 length);
    virtual void SetImage(std::string& bytes);
    // The picture of a handle (null clears it) or of an application 'PICT' resource.
    virtual void SetImage(Handle picture);
    virtual void SetImage(SInt16 pictureID);
    virtual void ClearImage();
    virtual void AppendImage(CTrackItem* source);
    virtual void CopyImage(CTrackItem* source);

    // --- Controls and structure (CTrackItemControls.cpp) ----------------------------------
    virtual ControlMap* GetCTrackControlItem() { return &mControls; }
    virtual SInt32 GetControlCount() const { return static_cast<SInt32>(mControls.size()); }
    // Takes a non-null control when the cell has none of its type; deletes it otherwise.
    virtual void AddTrackControlItem(CTrackControlItem* control);
    virtual void AppnedTrackControl(CTrackControlItem::eControlType type);
    virtual bool HasControl() const { return !mControls.empty(); }
    virtual CTrackControlItem* HasControl(CTrackControlItem::eControlType type) const;
    // Deletes the controls of the type (every control for kControlAny).
    virtual void RemoveControlItem(CTrackControlItem::eControlType type);
    virtual bool HasSwitch() const { return HasControl(CTrackControlItem::kSwitch) != nullptr; }
    virtual bool HasSignal() const { return HasControl(CTrackControlItem::kSignal) != nullptr; }
    virtual bool HasStopper() const { return HasControl(CTrackControlItem::kStopper) != nullptr; }
    virtual bool HasElevatedTrackBridge() const {
        return HasControl(CTrackControlItem::kElevatedTrackBridge) != nullptr;
    }
    virtual CTrackControlItem* HasStation() const;
    virtual CTrackControlItem* HasElevatedTrackBridgeStand() const;
    virtual SInt32 GetHasElevatedTrackBridgeStandEnum() const;
    virtual void AddControlItemBridgeStand(CTrackControlItem::eControlType type);
    virtual void RemoveControlItemBridgeStand();
    virtual SInt32 GetControlTrain() const;
    // Signals, buffer stops, crossings and stations record the train when they are free
    // (enter), or start their hold timers when the train that holds them leaves.
    virtual void SetControlTrain(CTrainItem* train, bool enter);
    // The number of the cell's switch; 0 without one.
    virtual SInt32 GetSwitchControlIndexNumber() const;
    // Numbers the cell's switch (0 or more; 0 clears its number).
    virtual void SetSwitchControlIndexNumber(SInt32 number);
    // The stations of the run of adjoining station cells along the cell's first rail line,
    // this cell's first; result the count.
    virtual SInt32 GetSameStationList(std::vector<CTrackControlItem*>& list);
    // Rebuilds the automatic switch and signal of the cell from its junctions and
    // crossings, keeping the switch number.
    virtual void GenerateTrackRailControl();
    virtual bool HasStructure() const { return mStructure != nullptr; }
    virtual CTrackStructureItem* GetCTrackStructureItem() const { return mStructure; }
    virtual void SetTrackStructureItem(CTrackStructureItem* structure);
    virtual void RemoveStructureItem() { SetTrackStructureItem(nullptr); }

    // --- Landscape (CTrackItemLandscape.cpp) ----------------------------------------------
    // Keeps the extremes of the landscape item's height grid over this cell.
    virtual void SetLandscapeItem(CLandscapeItem* item);
    virtual void RemoveLandscapeItem(CLandscapeItem* item);
    // What SetLandscapeItem and RemoveLandscapeItem keep and erase, for the live item of
    // the serial that joins or leaves its cells with the extremes already found.
    void KeepLandscapeExtremes(UInt64 serial, TrackLandscapeHeight const& extremes);
    void ForgetLandscapeItem(UInt64 serial);
    // The extremes over every landscape item kept, scaled by their heights (negated for
    // hollow ones); (0, 0) without any.
    virtual void GetLandscapeHeight(TrackLandscapeHeight& out) const;
    virtual bool IsInsideLandscapeItem() const { return !mLandscape.empty(); }
    // Whether a hollow landscape item covers the whole cell.
    virtual bool IsOnHollowLandscapeItem() const;
    // The landscape items of the type that cover the cell wholly (all) or touch it, in
    // creation order; true when any.
    virtual bool FindLandscapeItem(std::vector<CLandscapeItem*>& list, bool all,
                                   eLandscapeType type) const;

    // --- Tunnels (CTrackItemTunnel.cpp) and boxes -----------------------------------------
    // Recomputes the tunnel, threshold and hall state of every cell item.
    static void RecalcTrackTunnelInfo();
    virtual bool calcTunnelTrack();
    virtual bool calcTunnelThresholdTrack();
    virtual bool calcTunnelHallTrack();
    virtual bool IsTunnelTrack() const { return mTunnel != 0; }
    virtual bool IsTunnelHallTrack(BoolRect& sides) const;
    virtual bool IsTunnelThresholdTrack(BoolRect& sides) const;
    virtual void initTunnelTrackInfo();
    virtual void InitBoundingBoxDepth();
    // The cell's box in world units at cell size s and level height h, placed in its cell:
    // its structure's, or else its controls', and with lines its lines'; true when any of
    // them gave one (CTrackItemBounds.cpp).
    virtual bool GetBoundingBox(double s, double h, vertexBox& out, bool withLines);
    // The boxes of the structure's scene levels and, under key -1, the controls' box,
    // placed in the cell; true when there is any.
    virtual bool GetBoundingMinMaxVertexMap(double s, C3DObject::MinMaxVertexMap& out);
    // The renderer's cache of the box raised onto the ground, one entry per flag.
    virtual void SetBoundingBoxDepth(double depth, vertexBox const& box, bool withLines);
    // False, with the entry's empty box, while the entry holds none.
    virtual bool GetBoundingBoxDepth(double& depth, vertexBox& box, bool withLines) const;
    // Empties the cache of every cell of the five levels (after a layout resize).
    static void RecalcBoundingBoxDepth();

private:
    // Buffers for the parts of a 'TrkP' record that are built before they are written,
    // kept from record to record.
    struct RecordParts {
        std::string picture;
        std::string structure;
        std::string control;
    };

    // Every point of every line gets the depth (and the same 3D height).
    void SetLineDepth(float depth);
    // The sides by which lines lead down one level (only into tunnel cells with
    // intoTunnel); true when any.
    bool ElevatedSides(BoolRect& sides, bool intoTunnel) const;
    // The neighbouring cell item across side k on the level, or null.
    CTrackItem* Neighbour(int side, SInt32 level) const;
    // Notes that the item's tunnel state was set, for the next pass to clear.
    void KeepTunnelFlagged();
    void DeleteControls();
    // Appends this cell's 'TrkP' record.
    void AppendRecord(ByteWriter& writer, RecordParts& parts) const;
    bool UnArchiveControls(std::string const& part);
    // Adds a control of the type when missing and moves it to a free icon spot.
    void PlaceAutomaticControl(CTrackControlItem::eControlType type);
    // Replaces the structure by a copy of the source's (none when it has none).
    void CopyStructure(CTrackItem* source);
    // CopyTrack, the lines copied or (take) moved.
    void ReplaceTrack(CTrackItem* source, bool take);
    void CopyControls(CTrackItem* source);
    // Rebuilds the automatic controls after a copy, keeping a signal the cell already had:
    // the rebuild only knows crossing signals, and a placed one would be lost.
    void RegenerateControlsKeepingSignal();
    // Gives every other station of this cell's run this cell's station hold time.
    void ShareStationHoldTime();
    // Turns or mirrors the lines and applies the same to the picture, the structure and
    // the controls.
    template <class Transform, class TransformImage>
    void TransformCell(Pt::eTranslate how, Transform apply, TransformImage applyImage);

    CTrackItemPane* mPane = nullptr;
    CTrack mTrack;
    TrackCell mCell;
    SInt32 mLevel;
    SInt32 mElevatedDepth = 0;
    CImageItem* mImage = nullptr;
    ControlMap mControls;
    CTrackStructureItem* mStructure = nullptr;
    UInt32 mTunnel = 0;
    UInt32 mTunnelHall = 0;
    UInt32 mTunnelThreshold = 0;
    BoolRect mTunnelHallSides;
    BoolRect mTunnelThresholdSides;
    // The landscape items over the cell in creation order (by serial), with their
    // extremes: a flat list, so an item that moves leaves and joins its cells without
    // allocating once the lists have grown.
    struct LandscapeEntry {
        UInt64 serial = 0;
        TrackLandscapeHeight height;
    };
    std::vector<LandscapeEntry> mLandscape;
    vertexBox mBox[2];
    double mBoxDepth[2] = {kNoBoxDepth, kNoBoxDepth};
    UInt64 mSerial = 0;
};
