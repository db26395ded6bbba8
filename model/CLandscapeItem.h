// CLandscapeItem: a raised (hill) or hollow block of terrain over a rectangle of cells. Its
// shape is a grey-level height image scaled by its height; from it come the depth list
// (heights 0 to 1 at a fixed number of mesh steps per cell), the renderer's vertex mesh and
// the height grids of the track cells it covers. The live items stand in a registry in
// creation order, each with a serial that is never reused; an index by covered cells
// finds the items over a cell without a scan.
#pragma once

#include "geometry/vertex.h"
#include "model/CTrackItem.h"
#include "model/TrackCell.h"
#include "platform/MacTypes.h"

#include <map>
#include <string>
#include <vector>

class CLandscapeItemPane;

class CLandscapeItem {
public:
    using DepthList = std::vector<std::vector<double>>;
    using ItemMap = std::map<UInt64, CLandscapeItem*>;

    static constexpr UInt32 kHollowFlag = 0x1;
    // 0.35 in single precision.
    static constexpr double kDefaultHeight = static_cast<double>(0.35f);
    static constexpr SInt32 kDefaultMeshSteps = 4;

    CLandscapeItem();
    virtual ~CLandscapeItem();
    CLandscapeItem(const CLandscapeItem&) = delete;
    CLandscapeItem& operator=(const CLandscapeItem&) = delete;

    // --- Registry (CLandscapeItem.cpp) ----------------------------------------------------
    // The live items by creation serial.
    static const ItemMap& GetsCLandscapeItemMap();
    // The item while it lives, else null.
    static CLandscapeItem* FindCLandscapeItem(const CLandscapeItem* item);
    // The live item of the serial, else null.
    static CLandscapeItem* FindCLandscapeItem(UInt64 serial);
    // The live items whose frame may reach the cell (containment still to be tested), in
    // creation order.
    static void GetCandidateItems(TrackCell const& cell, std::vector<CLandscapeItem*>& out);
    // Whether any live item's frame may reach the cell.
    static bool HasCandidateItems(TrackCell const& cell);
    // Delete every item.
    static void ClearAll();
    static void DisposeAllCLandscapeItem() { ClearAll(); }
    UInt64 GetSerial() const { return mSerial; }

    // --- Fields ---------------------------------------------------------------------------
    virtual double GetHeight() const { return mHeight; }
    virtual bool IsHollow() const { return GetLandscapeFlg(kHollowFlag); }
    virtual SInt32 GetTrackMeshCount() const { return mMeshSteps; }
    virtual bool GetLandscapeFlg(UInt32 mask) const { return (mFlags & mask) != 0; }
    virtual UInt32 GetLandscapeFlags() const { return mFlags; }
    // Stores the height and takes the pane's frame and picture.
    virtual void SetHeight(double height);
    // Drops the display lists and leaves or joins the cells it covers.
    virtual void SetHollow(bool on);
    virtual void SetLandscapeFlg(UInt32 mask, bool on);
    virtual DepthList& GetDepthList() { return mDepthList; }
    virtual const char* GetDepthImage() const { return mDepthImage.empty() ? nullptr : mDepthImage.data(); }
    virtual SInt32 GetDepthImageLength() const { return static_cast<SInt32>(mDepthImage.size()); }
    virtual CLandscapeItemPane* GetLPane() const { return mPane; }
    virtual void SetLPane(CLandscapeItemPane* pane) { mPane = pane; }
    virtual void GetFrameRect(Rect& frame) const { frame = mFrame; }
    // Leaves the cells under the old frame and stores the new one; joining the cells under
    // it is the caller's (SetLandscapeItemTrack).
    virtual void SetFrameRect(Rect const& frame);
    // Takes the pane's frame, and from its picture the depth list and the depth image.
    virtual void SynchronizeWithPane();
    virtual void Refresh();

    // --- Cells (CLandscapeItemCells.cpp) --------------------------------------------------
    // A raised item gives every cell it touches on levels 0 to 4 its height grid.
    virtual void SetLandscapeItemTrack();
    virtual void RemoveLandscapeItemTrack();
    // The cells of the level that the item touches, in cell order; true when any.
    virtual bool FindCTrackItem(std::vector<CTrackItem*>& list, SInt32 level) const;
    // The cell under a mesh sample, when the item touches it.
    virtual CTrackItem* FindCTrackItem(SInt32 x, SInt32 y, SInt32 level) const;
    // Which sides of the frame the cell lies across (all eight: wholly inside); true when
    // any.
    virtual bool ContainCTrackItem(const CTrackItem* item, CTrackItem::BoolRect& sides) const;

