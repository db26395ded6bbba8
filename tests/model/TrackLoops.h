// Builders of closed loops of track for tests and benchmarks: pieces of a shape turned to
// join two sides of a cell, and rectangles of them.
#pragma once

#include "model/CTrackItem.h"

#include <vector>

namespace trackloops {

// The middle points of a cell's sides, in cell units.
inline const Pt kLeft(0, 20), kTop(20, 0), kRight(40, 20), kBottom(20, 40);

// A cell of level 0 holding one line of the shape and kind joining the sides a and b;
// null when no turn of the shape does.
inline CTrackItem* Piece(SInt16 column, SInt16 row, eTrackType type, Pt const& a, Pt const& b,
                         LineItem::eLineItemType kind) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    CTrackItem* item = CTrackItem::CreateCTrackItem(cell, 0);
    std::vector<Pt> list;
    InitPtList(type, list);
    item->GetCTrack()->AppnedPtList(list, kind);
    auto same = [](Pt const& p, Pt const& q) { return p.x == q.x && p.y == q.y; };
    for (int turn = 0; turn < 4; ++turn) {
        const std::vector<Pt>& points = item->GetLineItem(0, LineItem::kLineNone)->GetPtList();
        const Pt& first = points.front();
        const Pt& last = points.back();
        if ((same(first, a) && same(last, b)) || (same(first, b) && same(last, a))) return item;
        item->Rotate();
    }
    return nullptr;
}

// A closed rectangle of track, columns wide and rows high, its corner cell at the top
// left; its cells in travel order, starting left on the top row.
inline std::vector<CTrackItem*> Loop(SInt16 column, SInt16 row, SInt16 columns, SInt16 rows,
                                     LineItem::eLineItemType kind) {
    const SInt16 right = SInt16(column + columns - 1);
    const SInt16 bottom = SInt16(row + rows - 1);
    std::vector<CTrackItem*> cells;
    cells.push_back(Piece(column, row, kTrackQuarterCurve, kBottom, kRight, kind));
    for (SInt16 c = SInt16(column + 1); c < right; ++c)
        cells.push_back(Piece(c, row, kTrackStraight, kLeft, kRight, kind));
    cells.push_back(Piece(right, row, kTrackQuarterCurve, kLeft, kBottom, kind));
    for (SInt16 r = SInt16(row + 1); r < bottom; ++r)
        cells.push_back(Piece(right, r, kTrackStraight, kTop, kBottom, kind));
    cells.push_back(Piece(right, bottom, kTrackQuarterCurve, kTop, kLeft, kind));
    for (SInt16 c = SInt16(right - 1); c > column; --c)
        cells.push_back(Piece(c, bottom, kTrackStraight, kLeft, kRight, kind));
    cells.push_back(Piece(column, bottom, kTrackQuarterCurve, kRight, kTop, kind));
    for (SInt16 r = SInt16(bottom - 1); r > row; --r)
        cells.push_back(Piece(column, r, kTrackStraight, kTop, kBottom, kind));
    return cells;
}

} // namespace trackloops
