// The drop areas of a window and their search.
#include "platform/ui/DropAreaIndex.h"

#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LWindow.h"

#include <emmintrin.h>
#include <map>
#include <unordered_map>

namespace {

// Finds the newest drop area under a port point that accepts a drag. Areas sit in one shared
// registry keyed by serial, and adding or removing one raises its generation number. Asking for a
// window's index compares that number, the frame generation and the window with those of the last
// build, and rebuilds the flat arrays if any differs. The search then turns the point into each
// view's image coordinates, picks out frames that hold it and lets those areas decide.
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

// The serial must be set before this and stay unchanged until Remove, which looks the entry up by
// it.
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

void DropAreaIndex::Frames::clear() {
    left.clear();
    top.clear();
    right.clear();
    bottom.clear();
}

void DropAreaIndex::Frames::push_back(SInt32 l, SInt32 t, SInt32 r, SInt32 b) {
    left.push_back(l);
    top.push_back(t);
    right.push_back(r);
    bottom.push_back(b);
}

size_t DropAreaIndex::Frames::FirstHolding(size_t from, size_t to, SPoint32 at) const {
    constexpr size_t kLanes = 4;
    const __m128i h = _mm_set1_epi32(at.h);
    const __m128i v = _mm_set1_epi32(at.v);
    const auto lanes = [](const std::vector<SInt32>& side, size_t i) {
        // Unaligned load, since a search may start at any index, not just at multiples of four.
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(side.data() + i));
    };
    for (; from + kLanes <= to; from += kLanes) {
        // Inside: not left > h, right > h, not top > v, bottom > v.
        const __m128i across = _mm_andnot_si128(_mm_cmpgt_epi32(lanes(left, from), h),
                                                _mm_cmpgt_epi32(lanes(right, from), h));
        const __m128i down = _mm_andnot_si128(_mm_cmpgt_epi32(lanes(top, from), v),
                                              _mm_cmpgt_epi32(lanes(bottom, from), v));
        // Lane 0 gives the lowest bit, so the lowest set bit is the newest hit: hits in lanes 1
        // and 2 make the mask 0b0110, ctz gives 1 and the result is from + 1.
        if (const int inside = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(across, down)));
            inside != 0)
            return from + size_t(__builtin_ctz(unsigned(inside)));
    }
    // The last one to three frames, where a load of four would read past the range. Left and top
    // edges are inside, right and bottom are not: a frame from 10 to 20 holds 10 but not 20.
    for (; from < to; ++from) {
        if (at.h >= left[from] && at.h < right[from] && at.v >= top[from] && at.v < bottom[from])
            return from;
    }
    return to;
}

DropAreaIndex& DropAreaIndex::Of(LWindow* window) {
    static DropAreaIndex index;
    // One index serves every window in turn, so the returned reference describes this window only
    // until a call for another one.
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
        // Entries stay newest first even when views alternate: areas in views A, B, A make three
        // runs over two view slots. Merging the two A runs would let an older area be found before
        // a newer one.
        if (mRuns.empty() || mRuns.back().view != slot->second)
            mRuns.push_back(Run{slot->second, 0});
        mEntries.push_back(location.h, location.v, location.h + size.width,
                           location.v + size.height);
        mAreas.push_back(at->second);
        mRuns.back().end = UInt32(mEntries.size());
    }
    mPoints.resize(mViews.size());
}

LDragAndDrop* DropAreaIndex::FindDropArea(Point portPoint, DragReference drag) {
    const SPoint32 port{portPoint.h, portPoint.v};
    for (size_t i = 0; i < mViews.size(); ++i) {
        if (mViews[i] != nullptr)
            mViews[i]->PortToImagePoint(port, mPoints[i]);
        else
            mPoints[i] = port;
    }
    // The position carries over from run to run: a finished run leaves it at that run's end, where
    // the next run begins.
    size_t i = 0;
    for (const Run& run : mRuns) {
        const SPoint32 at = mPoints[run.view];
        for (i = mEntries.FirstHolding(i, run.end, at); i < run.end;
             i = mEntries.FirstHolding(i + 1, run.end, at)) {
            LDragAndDrop* area = mAreas[i];
            // A frame hit is only a candidate; if the area refuses the point or the drag, the
            // search goes on to older areas beneath it.
            if (area->PointInDropArea(portPoint) && area->DragIsAcceptable(drag)) return area;
        }
    }
    return nullptr;
}
