// What the 3D view says when a recording cannot start, stops because its file took no more
// frames (a full disk) or its compressor failed, or was lost or cannot be read back before
// its save, and what becomes of its frames.
#pragma once

#include "platform/MacTypes.h"

#include <string>

namespace movie_messages {

// Strings of the list 1000; %d is the error number.
constexpr SInt32 kNoRoomToStart = 160;
constexpr SInt32 kTemporaryFolderUnwritable = 161;
constexpr SInt32 kTemporaryFileNotMade = 162;
constexpr SInt32 kStoppedDiskFull = 163;
constexpr SInt32 kStoppedTooLarge = 164;
constexpr SInt32 kStoppedNotWritten = 165;
constexpr SInt32 kFramesOffered = 166;
constexpr SInt32 kNoFrameKept = 167;
constexpr SInt32 kRecordingLost = 144;
constexpr SInt32 kNoSuchCompressor = 168;
constexpr SInt32 kCompressorNotStarted = 169;
constexpr SInt32 kStoppedNotCompressed = 170;
// With the file's name (%s).
constexpr SInt32 kMovieWouldNotPlay = 171;
constexpr SInt32 kRecordingUnreadable = 172;

// Why a recording could not start: its temporary file could not be made (err).
std::string NotStartedText(OSErr err);
// Why a recording stopped (err), and whether the frames recorded before are offered.
std::string StoppedText(OSErr err, bool framesKept);
// Why a recording could not start: its compressor could not begin the sequence (err).
std::string CompressorNotStartedText(OSErr err);
// Why a recording stopped: a frame could not be compressed (err); as StoppedText.
std::string CompressorStoppedText(OSErr err, bool framesKept);
// That the recording was removed from the temporary folder before it could be saved.
std::string LostText();
// That the recording can no longer be read back, so no movie can be saved from it.
std::string UnreadableText();
// Why the movie could not be saved under the name (err): also that the movie made from the
// recording would not play.
std::string SaveFailureText(const std::string& name, OSErr err);

} // namespace movie_messages
