// A fixture for tests of vehicles: the train controller, vehicle items known by name, rows
// of straight track, and a tear-down that checks that no vehicle is left.
#pragma once

#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "tests/model/TrackFixture.h"

#include <vector>

class TrainFixture : public TrackFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Straight cells of the kind from column first to last on a row of level 0.
    static void Row(SInt16 first, SInt16 last, SInt16 row,
                    LineItem::eLineItemType kind = LineItem::kLineRail);
    // A closed rectangle of track, columns wide and rows high, its corner cell at the top
    // left; its cells in travel order, starting left on the top row.
    static std::vector<CTrackItem*> Loop(SInt16 column, SInt16 row, SInt16 columns,
                                         SInt16 rows,
                                         LineItem::eLineItemType kind = LineItem::kLineRail);
    // A vehicle of the type with a known item, on the cell's first line.
    static CTrainItem* Vehicle(CTrackItem* item, CTrainItem::eTrainType type);
    // A train of a locomotive and cars on the cell, cars placed behind it and coupled.
    static std::vector<CTrainItem*> Train(CTrackItem* item, int cars);
    static CTrackItem* At(SInt16 column, SInt16 row) {
        TrackCell cell;
        cell.column = column;
        cell.row = row;
        return CTrackItem::FindTrackCell(0, cell);
    }

    // The names of the known vehicle items.
    static constexpr const char* kLocoName = "Loco.vn3";
    static constexpr const char* kCarName = "Car.vn3";
    static constexpr const char* kAutoName = "Auto.vn3";
};
