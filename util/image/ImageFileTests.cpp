// Content tests: a file's format told from its first bytes, in three forms (open fork,
// FSSpec, length-prefixed path).
#include "util/image/ImageFiles.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Recognises image formats from their opening bytes. The path form makes an FSSpec, the FSSpec
// form opens the data fork, and the RefNum form reads a lead through ReadForkRange and compares
// its signature; TIFF has only the last form. A fork that cannot be opened or measured gives the
// same answer as a foreign format. The RefNum tests move the fork's position and do not restore
// it.
constexpr SInt32 kLeadBytes = 256;
constexpr SInt32 kPCXLeadBytes = 32;
constexpr SInt32 kPictFileHeader = 512;
// A version 2 picture starts with size (2 bytes), frame (8), version opcode (2) and version (2),
// which puts the header opcode at byte 14.
constexpr SInt32 kPictHeaderOpcodeAt = 14;
constexpr UInt16 kPictVersion2HeaderOpcode = 0x0C00;
constexpr UInt8 kPCXManufacturer = 10;
constexpr UInt16 kTIFFMagic = 42;
constexpr OSType kPictFileType = FOUR_CHAR_CODE("PICT");

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

bool WithOpenFile(const FSSpec& file, const std::function<bool(SInt16)>& test) {
    SInt16 refNum = 0;
    if (FSpOpenDF(file, fsCurPerm, &refNum) != noErr) return false;
    const bool answer = test(refNum);
    FSClose(refNum);
    return answer;
}

bool WithPath(const unsigned char* path, const std::function<bool(const FSSpec&)>& test) {
    if (path == nullptr) return false;
    FSSpec spec;
    FSPathMakeFSSpec(PascalToString(path), &spec);
    return test(spec);
}

} // namespace

bool ReadForkRange(SInt16 refNum, SInt32 start, SInt32 count, bool mustRead, std::string& lead) {
    SInt32 length = 0;
    if (GetEOF(refNum, &length) != noErr || SetFPos(refNum, fsFromStart, start) != noErr)
        return false;
    // A fork of 600 bytes read from 512 for 256 gives n = 88; a start past the end gives 0 rather
    // than a negative count.
    SInt32 n = std::min(count, std::max<SInt32>(0, length - start));
    lead.assign(std::size_t(n), '\0');
    const OSErr err = n > 0 ? FSRead(refNum, &n, lead.data()) : OSErr(noErr);
    lead.resize(std::size_t(n));
    // Without mustRead a failed read still answers true with whatever arrived, so callers must
    // check the size of lead before indexing it.
    return !mustRead || err == noErr;
}

bool isBMPFileRefNum(SInt16 refNum) {
    std::string lead;
    return ReadForkRange(refNum, 0, kLeadBytes, false, lead) && lead.size() >= 2 && lead[0] == 'B' &&
           lead[1] == 'M';
}

SInt16 isTIFFFileRefNum(SInt16 refNum) {
    std::string lead;
    if (!ReadForkRange(refNum, 0, kLeadBytes, true, lead) || lead.size() < 4) return 0;
    // The magic 42 is read in the byte order the two letters name: 2A 00 after II, 00 2A after MM.
    if (lead.compare(0, 2, "II") == 0 && readShort(Bytes(lead) + 2, 1) == kTIFFMagic) return 1;
    if (lead.compare(0, 2, "MM") == 0 && readShort(Bytes(lead) + 2, 0) == kTIFFMagic) return 2;
    return 0;
}

bool isJPEGFileRefNum(SInt16 refNum) {
    std::string lead;
    // The casts matter where char is signed: 0xFF would otherwise be -1 and never match.
    return ReadForkRange(refNum, 0, kLeadBytes, false, lead) && lead.size() >= 3 &&
           UInt8(lead[0]) == 0xFF && UInt8(lead[1]) == 0xD8 && UInt8(lead[2]) == 0xFF;
}

bool isPICTFileRefNum(SInt16 refNum) {
    std::string lead;
    return ReadForkRange(refNum, kPictFileHeader, kLeadBytes, true, lead) &&
           lead.size() >= kPictHeaderOpcodeAt + 2 &&
           readShort(Bytes(lead) + kPictHeaderOpcodeAt, 0) == kPictVersion2HeaderOpcode;
}

bool isGIFFileRefNum(SInt16 refNum) {
    std::string lead;
    // A lead shorter than three bytes compares unequal, so no size test is needed.
    return ReadForkRange(refNum, 0, kLeadBytes, true, lead) && lead.compare(0, 3, "GIF") == 0;
}

bool isPCXFileRefNum(SInt16 refNum) {
    std::string lead;
    return ReadForkRange(refNum, 0, kPCXLeadBytes, false, lead) && !lead.empty() &&
           UInt8(lead[0]) == kPCXManufacturer;
}

bool isBMPFileFSSpec(const FSSpec& file) {
    return WithOpenFile(file, isBMPFileRefNum);
}

bool isJPEGFileFSSpec(const FSSpec& file) {
    return WithOpenFile(file, isJPEGFileRefNum);
}

bool isPICTFileFSSpec(const FSSpec& file) {
    FInfo info;
    // The Finder type alone can settle it; with another type, or when the information cannot be
    // had, the bytes decide.
    if (FSpGetFInfo(file, &info) == noErr && info.fdType == kPictFileType) return true;
    return WithOpenFile(file, isPICTFileRefNum);
}

bool isGIFFileFSSpec(const FSSpec& file) {
    return WithOpenFile(file, isGIFFileRefNum);
}

bool isPCXFileFSSpec(const FSSpec& file) {
    return WithOpenFile(file, isPCXFileRefNum);
}

bool isBMPFilePath(const unsigned char* path) {
    return WithPath(path, isBMPFileFSSpec);
}

bool isJPEGFilePath(const unsigned char* path) {
    return WithPath(path, isJPEGFileFSSpec);
}

bool isPICTFilePath(const unsigned char* path) {
    return WithPath(path, isPICTFileFSSpec);
}

bool isGIFFilePath(const unsigned char* path) {
    return WithPath(path, isGIFFileFSSpec);
}

bool isPCXFilePath(const unsigned char* path) {
    return WithPath(path, isPCXFileFSSpec);
}
