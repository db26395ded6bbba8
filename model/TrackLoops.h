// Builders of closed loops of track (for the sample layouts, tests and benchmarks): pieces
// of a shape turned to join two sides of a cell, and rectangles of them.
#pragma once

#include "model/CTrackItem.h"

#include <vector>

namespace trackloops {

// The middle points of a cell's sides, in cell units.
inline const Pt kLeft(0, 20), kTop(20, 0), kRight(40, 20), kBottom(20, 40);

// Turns the cell until its first line joins the sides a and b; false when no turn does.
inline bool Turn(CTrackItem* item, Pt const& a, Pt const& b) {
    auto same = [](Pt const& p, Pt const& q) { return p.x == q.x && p.y == q.y; };
    for (int turn = 0; turn < 4; ++turn) {
        const std::vector<Pt>& points = item->GetLineItem(0, LineItem::kLineNone)->GetPtList();
        const Pt& first = points.front();
        const Pt& last = points.back();
        if ((same(first, a) && same(last, b)) || (same(first, b) && same(last, a))) return true;
        item->Rotate();
    }
    return false;
}

// A cell of the level holding one line of the shape and kind joining the sides a and b;
// null when no turn of the shape does.
inline CTrackItem* Piece(SInt16 column, SInt16 row, eTrackType type, Pt const& a, Pt const& b,
                         LineItem::eLineItemType kind, SInt32 level = 0) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    CTrackItem* item = CTrackItem::CreateCTrackItem(cell, level);
    std::vector<Pt> list;
    InitPtList(type, list);
    item->GetCTrack()->AppnedPtList(list, kind);
    return Turn(item, a, b) ? item : nullptr;
}

// A closed rectangle of track on the level, columns wide and rows high, its corner cell at the top
// left; its cells in travel order, starting left on the top row.
inline std::vector<CTrackItem*> Loop(SInt16 column, SInt16 row, SInt16 columns, SInt16 rows,
                                     LineItem::eLineItemType kind, SInt32 level = 0) {
    const SInt16 right = SInt16(column + columns - 1);
    const SInt16 bottom = SInt16(row + rows - 1);
    auto piece = [&](SInt16 c, SInt16 r, eTrackType type, Pt const& a, Pt const& b) {
        return Piece(c, r, type, a, b, kind, level);
    };
    std::vector<CTrackItem*> cells;
    cells.push_back(piece(column, row, kTrackQuarterCurve, kBottom, kRight));
    for (SInt16 c = SInt16(column + 1); c < right; ++c)
        cells.push_back(piece(c, row, kTrackStraight, kLeft, kRight));
    cells.push_back(piece(right, row, kTrackQuarterCurve, kLeft, kBottom));
    for (SInt16 r = SInt16(row + 1); r < bottom; ++r)
        cells.push_back(piece(right, r, kTrackStraight, kTop, kBottom));
    cells.push_back(piece(right, bottom, kTrackQuarterCurve, kTop, kLeft));
    for (SInt16 c = SInt16(right - 1); c > column; --c)
        cells.push_back(piece(c, bottom, kTrackStraight, kLeft, kRight));
    cells.push_back(piece(column, bottom, kTrackQuarterCurve, kRight, kTop));
    for (SInt16 r = SInt16(bottom - 1); r > row; --r)
        cells.push_back(piece(column, r, kTrackStraight, kTop, kBottom));
    return cells;
}

} // namespace trackloops
