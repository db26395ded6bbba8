// CTrack: the lines of one cell.
#include "model/CTrack.h"

#include "model/CTrackItem.h"

#include <algorithm>

CTrack::~CTrack() {
    ClearLineItemList();
}

CTrackItem* CTrack::GetCTrackItem() const {
    return CTrackItem::FindTrackCell(trackItem);
}

TrackCell CTrack::GetTrackCell() const {
    const CTrackItem* owner = GetCTrackItem();
    return owner != nullptr ? owner->GetTrackCell() : TrackCell{};
}

bool CTrack::HasTrackType(LineItem::eLineItemType kind) const {
    bool (LineItem::*test)() const = nullptr;
    switch (kind) {
    case LineItem::kLineRail: test = &LineItem::IsRailType; break;
    case LineItem::kLineBallastRoad: test = &LineItem::IsBallastRoadType; break;
    case LineItem::kLineRoad:
    case LineItem::kLineRoadOther: test = &LineItem::IsRoadType; break;
    case LineItem::kLineMonorailStraddle: test = &LineItem::IsMonorailStraddleType; break;
    case LineItem::kLineMonorailSuspended: test = &LineItem::IsMonorailSuspendedType; break;
    default: return false;
    }
    return std::any_of(lines.begin(), lines.end(),
                       [test](const LineItem* line) { return (line->*test)(); });
}

bool CTrack::GetPoint(SInt32& x, SInt32& y, SInt32 pointIndex, SInt32 lineIndex) const {
    if (lineIndex < 0 || lineIndex >= GetLineCount()) return false;
    const std::vector<Pt>& list = lines[lineIndex]->GetPtList();
    if (pointIndex < 0 || pointIndex >= static_cast<SInt32>(list.size())) return false;
    x = list[pointIndex].x;
    y = list[pointIndex].y;
    return true;
}

void CTrack::SetPtList(std::vector<Pt>& list, LineItem::eLineItemType kind) {
    ClearLineItemList();
    AppnedPtList(list, kind);
}

void CTrack::AppnedPtList(std::vector<Pt>& list, LineItem::eLineItemType kind) {
    auto* line = new LineItem(list, trackItem);
    line->SetLineItemType(kind);
    lines.push_back(line);
}

void CTrack::ClearLineItemList() {
    for (LineItem* line : lines)
        if (LineItem::FindLineItem(line) != nullptr) delete line;
    lines.clear();
}

void CTrack::CutoffJointLine() {
    for (LineItem* line : lines)
        if (LineItem::FindLineItem(line) != nullptr) line->CutoffJointLine();
}

void CTrack::translate(Pt::eTranslate how, SInt32 n) {
    for (LineItem* line : lines) {
        line->translate(how, n);
        line->CutoffJointLine();
    }
}

void CTrack::Copy(CTrack& other) {
    if (&other == this) return;
    Clear();
    Append(other);
}

void CTrack::Take(CTrack& other) {
    if (&other == this) return;
    Clear();
    for (LineItem* line : other.lines) {
        if (LineItem::FindLineItem(line) == nullptr) continue;
        if (findEqualPtList(line->GetPtList())) {
            delete line;
            continue;
        }
        line->SetCTrackItem(trackItem);
        lines.push_back(line);
    }
    other.lines.clear();
}

void CTrack::Append(CTrack& other) {
    if (&other == this) return;
    for (LineItem* line : other.lines)
        if (!findEqualPtList(line->GetPtList())) AppnedPtList(line->GetPtList(), line->GetLineItemType());
}

void CTrack::drawGL(vertex const& origin) {
    for (LineItem* line : lines) line->drawGL(origin);
}

bool CTrack::findEqualPtList(std::vector<Pt> const& list) const {
    auto contains = [&list](const Pt& p) {
        return std::any_of(list.begin(), list.end(),
                           [&p](const Pt& q) { return q.x == p.x && q.y == p.y; });
    };
    return std::any_of(lines.begin(), lines.end(), [&](const LineItem* line) {
        const std::vector<Pt>& own = line->GetPtList();
        return own.size() == list.size() && std::all_of(own.begin(), own.end(), contains);
    });
}
