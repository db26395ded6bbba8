// The byte records of vehicles: the 'TrnC' block that holds every vehicle of a layout (its
// head, then one record per vehicle) and the 304-byte head of one 'TrnP' vehicle record,
// which its point list and its item name follow. Big-endian; each described once.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

namespace trainrecords {

constexpr FourCharCode kBlockTag = FOUR_CHAR_CODE("TrnC");
constexpr FourCharCode kVehicleTag = FOUR_CHAR_CODE("TrnP");

struct BlockHead {
    static constexpr std::size_t kSize = 28;
    FourCharCode tag = kBlockTag;
    UInt32 length = kSize;
    UInt32 headLength = kSize;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(headLength);
        io.Reserved(16);
    }
};
static_assert(RecordSize<BlockHead>() == BlockHead::kSize);

struct VehicleHead {
    static constexpr std::size_t kSize = 304;
    FourCharCode tag = kVehicleTag;
    UInt32 length = kSize;
    SInt32 type = 0;
    SInt32 reverse = 0;
    SInt32 endNeighbour = 0;   // 1-based position among the written vehicles, 0 none
    SInt32 beginNeighbour = 0; // likewise
    SInt16 column = 0;
    SInt16 row = 0;
    SInt16 pointV = 0; // the vehicle's point in layout pixels
    SInt16 pointH = 0;
    UInt32 pointListOffset = kSize;
    SInt32 level = 0;
    UInt8 pointOrder = 0; // the point list is stored reversed
    UInt8 direction = 0;
    UInt8 wasForward = 0;
    UInt8 wasBackward = 0;
    UInt32 nameOffset = kSize;
    float speedRatio = 1.0f;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(type);
        io(reverse);
        io(endNeighbour);
        io(beginNeighbour);
        io(column);
        io(row);
        io(pointV);
        io(pointH);
        io(pointListOffset);
        io(level);
        io(pointOrder);
        io(direction);
        io(wasForward);
        io(wasBackward);
        io(nameOffset);
        io(speedRatio);
        io.Reserved(252);
    }
};
static_assert(RecordSize<VehicleHead>() == VehicleHead::kSize);

} // namespace trainrecords
