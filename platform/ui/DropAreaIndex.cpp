// The drop areas of a window and their search.
#include "platform/ui/DropAreaIndex.h"

#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LWindow.h"

#include <map>
#include <unordered_map>

namespace {

struct Registry {
    std::map<UInt64, LDragAndDrop*> areas; // by creation
    UInt64 generation = 1;
    UInt64 serial = 0;
};

Registry& Areas() {
    static Registry registry;
    return registry;
}

} // namespace

void DropAreaIndex::Add(LDragAndDrop* area) {
    Areas().areas.emplace(area->mSerial, area);
    ++Areas().generation;
}

void DropAreaIndex::Remove(LDragAndDrop* area) {
    Areas().areas.erase(area->mSerial);
    ++Areas().generation;
}

UInt64 DropAreaIndex::NextSerial() {
    return ++Areas().serial;
}

DropAreaIndex& DropAreaIndex::Of(LWindow* window) {
    static DropAreaIndex index;
    if (index.mWindow != window || index.mAreaGeneration != Areas().generation ||
        index.mFrameGeneration != LView::FrameGeneration()) {
        index.Rebuild(window);
    }
    return index;
}

void DropAreaIndex::Rebuild(LWindow* window) {
    mWindow = window;
    mAreaGeneration = Areas().generation;
    mFrameGeneration = LView::FrameGeneration();
    mEntries.clear();
    mRuns.clear();
    mAreas.clear();
    mViews.clear();
    std::unordered_map<LView*, UInt32> slots;
    for (auto at = Areas().areas.rbegin(); at != Areas().areas.rend(); ++at) {
        LPane* pane = at->second->GetDropPane();
        if (pane == nullptr || window == nullptr || pane->GetWindow() != window) continue;
        // A pane's frame lies in its super view's image; the window's own frame in the port.
        LView* view = pane->GetSuperView();
        auto [slot, added] = slots.try_emplace(view, UInt32(mViews.size()));
        if (added) mViews.push_back(view);
        SPoint32 location;
        SDimension16 size;
        pane->GetFrameLocation(location);
        pane->GetFrameSize(size);
        if (view == nullptr) location = SPoint32{};
        if (mRuns.empty() || mRuns.back().view != slot->second) mRuns.push_back(Run{slot->second, 0});
        mEntries.push_back(Entry{location.h, location.v, location.h + size.width, location.v + size.height});
        mAreas.push_back(at->second);
        mRuns.back().end = UInt32(mEntries.size());
    }
    mPoints.resize(mViews.size());
}

LDragAndDrop* DropAreaIndex::FindDropArea(Point portPoint, DragReference drag) {
    const SPoint32 port{portPoint.h, portPoint.v};
    for (size_t i = 0; i < mViews.size(); ++i) {
        if (mViews[i] != nullptr) mViews[i]->PortToImagePoint(port, mPoints[i]);
        else mPoints[i] = port;
    }
    size_t i = 0;
    for (const Run& run : mRuns) {
        const SPoint32 at = mPoints[run.view];
        for (; i < run.end; ++i) {
            const Entry& entry = mEntries[i];
            if (at.h < entry.left || at.h >= entry.right || at.v < entry.top || at.v >= entry.bottom) continue;
            LDragAndDrop* area = mAreas[i];
            if (area->PointInDropArea(portPoint) && area->DragIsAcceptable(drag)) return area;
        }
    }
    return nullptr;
}
