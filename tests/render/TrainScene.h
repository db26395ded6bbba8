// Vehicles for the renderer tests: the train controller, one vehicle item whose scene is a
// plain box, straight rails and vehicles standing on them.
#pragma once

#include "model/CTrackItem.h"
#include "model/CTrainItem.h"

namespace trainscene {

// The box item's measures in cells: long along the track, narrow and low.
constexpr double kLength = 1.0;
constexpr double kHeight = 0.5;
constexpr double kWidth = 0.4;

// Makes the train controller and registers the box item under its name.
void Start();
// Deletes every vehicle, the controller, the items and the cells.
void Stop();
// The box item the vehicles carry.
C3DItemObject* Item();
// A cell of the level with a straight rail along x.
CTrackItem* Rail(SInt16 column, SInt16 row, SInt32 level = 0);
// A vehicle of the type on the cell's rail, carrying the box item.
CTrainItem* Vehicle(CTrackItem* cell, CTrainItem::eTrainType type = CTrainItem::kLocomotive);

} // namespace trainscene
