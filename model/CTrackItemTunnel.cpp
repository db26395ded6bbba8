// CTrackItem: tunnels. Ground track wholly under a raised landscape item is a tunnel cell;
// a tunnel cell whose track leaves the block (or comes down into it from above) is a
// threshold on those sides, and the open cell in front of a threshold is a hall.
#include "model/CLandscapeItem.h"
#include "model/CTrackItemRegistry.h"

#include <algorithm>

namespace {

using B = CTrackItem::BoolRect;

constexpr int kOpposite[B::kSideCount] = {B::kRight, B::kBottom, B::kLeft, B::kTop,
                                          B::kBottomRight, B::kBottomLeft, B::kTopLeft,
                                          B::kTopRight};
constexpr SInt32 kStepColumn[B::kSideCount] = {-1, 0, 1, 0, -1, 1, 1, -1};
constexpr SInt32 kStepRow[B::kSideCount] = {0, -1, 0, 1, -1, -1, 1, 1};

bool All(const B& r) {
    return std::all_of(std::begin(r.flag), std::end(r.flag), [](UInt32 f) { return f != 0; });
}

bool Any(const B& r) {
    return std::any_of(std::begin(r.flag), std::end(r.flag), [](UInt32 f) { return f != 0; });
}

// Whether the containment of a neighbour across side k lies across that side of the
// block: for a corner, across either of its sides or the corner itself.
bool LiesAcross(int k, const B& c) {
    switch (k) {
    case B::kTopLeft:
        return c.flag[B::kLeft] || c.flag[B::kTop] || c.flag[B::kTopLeft];
    case B::kTopRight:
        return c.flag[B::kRight] || c.flag[B::kTop] || c.flag[B::kTopRight];
    case B::kBottomRight:
        return c.flag[B::kRight] || c.flag[B::kBottom] || c.flag[B::kBottomRight];
    case B::kBottomLeft:
        return c.flag[B::kLeft] || c.flag[B::kBottom] || c.flag[B::kBottomLeft];
    default:
        return c.flag[k] != 0;
    }
}

} // namespace

CTrackItem* CTrackItem::Neighbour(int side, SInt32 level) const {
    TrackCell cell;
    const SInt32 column = mCell.column + kStepColumn[side];
    const SInt32 row = mCell.row + kStepRow[side];
    cell.column = static_cast<SInt16>(column);
    cell.row = static_cast<SInt16>(row);
    if (cell.column != column || cell.row != row || !cell.IsOnGrid()) return nullptr;
    return FindTrackCell(level, cell);
}

void CTrackItem::KeepTunnelFlagged() {
    CTrackItemRegistry::Get().tunnelFlagged.push_back(RefTrackCell(this));
}

bool CTrackItem::calcTunnelTrack() {
    mTunnel = 0;
    if (mLevel != 0 || mTrack.GetLineCount() == 0) return false;
    // A tunnel lies wholly under a raised item and wholly under no hollow one.
    std::vector<CLandscapeItem*> list;
    FindLandscapeItem(list, true, kLandscapeAll);
    bool raised = false;
    for (const CLandscapeItem* item : list) {
        if (item->IsHollow()) return false;
        raised = true;
    }
    if (!raised) return false;
    mTunnel = 1;
    KeepTunnelFlagged();
    return true;
}