    // --- Mesh (CLandscapeItemMesh.cpp) ----------------------------------------------------
    // The first and last covered cell.
    virtual void calcTrackCount(TrackCell& first, TrackCell& last) const;
    // The mesh size in samples: cells times steps plus one, each way.
    virtual void calcMeshCount(SInt32& columns, SInt32& rows) const;
    // The depth list from a 'PImg' image at the mesh size clamped to the image's; empty
    // for anything else.
    virtual void planeImage2DepthList(char const* image, SInt32 length, DepthList& list) const;
    // The depth samples over one cell (one more each side with border); samples outside
    // the depth list are 0.0.
    virtual void calcTrackDepthList(const CTrackItem* item, DepthList& grid, bool border) const;
    // The lowest and highest samples of the same grid (no border) without making it; false,
    // both left alone, when the cell has none.
    bool calcTrackDepthRange(const CTrackItem* item, double& lowest, double& highest) const;
    // The vertices over the covered cells, x across the width, z across the depth, y the
    // height; empty for an empty depth list or a frame without inner width or height.
    virtual void calcMeshVertex(std::vector<std::vector<vertex>>& mesh, double width,
                                double depth, double height);

    // --- Records (CLandscapeItemArchive.cpp) ----------------------------------------------
    // The 'LnI2' chunk: every item in creation order; empty without items.
    static void ArchiveAll(std::string& chunk);
    // Deletes every item and reads a 'LnI2' or 'LnIV' chunk, panes moved by (dx, dy);
    // false when a record was damaged or left out (what could be read is kept).
    static bool UnArchiveAll(char const* data, SInt32 length, SInt32 dx, SInt32 dy);
    // The 'Lnd2' record.
    virtual void Archive(std::string& bytes) { Archive2(bytes); }
    virtual void Archive1(std::string& bytes) { bytes.clear(); }
    virtual void Archive2(std::string& bytes);
    // Reads a 'Lnd2' or 'LndI' record; false for any other bytes or a damaged record
    // (what could be read is kept).
    virtual bool UnArchive(std::string const& bytes, bool select, SInt32 dx, SInt32 dy) {
        return UnArchive(bytes.data(), static_cast<SInt32>(bytes.size()), select, dx, dy);
    }
    virtual bool UnArchive(char const* data, SInt32 length, bool select, SInt32 dx, SInt32 dy);

private:
    // Where a cell's height grid lies in the depth list: its first row and column (either
    // may lie outside the list) and its side in samples.
    struct DepthWindow {
        SInt64 row = 0;
        SInt64 column = 0;
        SInt64 count = 0;
    };
    // The window of the cell's grid (one more sample each side with border); false for a
    // cell outside the item or an empty depth list.
    bool TrackDepthWindow(TrackCell const& cell, bool border, DepthWindow& window) const;
    // calcTrackDepthRange for the cell at a place.
    bool DepthRangeAt(TrackCell const& cell, double& lowest, double& highest) const;
    // The row of the depth list, or null outside it.
    const std::vector<double>* DepthRow(SInt64 row) const;

    // The extremes of the height grids of the covered cells, row by row from the first;
    // empty when they were not found.
    struct CoveredExtremes {
        TrackCell first, last;
        std::vector<CTrackItem::TrackLandscapeHeight> extremes;
        // The extremes of a covered cell; false for others or without extremes.
        bool Find(TrackCell const& at, CTrackItem::TrackLandscapeHeight& out) const;
    };
    // Finds them when the covered cells are no more than the cells to join.
    CoveredExtremes FindCoveredExtremes(std::size_t cells) const;

    // How much of a record was read: nothing (no field changed), all of it, or its fields
    // without its damaged picture.
    enum eRead { kNotRead, kReadWhole, kReadDamaged };

    // The records of a chunk, into new items.
    static bool ReadChunk(char const* data, SInt32 length, SInt32 dx, SInt32 dy);
    eRead ReadItemRecord(char const* data, SInt32 length, bool select, SInt32 dx, SInt32 dy);
    eRead UnArchive1(char const* data, SInt32 length, bool select, SInt32 dx, SInt32 dy);
    eRead UnArchive2(char const* data, SInt32 length, bool select, SInt32 dx, SInt32 dy);
    // The fields of a record head: the item leaves its cells and forgets its picture.
    void TakeFields(double height, UInt32 flags, Rect const& frame);
    void UnArchiveImage1(char const* jpeg, SInt32 length);
    // Keeps a copy of the image and makes the depth list from it; false for bytes that
    // are not a 'PImg' image.
    bool UnArchiveImage2(char const* image, SInt32 length);
    // Keeps a copy of a plane image block that the pane made (malloc) and frees it; no
    // image for null or a block that is not one.
    void TakePlaneImage(char* block);
    // Stores the frame and keeps the index of covered cells in step.
    void StoreFrame(Rect const& frame);
    // Lets the renderer rebuild the ground and the track under the item.
    void DropDisplayLists();

    CLandscapeItemPane* mPane = nullptr;
    double mHeight = kDefaultHeight;
    UInt32 mFlags = 0;
    SInt32 mMeshSteps = kDefaultMeshSteps;
    Rect mFrame = {};
    DepthList mDepthList;
    std::string mDepthImage;
    UInt64 mSerial = 0;
};
