// Result codes of the image compression and importer services.
#pragma once

#include "platform/MacTypes.h"

enum : OSErr {
    couldNotResolveDataRef = -2000, // a movie's own data cannot be read
    cantFindHandler = -2003, // no importer reads the file
    invalidMovie = -2010,    // the file's bytes are no playable sound or movie
    codecErr = -8960,        // the compressed data or the codec failed
    noCodecErr = -8961,      // no codec of that type is installed
};
