// CTrackItemArchive: a rectangle of track cells of one level as a 'TrkV' block and back:
// the clipboard's content, undo's memory, a drag's data and a custom track piece, with the
// picture of a selection as the piece's preview. Placing a block replaces, keeps or
// appends to the destination's track, and a destination larger than the block repeats it
// like tiles. Also the pixel rectangle of a range of cells.
#pragma once

#include "model/TrackCell.h"
#include "platform/MacTypes.h"

#include <string>

class CTrackItem;

class CTrackItemArchive {
public:
    // The largest block, in cells a side.
    static constexpr SInt32 kMaxBlockSide = TrackCell::kMaxCell;

    // The block of the non-empty cells of the area (first to last, each way); replaces
    // the string.
    static void ArchiveTrackArea(SInt32 level, TrackCell first, TrackCell last, std::string& block);
    // The block of one cell (without a record when it is empty); empty for null.
    static void ArchiveTrackArea(CTrackItem* item, std::string& block);
    // The block of the cells (left, top) to (right, bottom) of the selected level; its
    // length.
    static SInt32 ArchiveTrackData(Rect const& cells, std::string& block);
    // The block of the selection; empty without one, and with nonEmptyOnly when every
    // selected cell is empty or missing. Its length.
    static SInt32 ArchiveSelectedTrackData(std::string& block, bool nonEmptyOnly);
    // The PICT picture of the selection, each cell's outline and picture; empty without a
    // selection, or when the picture would pass the 16-bit frame of a picture.
    static void ArchiveSelectedTrackImage(std::string& picture);

    // Places the block over the destination area of the level: keep leaves destination
    // cells with lines alone where the block's cell has none; append adds the block's
    // track to the destination's (where the lines may join) and leaves cells without a
    // block cell as they are. False when the block was refused or damaged (what could be
    // read is placed).
    static bool UnArchiveTrackArea(std::string const& block, SInt32 level, TrackCell first,
                                   TrackCell last, bool keep, bool unused, bool append);
    // Places the block at the cells stored in it, replacing them.
    static bool UnArchiveTrackArea(std::string const& block, SInt32 level);
    // Pastes the block over the cells of the selected level, keeping track the block's
    // pictures would cover.
    static bool UnArchiveTrackData(Rect const& cells, std::string const& block);
    // Pastes the block over the selection, when there is one.
    static bool UnArchiveSelectedTrackData(std::string const& block);

    // The pixel rectangle of the cells between a and b, cut to the layout.
    static void CaclTrackCellRect(TrackCell a, TrackCell b, Rect& rect);
    static void CaclTrackCellRect(Rect const& cells, Rect& rect);
};
