// CLandscapeItem: construction and destruction with the registry and the index of covered
// cells, the fields, and the changes that reach the cells, the pane and the renderer.
#include "model/CLandscapeItem.h"

#include "model/CLandscapeItemPaneHook.h"
#include "model/CPaneControlerHook.h"
#include "model/LandscapeCellIndex.h"
#include "items3d/CImageUtil.h"
#include "platform/LiveRegistry.h"

#include <cstdlib>

namespace {

// Holds the registry of live items and the index of the cells they cover, and carries a change of
// an item to its cells, pane and display lists. The constructor registers the item and takes its
// serial; StoreFrame enters it in the index and moves the entry with each new frame. A new height
// pulls frame and picture from the pane through SynchronizeWithPane. The destructor undoes this
// and leaves the registry last.
struct LandscapeRegistry {
    LiveRegistry<CLandscapeItem> live;
    LandscapeCellIndex cells;
};

LandscapeRegistry& Registry() {
    // Built on first use, so an item made during static initialisation finds it ready.
    static LandscapeRegistry sRegistry;
    return sRegistry;
}

} // namespace

CLandscapeItem::CLandscapeItem() {
    Registry().live.Add(this);
    mSerial = Registry().live.SerialOf(this);
}

CLandscapeItem::~CLandscapeItem() {
    CPaneControlerHook& windows = CPaneControlerHook::Get();
    windows.disposeCLandscapeItemTrackDisplayList(this);
    windows.disposeCLandscapeItemDisplayList();
    RemoveLandscapeItemTrack();
    if (mPane != nullptr) CLandscapeItemPaneHook::Get().DisposePane(mPane);
    mPane = nullptr;
    // mFrame must still be the indexed frame, as the entry is removed by serial and frame.
    Registry().cells.Remove(mSerial, mFrame);
    Registry().live.Remove(this);
}

const CLandscapeItem::ItemMap& CLandscapeItem::GetsCLandscapeItemMap() {
    return Registry().live.InCreationOrder();
}

CLandscapeItem* CLandscapeItem::FindCLandscapeItem(const CLandscapeItem* item) {
    return Registry().live.Contains(item) ? const_cast<CLandscapeItem*>(item) : nullptr;
}

CLandscapeItem* CLandscapeItem::FindCLandscapeItem(UInt64 serial) {
    const ItemMap& items = GetsCLandscapeItemMap();
    const auto found = items.find(serial);
    return found != items.end() ? found->second : nullptr;
}

void CLandscapeItem::GetCandidateItems(TrackCell const& cell, std::vector<CLandscapeItem*>& out) {
    Registry().cells.Find(cell, out);
}

bool CLandscapeItem::HasCandidateItems(TrackCell const& cell) {
    return Registry().cells.Reaches(cell);
}

void CLandscapeItem::ClearAll() {
    // Each destructor takes its item out of the map, which would upset a loop over it, so the
    // pointers are collected first.
    std::vector<CLandscapeItem*> doomed;
    for (const auto& entry : GetsCLandscapeItemMap()) doomed.push_back(entry.second);
    for (CLandscapeItem* item : doomed) delete item;
}

void CLandscapeItem::SetHeight(double height) {
    mHeight = height;
    SynchronizeWithPane();
}

void CLandscapeItem::SetHollow(bool on) {
    if (IsHollow() == on) return;
    SetLandscapeFlg(kHollowFlag, on);
    DropDisplayLists();
    if (on)
        RemoveLandscapeItemTrack();
    else
        SetLandscapeItemTrack();
}

void CLandscapeItem::SetLandscapeFlg(UInt32 mask, bool on) {
    if (on)
        mFlags |= mask;
    else
        mFlags &= ~mask;
}

void CLandscapeItem::SetFrameRect(Rect const& frame) {
    // Comes before StoreFrame, while mFrame still tells which cells to leave.
    RemoveLandscapeItemTrack();
    StoreFrame(frame);
}

void CLandscapeItem::StoreFrame(Rect const& frame) {
    LandscapeCellIndex& cells = Registry().cells;
    // On the first call mFrame is the empty initial frame, for which nothing was added.
    cells.Remove(mSerial, mFrame);
    mFrame = frame;
    cells.Add(mSerial, this, mFrame);
}

void CLandscapeItem::SynchronizeWithPane() {
    if (mPane == nullptr) return;
    CLandscapeItemPaneHook& panes = CLandscapeItemPaneHook::Get();
    Rect frame;
    // The frame comes first because the mesh size follows from the covered cells: three across at
    // 4 steps give 13 columns.
    if (panes.GetPaneFrame(mPane, frame)) SetFrameRect(frame);
    if (GWorldPtr picture = panes.GetPanePicture(mPane)) {
        SInt32 columns = 0, rows = 0;
        calcMeshCount(columns, rows);
        CImageUtil::convertImage2DepthList(picture, columns, rows, mDepthList);
        char* image = nullptr;
        panes.gworld2PlaneImage(picture, image);
        // TakePlaneImage accepts null and frees the block, so it must not be used or freed after
        // this.
        TakePlaneImage(image);
    }
    CPaneControlerHook::Get().disposeCLandscapeItemDisplayList();
}

void CLandscapeItem::Refresh() {
    if (mPane != nullptr) CLandscapeItemPaneHook::Get().Refresh(mPane);
}

void CLandscapeItem::DropDisplayLists() {
    CPaneControlerHook& windows = CPaneControlerHook::Get();
    windows.disposeCLandscapeItemTrackDisplayList(this);
    windows.disposeCLandscapeItemDisplayList();
}
