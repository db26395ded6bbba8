// The classic error numbers that Vantorel reports, and the mapping of errno onto them.
#pragma once

#include "platform/MacTypes.h"

enum : OSErr {
    noErr = 0,
    dirFulErr = -33,
    dskFulErr = -34,
    nsvErr = -35,
    ioErr = -36,
    bdNamErr = -37,
    fnOpnErr = -38,
    eofErr = -39,
    posErr = -40,
    tmfoErr = -42,
    fnfErr = -43,
    wPrErr = -44,
    fLckdErr = -45,
    vLckdErr = -46,
    fBsyErr = -47,
    dupFNErr = -48,
    opWrErr = -49,
    paramErr = -50,
    rfNumErr = -51,
    permErr = -54,
    wrPermErr = -61,
    memFullErr = -108,
    nilHandleErr = -109,
    memWZErr = -111,
    dirNFErr = -120,
    userCanceledErr = -128,
    pixmapTooDeepErr = -148, // a 1-bit image was needed
    cDepthErr = -157,        // an image depth that is not supported
    resNotFound = -192,
    resFNotFound = -193,
    addResFailed = -194,
    rmvResFailed = -196,
    resAttrErr = -198,
    mapReadErr = -199,
    badFileFormat = -208, // a file damaged or not of the format it was read as
    notAFileErr = -1302,
    fsDataTooBigErr = -1310, // a file or fork too big for 32-bit positions or its format
    errFSNotAFolder = -1407,
    // The program's own number: a chain of symbolic links that leads round in a loop.
    linkLoopErr = -1397,
};

// Maps a POSIX errno value onto the closest classic error number (ioErr when none fits).
OSErr OSErrFromErrno(int error);
// The same for a call known to have failed: ioErr also when errno was left at 0.
OSErr FailureFromErrno(int error);
