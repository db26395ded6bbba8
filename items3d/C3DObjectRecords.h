// The node header of the 3D object archive: the current 528-byte header and the part of
// the older header that is read.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

namespace objectarchive {

constexpr FourCharCode kCode = FOUR_CHAR_CODE("3DOj");
constexpr UInt32 kVersion0100 = 0x00010000;
// The stored number differs from 0100 only in its last digit; compare with the constants rather
// than with the digits in their names.
constexpr UInt32 kVersion0200 = 0x00010001;
// Sizes the offsets array, so changing it changes the record length and trips the static_assert.
constexpr int kSections = 6;
constexpr int kOldSections = 5;

} // namespace objectarchive

struct C3DObjectHeader_0200 {
    static constexpr std::size_t kSize = 528;

    UInt32 code = 0;
    UInt32 totalLength = 0;
    UInt32 version = 0;
    double translation[3] = {};
    double rotationAxis[3] = {};
    // One rather than zero, so a header whose scale is never set does not collapse the node to a
    // point.
    double scale[3] = {1.0, 1.0, 1.0};
    double rotationAngle = 0.0;
    double diffuse[4] = {};
    UInt32 infoFlg = 0;
    UInt32 blendColor = 0;
    UInt32 offsets[objectarchive::kSections] = {};

    // The order of these calls is the byte layout of the record; moving one changes the format.
    template <class IO> constexpr void Fields(IO& io) {
        io(code);
        io(totalLength);
        io(version);
        // Brings the doubles from byte 12 to byte 16.
        io.Reserved(4);
        io(translation);
        io(rotationAxis);
        io(scale);
        io(rotationAngle);
        io(diffuse);
        io(infoFlg);
        io(blendColor);
        io.Reserved(248);
        io(offsets);
        io.Reserved(120);
    }
};
// 16 bytes up to the doubles, 112 of doubles, 8 of flags and colour, 248 reserved, 24 of offsets
// and 120 reserved make 528.
static_assert(RecordSize<C3DObjectHeader_0200>() == C3DObjectHeader_0200::kSize);

// The older header's leading fields (its remaining bytes are not read).
struct C3DObjectHeader_0100 {
    static constexpr std::size_t kSize = 120;

    UInt32 code = 0;
    UInt32 totalLength = 0;
    UInt32 version = 0;
    double translation[3] = {};
    double rotationAxis[3] = {};
    double rotationAngle = 0.0;
    double diffuse[4] = {};
    UInt32 offsets[objectarchive::kOldSections] = {};

    template <class IO> constexpr void Fields(IO& io) {
        io(code);
        io(totalLength);
        io(version);
        // No padding here: the doubles start at byte 12, and there is no scale.
        io(translation);
        io(rotationAxis);
        io(rotationAngle);
        io(diffuse);
        io(offsets);
    }
};
// 12 + 88 + 20 = 120.
static_assert(RecordSize<C3DObjectHeader_0100>() == C3DObjectHeader_0100::kSize);
