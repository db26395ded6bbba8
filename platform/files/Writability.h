// Why a file cannot be written at a path: the cause as a classic error number, found by
// trying what a save there does, without changing anything.
#pragma once

#include "platform/MacTypes.h"

#include <string>

// The cause that keeps bytes bytes from being saved at path (through its links): dirNFErr
// (its folder is missing or no folder), linkLoopErr, notAFileErr (a folder stands there),
// permErr, wPrErr (a read-only disk), dskFulErr, fsDataTooBigErr (over the file size
// limit), or the error of the write; noErr when nothing keeps them out.
OSErr WhyNotWritable(const std::string& path, UInt64 bytes);
