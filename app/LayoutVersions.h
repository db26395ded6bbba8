// Versions of layout files: the format version that saved layouts carry, and the versions
// up to which opening a layout converts it (in memory) to the current form.
#pragma once

#include "platform/MacTypes.h"

namespace layoutversion {

// What every saved layout is stamped with: the lowest version that needs no conversion.
// Untitled layouts and files without a stamp count as this version too.
constexpr UInt16 kCurrent = 0x0130;
// What our first release stamped on its layouts (its own release number): they need no
// conversion either.
constexpr UInt16 kFirstRelease = 0x0010;
// Older layout files ('Vn01') of earlier versions hold no track that can be read.
constexpr UInt16 kOlderTrackReadable = 0x0030;

// The first version of each form; a layout of an earlier version is converted.
constexpr UInt16 kCurrentFileForm = 0x0020;      // A: the file form
constexpr UInt16 kLandscapeInImage = 0x0062;     // B: landscape placed in the layer's image
constexpr UInt16 kLandscapeHeightScale = 0x0097; // C: landscape heights per grid size
constexpr UInt16 kFittedPictures = 0x0102;       // D: cell pictures fit a cell
constexpr UInt16 kTypedBridgeStands = kCurrent;  // E: bridge stands typed by the track

} // namespace layoutversion
