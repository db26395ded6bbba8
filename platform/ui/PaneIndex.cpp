// Buckets of sub panes.
#include "platform/ui/PaneIndex.h"

#include "platform/ui/LPane.h"

#include <algorithm>

// Answers which panes may lie at a point or in a rectangle without walking them all. The
// constructor files each pane's list position under every bucket its frame touches, or in mLarge
// when it touches too many; the queries look up buckets and add mLarge. The results are candidates
// only, so the caller still tests the real frames. Frames are read once, so a pane moved later is
// still found under its old buckets.
UInt64 PaneIndex::Key(SInt32 bh, SInt32 bv) {
    // Going through UInt32 keeps a negative bv from spreading its sign over bh: (1, -1) gives
    // 0x00000001FFFFFFFF.
    return (UInt64(UInt32(bh)) << 32) | UInt32(bv);
}

PaneIndex::PaneIndex(const std::vector<LPane*>& panes) {
    for (UInt32 i = 0; i < panes.size(); ++i) {
        SPoint32 at;
        SDimension16 size;
        panes[i]->GetFrameLocation(at);
        panes[i]->GetFrameSize(size);
        if (size.width <= 0 || size.height <= 0) continue;
        const SInt32 left = at.h >> kBucketShift;
        const SInt32 top = at.v >> kBucketShift;
        // The last pixel covered counts, not the edge: a frame at 0 of width 128 ends in bucket 0.
        const SInt32 right = SInt32((SInt64(at.h) + size.width - 1) >> kBucketShift);
        const SInt32 bottom = SInt32((SInt64(at.v) + size.height - 1) >> kBucketShift);
        // 8 by 8 buckets (64) are still filed; 9 by 8 (72) go to mLarge.
        if (SInt64(right - left + 1) * (bottom - top + 1) > kMaxBucketsPerPane) {
            mLarge.push_back(i);
            continue;
        }
        for (SInt32 bv = top; bv <= bottom; ++bv) {
            for (SInt32 bh = left; bh <= right; ++bh) mBuckets[Key(bh, bv)].push_back(i);
        }
    }
}

void PaneIndex::CandidatesAt(SInt32 h, SInt32 v, std::vector<UInt32>& out) const {
    out.clear();
    if (auto found = mBuckets.find(Key(h >> kBucketShift, v >> kBucketShift)); found != mBuckets.end()) {
        out = found->second;
    }
    if (!mLarge.empty()) {
        out.insert(out.end(), mLarge.begin(), mLarge.end());
        // A bucket's list is ascending already, as panes are filed in order; only the appended
        // large ones call for a sort.
        std::sort(out.begin(), out.end());
    }
    std::reverse(out.begin(), out.end());
}

void PaneIndex::CandidatesIn(const SRect32& area, std::vector<UInt32>& out) const {
    out.clear();
    if (area.right <= area.left || area.bottom <= area.top) return;
    const SInt32 left = area.left >> kBucketShift;
    const SInt32 top = area.top >> kBucketShift;
    const SInt32 right = (area.right - 1) >> kBucketShift;
    const SInt32 bottom = (area.bottom - 1) >> kBucketShift;
    if (SInt64(right - left + 1) * (bottom - top + 1) > SInt64(mBuckets.size())) {
        // A large area: every indexed pane is a candidate.
        for (const auto& bucket : mBuckets) out.insert(out.end(), bucket.second.begin(), bucket.second.end());
    } else {
        for (SInt32 bv = top; bv <= bottom; ++bv) {
            for (SInt32 bh = left; bh <= right; ++bh) {
                if (auto found = mBuckets.find(Key(bh, bv)); found != mBuckets.end()) {
                    out.insert(out.end(), found->second.begin(), found->second.end());
                }
            }
        }
    }
    out.insert(out.end(), mLarge.begin(), mLarge.end());
    // A pane spanning several buckets was added once for each; unique drops only neighbours, so
    // the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
