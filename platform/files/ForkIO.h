// Reading and writing open forks by file reference number, as the File Manager did:
// opening a data fork, reads and writes at the mark, positioning, end of file, closing.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

// Positioning modes of SetFPos.
enum : SInt16 {
    fsAtMark = 0,
    fsFromStart = 1,
    fsFromLEOF = 2,
    fsFromMark = 3,
};

// Opens the data fork of an existing regular file (notAFileErr for a folder or device).
OSErr FSpOpenDF(const FSSpec& spec, SInt8 permission, SInt16* refNum);

// Reads *count bytes at the mark and advances it; fewer bytes at the end of the fork give
// eofErr with *count set to those read.
OSErr FSRead(SInt16 refNum, SInt32* count, void* buffer);
// Writes *count bytes at the mark, growing the fork; *count tells how many were written.
// wrPermErr on a fork opened for reading.
OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffer);

// Moves the mark; before the start is posErr (mark unchanged), past the end is eofErr with
// the mark at the end.
OSErr SetFPos(SInt16 refNum, SInt16 posMode, SInt32 posOffset);
OSErr GetFPos(SInt16 refNum, SInt32* position);
// The fork's length; fsDataTooBigErr when it does not fit 32 bits.
OSErr GetEOF(SInt16 refNum, SInt32* logicalEOF);
// Sets the fork's length, pulling the mark back when it lay beyond.
OSErr SetEOF(SInt16 refNum, SInt32 logicalEOF);
// Ends the access; an error says that what was written may not be kept.
OSErr FSClose(SInt16 refNum);

// Opens the resource fork of an existing file (kept in its sidecar); a file without one
// opens as an empty fork. What is written is stored when the fork is closed.
OSErr FSpOpenRF(const FSSpec& spec, SInt8 permission, SInt16* refNum);
