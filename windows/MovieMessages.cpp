// The recording's messages from the string list.
#include "windows/MovieMessages.h"

#include "platform/Errors.h"
#include "util/ui/FileMessages.h"

namespace movie_messages {

namespace {

SInt32 NotStartedString(OSErr err) {
    switch (err) {
    case dskFulErr:
    case fsDataTooBigErr: return kNoRoomToStart;
    case permErr:
    case wrPermErr:
    case fLckdErr:
    case wPrErr:
    case vLckdErr:
    case fnfErr:
    case dirNFErr:
    case errFSNotAFolder:
    case notAFileErr: return kTemporaryFolderUnwritable;
    default: return kTemporaryFileNotMade;
    }
}

SInt32 StoppedString(OSErr err) {
    switch (err) {
    case dskFulErr: return kStoppedDiskFull;
    case fsDataTooBigErr: return kStoppedTooLarge;
    default: return kStoppedNotWritten;
    }
}

} // namespace

std::string NotStartedText(OSErr err) {
    return file_messages::Format(NotStartedString(err), {}, err);
}

std::string StoppedText(OSErr err, bool framesKept) {
    return file_messages::Format(StoppedString(err), {}, err) + " " +
           file_messages::Format(framesKept ? kFramesOffered : kNoFrameKept, {});
}

std::string LostText() {
    return file_messages::Format(kRecordingLost, {});
}

} // namespace movie_messages
