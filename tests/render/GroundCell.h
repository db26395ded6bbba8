// A track cell with a straight rail whose tunnel state, mouth sides and diagonal flag a
// ground test sets.
#pragma once

#include "model/CTrackItem.h"
#include "model/TrackCell.h"

inline TrackCell CellAt(SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    return cell;
}

class GroundCell : public CTrackItem {
public:
    GroundCell(SInt16 column, SInt16 row, SInt32 level)
        : CTrackItem(CellAt(column, row), level) {
        AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
    }
    bool IsTunnelTrack() const override { return tunnel; }
    bool IsTunnelHallTrack(BoolRect& out) const override {
        out = BoolRect{};
        return hall;
    }
    bool IsTunnelThresholdTrack(BoolRect& out) const override {
        out = sides;
        return mouth;
    }
    bool HasDiagonalTrack() const override { return diagonal; }

    bool tunnel = false;
    bool hall = false;
    bool mouth = false;
    bool diagonal = false;
    BoolRect sides;
};
