// What the sample and the demo layout are built from: cell pictures drawn from a cell's
// own lines, rows of straight track, dome-shaped landscape items and controls.
#pragma once

#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainItem.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace samplecells {

struct Colour {
    unsigned char red, green, blue;
};

constexpr Colour kRailColour{0x40, 0x40, 0x40};
// A cell picture's side in pixels (one pixel a cell unit).
constexpr SInt32 kPicture = 40;

// A cell picture: the pixels on(x, y) picks in the colour, on a transparent ground.
std::string CellPicture(Colour colour, const std::function<bool(SInt32 x, SInt32 y)>& on);

// A 40 x 40 cell picture of the cell's lines in the colour on a transparent ground.
std::string LinesPicture(CTrackItem* item, Colour colour);
// Gives the cell the picture of its lines.
void PictureOfLines(CTrackItem* item, Colour colour);
// A row of straight track on a level from one column to another, raised by depth when it
// is above 0, each cell with its picture.
void LayRow(SInt32 level, SInt16 row, SInt16 first, SInt16 last, Colour colour, SInt32 depth);
// A landscape item over the cells [c0, c1] x [r0, r1] in the shape of a dome, 0 at its rim
// and the height in the middle, raised or hollow.
void Landscape(SInt16 c0, SInt16 r0, SInt16 c1, SInt16 r1, double height, bool hollow);
// The new control of the type on the cell of the level.
CTrackControlItem* AddControl(SInt32 level, SInt16 column, SInt16 row, CTrackControlItem::eControlType type);

// The editor's pictures of a house (a roof square) and of a tree (a crown disc).
std::string HousePicture();
std::string TreePicture();
// A structure on a new ground cell: a built-in one (name nullptr) or an item of the library,
// with a picture the editor shows (a cell with no picture, line or control counts as empty
// and is not stored).
void Stand(SInt16 column, SInt16 row, CTrackStructureItem::eStructureType type, const char* name,
           const std::string& picture);
// A locomotive and its cars on the cell, coupled behind it; false when a car does not fit.
bool Train(CTrackItem* cell, CTrainItem::eTrainType type, const char* locomotive,
           std::initializer_list<const char*> cars);

} // namespace samplecells
