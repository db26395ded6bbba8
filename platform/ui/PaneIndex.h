// A spatial index of a view's sub panes: their image rectangles in square buckets, so a
// point or a small rectangle finds its few candidates among thousands of panes.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <cstddef>

#include <unordered_map>
#include <vector>

class LPane;

class PaneIndex {
public:
    // Indexes the panes (in list order) by their frames in image coordinates.
    explicit PaneIndex(const std::vector<LPane*>& panes);

    // Indices (0-based) of panes whose frames may contain the point, highest first.
    void CandidatesAt(SInt32 h, SInt32 v, std::vector<UInt32>& out) const;
    // Indices of panes whose frames may meet the rectangle, ascending, each once.
    void CandidatesIn(const SRect32& area, std::vector<UInt32>& out) const;

    // Below this many panes a plain walk is as fast.
    static constexpr size_t kMinPanes = 64;

private:
    static constexpr SInt32 kBucketShift = 7; // buckets of 128 x 128 image pixels
    // A pane covering more buckets than this is kept apart and always a candidate.
    static constexpr SInt64 kMaxBucketsPerPane = 64;

    static UInt64 Key(SInt32 bh, SInt32 bv);

    std::unordered_map<UInt64, std::vector<UInt32>> mBuckets;
    std::vector<UInt32> mLarge;
};
