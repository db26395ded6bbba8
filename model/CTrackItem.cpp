// CTrackItem: the cell's own accessors: rectangle, emptiness, elevated depth, pane,
// display lists, tunnel state and cached boxes.
#include "model/CTrackItem.h"

#include "model/CImageItem.h"
#include "model/CRendererHook.h"
#include "model/CTrackItemPaneHook.h"

#include <cstdio>
#include <cstring>

namespace {

// Converts the cell's position and elevated depth to pixels and heights, and passes pane and
// display list work to the hooks. The tunnel and box members are caches with a reset method for
// each group.
constexpr SInt32 kCell = TrackCell::kCellPixels;
// Elevated depth counts in thirds of a level.
constexpr SInt32 kDepthPerLevel = 3;
// Ample for a sign, ten digits, the m and the ending zero, so snprintf's result is also the number
// of characters to copy.
constexpr std::size_t kHeightTextSize = 32;

} // namespace

void CTrackItem::GetTrackCellRect(Rect& rect) const {
    rect.left = static_cast<SInt16>(mCell.column * kCell);
    rect.top = static_cast<SInt16>(mCell.row * kCell);
    rect.right = static_cast<SInt16>(rect.left + kCell);
    rect.bottom = static_cast<SInt16>(rect.top + kCell);
}

bool CTrackItem::IsEmpty() const {
    return mTrack.GetLineCount() == 0 && mImage == nullptr && mControls.empty();
}

void CTrackItem::SetElevatedTrackDepth(SInt32 depth) {
    // Levels below 1 and depths outside 0 to kMaxElevatedDepth leave the old depth in place.
    if (mLevel >= 1 && depth >= 0 && depth <= kMaxElevatedDepth) mElevatedDepth = depth;
}

SInt32 CTrackItem::GetElevatedTrackHeight(SInt32 depth) const {
    // In thirds of a level: level 2 at depth 1 gives 2 * 3 - 1 = 5.
    return mLevel * kDepthPerLevel - depth;
}

SInt32 CTrackItem::GetElevatedTrackHeightString(unsigned char* text, SInt32 depth) const {
    char buffer[kHeightTextSize];
    const int length = std::snprintf(buffer, sizeof buffer, "%dm",
                                     static_cast<int>(GetElevatedTrackHeight(depth)));
    // The length goes in the first byte and no ending zero is written, so "5m" fills three bytes
    // of the caller's buffer.
    text[0] = static_cast<unsigned char>(length);
    std::memcpy(text + 1, buffer, static_cast<std::size_t>(length));
    return length;
}

void CTrackItem::Refresh() {
    if (mPane != nullptr) CTrackItemPaneHook::Get().Refresh(mPane);
}

CTrackItemPane* CTrackItem::CreateLPane() {
    // The pane is kept, so calling again returns the same one.
    if (mPane == nullptr) mPane = CTrackItemPaneHook::Get().CreateCTrackItemPane(this, mLevel);
    return mPane;
}

void CTrackItem::DisposeTrackDisplayList() {
    CRendererHook& renderer = CRendererHook::Get();
    for (SInt32 level = 0; level < kLevelCount; ++level)
        for (SInt32 row = mCell.row - 1; row <= mCell.row + 1; ++row)
            for (SInt32 column = mCell.column - 1; column <= mCell.column + 1; ++column)
                renderer.DisposeTrackDisplayList(level, column, row);
}

bool CTrackItem::IsTunnelHallTrack(BoolRect& sides) const {
    // The sides are copied even when the result is false.
    sides = mTunnelHallSides;
    return mTunnelHall != 0;
}

bool CTrackItem::IsTunnelThresholdTrack(BoolRect& sides) const {
    sides = mTunnelThresholdSides;
    return mTunnelThreshold != 0;
}

void CTrackItem::initTunnelTrackInfo() {
    mTunnel = mTunnelHall = mTunnelThreshold = 0;
    mTunnelHallSides = BoolRect{};
    mTunnelThresholdSides = BoolRect{};
}

void CTrackItem::InitBoundingBoxDepth() {
    for (int i = 0; i < 2; ++i) {
        mBox[i] = vertexBox{};
        // This depth marks the entry as holding no box; there is one entry for each value of the
        // withLines flag.
        mBoxDepth[i] = kNoBoxDepth;
    }
}
