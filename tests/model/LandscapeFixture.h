// A fixture for tests of landscape items over the track: builders of 'PImg' height images,
// 'Lnd2' records and items read from them, and a tear-down that deletes every item and
// cell.
#pragma once

#include "model/CLandscapeItem.h"
#include "tests/model/TrackFixture.h"

#include <functional>
#include <string>

// A 'PImg' block of the size whose pixel bytes come from f(x, y, byte of the pixel).
std::string PlaneImage(UInt32 width, UInt32 height, UInt32 bytesPerPixel,
                       const std::function<UInt8(UInt32, UInt32)>& f);
// A 128 x 128 one-byte image of one grey level inside a zero border.
std::string FlatImage(UInt8 grey);
// A 'Lnd2' record: frame as left, top, width, height; the image follows the head.
std::string ItemRecord(SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 flags,
                       double itemHeight, const std::string& image);
// A 'LnI2' chunk of the records, with its count (the records' number unless given).
std::string LandscapeChunk(const std::vector<std::string>& records, SInt32 count = -1);

// The cell item at (column, row) of the level, made when missing, with a straight line
// across, left to right.
CTrackItem* StraightCell(SInt32 level, SInt16 column, SInt16 row);
// The sides flagged, in order.
std::vector<int> SetSides(const CTrackItem::BoolRect& sides);

class LandscapeFixture : public TrackFixture {
protected:
    void TearDown() override;

    // An item read from a record of the frame (pixels: left, top, right, bottom).
    static CLandscapeItem* Item(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom,
                                bool hollow = false, UInt8 grey = 255);
    // A level-0 cell at (column, row) with a straight line across, left to right.
    static CTrackItem* Ground(SInt16 column, SInt16 row);
};