bool CTrackItem::calcTunnelThresholdTrack() {
    mTunnelThresholdSides = BoolRect{};
    mTunnelThreshold = 0;
    if (mTunnel == 0 || mLevel != 0 || mTrack.GetLineCount() == 0) return false;
    BoolRect ends;
    GetLineThreshold(ends, nullptr);
    BoolRect table[B::kSideCount];
    std::vector<CLandscapeItem*> list;
    FindLandscapeItem(list, true, kLandscapeAll);
    for (const CLandscapeItem* item : list) {
        if (item->IsHollow()) continue;
        for (int k = 0; k < B::kSideCount; ++k) {
            const CTrackItem* neighbour = Neighbour(k, 0);
            if (neighbour == nullptr || neighbour->IsTunnelTrack()) continue;
            const bool hollow = neighbour->IsOnHollowLandscapeItem();
            BoolRect contained, theirs;
            item->ContainCTrackItem(neighbour, contained);
            neighbour->GetLineThreshold(theirs, nullptr);
            const bool crosses = ends.flag[k] != 0 && theirs.flag[kOpposite[k]] != 0;
            BoolRect& t = table[k];
            if (hollow && All(contained)) {
                if (!All(t) && crosses) t.flag[k] = 1;
            } else if (All(contained)) {
                std::fill(std::begin(t.flag), std::end(t.flag), 1u);
            } else if (Any(contained) && !All(t)) {
                if (crosses && LiesAcross(k, contained)) t = contained;
            }
        }
    }
    for (int k = 0; k < B::kSideCount; ++k)
        mTunnelThresholdSides.flag[k] = Any(table[k]) && !All(table[k]) ? 1 : 0;
    // Raised track coming down into this cell.
    for (int k = 0; k < B::kSideCount; ++k) {
        const CTrackItem* above = Neighbour(k, 1);
        BoolRect down;
        if (above != nullptr && above->IsTunnelConnectElevatedTrack(down) &&
            down.flag[kOpposite[k]] != 0)
            mTunnelThresholdSides.flag[k] = 1;
    }
    mTunnelThreshold = Any(mTunnelThresholdSides) ? 1 : 0;
    if (mTunnelThreshold != 0) KeepTunnelFlagged();
    return mTunnelThreshold != 0;
}

bool CTrackItem::calcTunnelHallTrack() {
    mTunnelHallSides = BoolRect{};
    mTunnelHall = 0;
    if (mTunnel != 0) return false;
    for (int k = 0; k < B::kSideCount; ++k) {
        const CTrackItem* neighbour = Neighbour(k, 0);
        BoolRect sides;
        if (neighbour != nullptr && neighbour->IsTunnelThresholdTrack(sides) &&
            sides.flag[kOpposite[k]] != 0)
            mTunnelHallSides.flag[k] = 1;
    }
    mTunnelHall = Any(mTunnelHallSides) ? 1 : 0;
    if (mTunnelHall != 0) KeepTunnelFlagged();
    return mTunnelHall != 0;
}

void CTrackItem::RecalcTrackTunnelInfo() {
    // Only this file sets tunnel state, and it notes every item it sets, so clearing the
    // noted items clears every item. Tunnels lie on the ground under a landscape item:
    // the walk over the ground cells (in store order, an array per column) reads an item
    // only where an item's tile reaches its cell. Thresholds are only ever found on tunnel
    // cells, and halls only in front of thresholds, so the later passes visit those alone.
    CTrackItemRegistry& registry = CTrackItemRegistry::Get();
    std::vector<Ref> flagged;
    flagged.swap(registry.tunnelFlagged);
    for (const Ref& ref : flagged)
        if (CTrackItem* item = FindTrackCell(ref)) item->initTunnelTrackInfo();
    std::vector<CTrackItem*> tunnels;
    for (const auto& [key, item] : registry.cells[0]) {
        if (CLandscapeItem::HasCandidateItems(TrackCell::FromKey(key)) && item->calcTunnelTrack())
            tunnels.push_back(item);
    }
    std::vector<CTrackItem*> thresholds;
    for (CTrackItem* item : tunnels)
        if (item->calcTunnelThresholdTrack()) thresholds.push_back(item);
    // A threshold on side k makes its neighbour there a hall on the opposite side.
    for (const CTrackItem* threshold : thresholds) {
        for (int k = 0; k < B::kSideCount; ++k) {
            if (threshold->mTunnelThresholdSides.flag[k] == 0) continue;
            CTrackItem* hall = threshold->Neighbour(k, 0);
            if (hall == nullptr || hall->IsEmpty() || hall->mTunnel != 0) continue;
            if (hall->mTunnelHall == 0) hall->KeepTunnelFlagged();
            hall->mTunnelHallSides.flag[kOpposite[k]] = 1;
            hall->mTunnelHall = 1;
        }
    }
}
