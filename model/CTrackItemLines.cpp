// CTrackItem: its lines by kind, their points in layout pixels and their depths.
#include "model/CTrackItemRegistry.h"

#include <algorithm>

namespace {

// kLineNone acts as a wildcard here, and the three road kinds are interchangeable: asking for
// kLineBallastRoad also accepts a plain kLineRoad line. A kind not listed matches no line.
bool Matches(const LineItem* line, LineItem::eLineItemType kind) {
    switch (kind) {
    case LineItem::kLineNone: return true;
    case LineItem::kLineRail: return line->IsRailType();
    case LineItem::kLineRoad:
    case LineItem::kLineBallastRoad:
    case LineItem::kLineRoadOther: return line->IsRoadType();
    default: return false;
    }
}

} // namespace

// The index counts only lines of the requested kind, because the decrement runs only after a
// match. With lines rail, road, rail, index 1 of kLineRail gives the third line, while index 1 of
// kLineNone gives the road. Null means too few matches.
LineItem* CTrackItem::GetLineItem(SInt32 index, LineItem::eLineItemType kind) const {
    if (index < 0) return nullptr;
    for (LineItem* line : mTrack.GetLineItemList())
        if (Matches(line, kind) && index-- == 0) return line;
    return nullptr;
}

std::vector<Pt>* CTrackItem::GetLine(SInt32 index, LineItem::eLineItemType kind) const {
    LineItem* line = GetLineItem(index, kind);
    return line != nullptr ? line->GetPtListPtr() : nullptr;
}

bool CTrackItem::HasDiagonalTrack() const {
    const auto& lines = mTrack.GetLineItemList();
    return std::any_of(lines.begin(), lines.end(),
                       [](const LineItem* line) { return line->GetRailType() == kRailDiagonal; });
}

void CTrackItem::CutoffJointLine() {
    for (LineItem* line : mTrack.GetLineItemList()) line->CutoffJointLine();
}

bool CTrackItem::GetPoint(SInt32 lineIndex, SInt32 pointIndex, Point& out) const {
    SInt32 x = 0, y = 0;
    // The track takes the point index before the line index, the reverse of this method's order.
    // On failure out is left untouched.
    if (!mTrack.GetPoint(x, y, pointIndex, lineIndex)) return false;
    ConvertTrackPt2PixelPt(x, y, out);
    return true;
}

void CTrackItem::ConvertTrackPt2PixelPt(SInt32 x, SInt32 y, Point& out) const {
    Rect rect;
    GetTrackCellRect(rect);
    out.h = static_cast<SInt16>(x + rect.left);
    out.v = static_cast<SInt16>(y + rect.top);
}

void CTrackItem::SetTrackLineDepth(CTrackItem* item, float depth) {
    // The pointer is looked up among the live items before it is dereferenced, so one to a deleted
    // item is ignored.
    if (FindTrackCell(item) != nullptr) item->SetLineDepth(depth);
}

void CTrackItem::SetLineDepth(float depth) {
    for (LineItem* line : mTrack.GetLineItemList())
        for (Pt& p : line->GetPtList()) {
            // The depth is held twice per point, so both copies are written together to stay
            // equal.
            p.depth = depth;
            p.position.y = depth;
        }
}

void CTrackItem::ResetLineItemVertexPoint() {
    // The cell maps hold live items only.
    ForEachFetchingAhead(GetTrackCellsInOrder(0, kLevelCount - 1),
                         [](CTrackItem* item) { item->SetLineDepth(Pt::kUnknownDepth); });
}
