// Drag tasks of the layout editor: the outline, the scrolling of the grid toward a drag
// outside the editor, and the ids that name track items in drags.
#include "windows/CMainItemDDTask.h"

#include "model/CTrackItem.h"
#include "platform/Endian.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LPane.h"

#include <map>

namespace {

CMainItemDDTaskHook* sRegistered = nullptr;

// The track items dragged so far, by the id their drags carry. An id names its item only
// while that very item lives; entries of items gone are dropped as new ones come.
class TrackItemIDs {
public:
    UInt32 IDOf(CTrackItem* item) {
        const CTrackItem::Ref ref = CTrackItem::RefTrackCell(item);
        if (ref.serial == 0) return 0;
        for (auto entry = mItems.begin(); entry != mItems.end();) {
            if (entry->second == ref) return entry->first;
            entry = CTrackItem::FindTrackCell(entry->second) == nullptr ? mItems.erase(entry) : std::next(entry);
        }
        // Ids are never reused; 0 stands for no item.
        if (++mNext == 0) ++mNext;
        mItems.emplace(mNext, ref);
        return mNext;
    }
    CTrackItem* Find(UInt32 id) const {
        const auto found = mItems.find(id);
        return found != mItems.end() ? CTrackItem::FindTrackCell(found->second) : nullptr;
    }

private:
    std::map<UInt32, CTrackItem::Ref> mItems;
    UInt32 mNext = 0;
};

TrackItemIDs& TrackIDs() {
    static TrackItemIDs ids;
    return ids;
}

} // namespace

// --- The hook -------------------------------------------------------------------------------

CMainItemDDTaskHook& CMainItemDDTaskHook::Get() {
    static CMainItemDDTaskHook sNoEditor;
    return sRegistered != nullptr ? *sRegistered : sNoEditor;
}

void CMainItemDDTaskHook::Register(CMainItemDDTaskHook* hook) {
    sRegistered = hook;
}

// --- Track items in drags -------------------------------------------------------------------

void CMainItemDDTask::RegisterTrackFlavors() {
    const auto isLive = [](UInt32 id) { return Boolean(TrackIDs().Find(id) != nullptr); };
    UDragFlavors::RegisterIDFlavor(kTrackItemFlavor, isLive);
    UDragFlavors::RegisterIDFlavor(kTrackTypeFlavor, isLive);
}

void CMainItemDDTask::AddTrackItemFlavor(DragReference drag, FlavorType type, CTrackItem* item) {
    const UInt32 id = TrackIDs().IDOf(item);
    if (id == 0) return;
    unsigned char bytes[sizeof id];
    endian::StoreBig(bytes, id);
    AddDragItemFlavor(drag, 1, type, bytes, sizeof bytes, 0);
}

CTrackItem* CMainItemDDTask::GetTrackItemFlavor(DragReference drag, ItemReference item, FlavorType type) {
    unsigned char bytes[sizeof(UInt32)];
    Size size = sizeof bytes;
    if (GetFlavorData(drag, item, type, bytes, &size, 0) != noErr || size != Size(sizeof bytes)) return nullptr;
    return TrackIDs().Find(endian::Load32(bytes));
}

// --- The drag -------------------------------------------------------------------------------

CMainItemDDTask::CMainItemDDTask(const EventRecord& mouseDown, LPane* pane) : LDragTask(mouseDown), mPane(pane) {}

OSErr CMainItemDDTask::DoDrag() {
    // The grid of the current layer follows a drag that left the editor window.
    SetAutoScrollView(CMainItemDDTaskHook::Get().GetAutoScrollView());
    return LDragTask::DoDrag();
}

Boolean CMainItemDDTask::AutoScrollToward(Point globalPoint) {
    return CMainItemDDTaskHook::Get().AutoScrollToward(globalPoint);
}

void CMainItemDDTask::MakeDragRegion(DragReference, RgnHandle) {
    if (mPane == nullptr || !mPane->FocusDraw()) return;
    Rect frame;
    GetDragFrame(frame);
    AddRectDragItem(1, frame);
}

void CMainItemDDTask::GetDragFrame(Rect& frame) {
    frame = Rect{};
    if (mPane != nullptr) mPane->CalcLocalFrameRect(frame);
}

// --- A track cell's drag ----------------------------------------------------------------

void CTrackItemDDTask::AddFlavors(DragReference drag) {
    if (CTrackItem* item = CMainItemDDTaskHook::Get().GetPaneTrackItem(GetDraggedPane())) {
        AddTrackItemFlavor(drag, kTrackItemFlavor, item);
    }
}

void CTrackItemDDTask::GetDragFrame(Rect& frame) {
    CMainItemDDTask::GetDragFrame(frame);
    CTrackItem* item = CMainItemDDTaskHook::Get().GetPaneTrackItem(GetDraggedPane());
    if (item == nullptr) return;
    // The cell lies in the middle of its pane, which overhangs it on every side.
    Rect cell;
    item->GetTrackCellRect(cell);
    InsetRect(&frame, SInt16(((frame.right - frame.left) - (cell.right - cell.left)) / 2),
              SInt16(((frame.bottom - frame.top) - (cell.bottom - cell.top)) / 2));
}
