// Result codes of the image operations besides the toolbox's own.
#pragma once

#include "platform/MacTypes.h"

enum : OSErr {
    kNoImageErr = -1,             // a quarter turn without its images
    kImageDepthTooLowErr = -9002, // fewer than 16 bits per pixel for a pixel walk
    kImageMemoryErr = -9004,      // an offscreen image or work buffer cannot be made
    kPictFileReadErr = -9005,     // a picture file cannot be read
    kPictFileWriteErr = -9006,    // a result picture file cannot be written
    kNoPictureErr = -9008,        // no picture can be recorded
    kNoColorTableErr = -9009,     // no colour table of that id
    kQuarterAngleErr = -9010,     // an angle other than 0, 90, 180 and 270
    kPictFileLoadErr = -30100,    // a PICT file does not load as a picture
};
