// The recording's messages from the string list.
#include "windows/MovieMessages.h"

#include "platform/Errors.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "util/ui/FileMessages.h"

namespace movie_messages {

namespace {

// Sorts the error by what the user can act on: lack of room, a place that cannot be written to
// (permissions, locks, or a missing or wrong folder), or anything else.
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

// Unlike at the start, a full disk and a file grown too large get separate strings here.
SInt32 StoppedString(OSErr err) {
    switch (err) {
    case dskFulErr: return kStoppedDiskFull;
    case fsDataTooBigErr: return kStoppedTooLarge;
    default: return kStoppedNotWritten;
    }
}

// What becomes of the frames recorded before a recording stopped.
std::string FramesText(bool framesKept) {
    // Neither string is given a name or an error number, so the argument stays empty.
    return file_messages::Format(framesKept ? kFramesOffered : kNoFrameKept, {});
}

} // namespace

std::string NotStartedText(OSErr err) {
    return file_messages::Format(NotStartedString(err), {}, err);
}

std::string StoppedText(OSErr err, bool framesKept) {
    // Two strings are joined by a space, the cause first and then the fate of the frames:
    // dskFulErr with framesKept true gives kStoppedDiskFull followed by kFramesOffered.
    return file_messages::Format(StoppedString(err), {}, err) + " " + FramesText(framesKept);
}

std::string CompressorNotStartedText(OSErr err) {
    // Only noCodecErr has its own string; other errors share the general one, with their number
    // passed along.
    return file_messages::Format(err == noCodecErr ? kNoSuchCompressor : kCompressorNotStarted, {}, err);
}

std::string CompressorStoppedText(OSErr err, bool framesKept) {
    return file_messages::Format(kStoppedNotCompressed, {}, err) + " " + FramesText(framesKept);
}

std::string LostText() {
    return file_messages::Format(kRecordingLost, {});
}

std::string UnreadableText() {
    return file_messages::Format(kRecordingUnreadable, {});
}

std::string SaveFailureText(const std::string& name, OSErr err) {
    // Must be tested before the shared save messages, which take every other error.
    if (err == invalidMovie) return file_messages::Format(kMovieWouldNotPlay, name);
    return file_messages::SaveFailureText(name, err);
}

} // namespace movie_messages
