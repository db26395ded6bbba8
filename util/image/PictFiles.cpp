// Reading and writing PICT files.
#include "util/image/PictFiles.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "util/FSpUtil.h"
#include "util/Misc.h"
#include "util/image/ImageErrors.h"
#include "util/image/PictureRecording.h"

#include <string>

namespace {

constexpr OSType kPictType = FOUR_CHAR_CODE("PICT");
constexpr OSType kUnknownCreator = FOUR_CHAR_CODE("????");
constexpr UInt32 kScreenDpi = 72;
constexpr SInt16 kRecordCommentsVerb = 4;
constexpr SInt32 kToTheEnd = -1;

// The FSSpec of a length-prefixed path; false when it names nothing usable.
bool SpecOfPath(const unsigned char* path, FSSpec& spec) {
    if (path == nullptr) return false;
    const OSErr err = FSPathMakeFSSpec(PascalToString(path), &spec);
    return err == noErr || err == fnfErr;
}

// A PICT file: the zero header, then the picture's bytes as they stand in the handle.
std::string FileBytes(PicHandle picture) {
    std::string bytes(std::size_t(kPictFileHeaderSize), '\0');
    bytes.append(*picture, std::size_t(GetHandleSize(picture)));
    return bytes;
}

} // namespace

PicHandle LoadPictFSSpec(FSSpec file) {
    Handle picture = nullptr;
    SInt32 length = 0;
    if (Misc::readHandleFSSpec(file, &picture, &length, kPictFileHeaderSize, kToTheEnd) != noErr ||
        picture == nullptr)
        return nullptr;
    if (length > 0) return picture;
    DisposeHandle(picture);
    return nullptr;
}

PicHandle LoadPict(unsigned char* path) {
    FSSpec spec;
    return SpecOfPath(path, spec) ? LoadPictFSSpec(spec) : nullptr;
}

OSErr SavePictFSSpec(PicHandle picture, FSSpec file, OSType creator) {
    if (picture == nullptr || *picture == nullptr) return nilHandleErr;
    return SaveFileKeepingType(file, FileBytes(picture), kPictType, creator);
}

OSErr SavePict(PicHandle picture, unsigned char* path) {
    FSSpec spec;
    if (!SpecOfPath(path, spec)) return bdNamErr;
    return SavePictFSSpec(picture, spec, kUnknownCreator);
}

OSErr GWorld2PictFileBytes(GWorldPtr image, std::string& bytes) {
    PicHandle picture = GWorld2PictH(image, nullptr, nullptr, kScreenDpi);
    if (picture == nullptr) return kImageMemoryErr;
    bytes = FileBytes(picture);
    KillPicture(picture);
    return noErr;
}

OSErr GWorld2PictFile(GWorldPtr image, FSSpec file) {
    std::string bytes;
    if (OSErr err = GWorld2PictFileBytes(image, bytes); err != noErr) return err;
    return SaveFileKeepingType(file, bytes, kPictType, kUnknownCreator);
}

Rect getPictSourceRect(PicHandle picture) {
    PictInfo info;
    if (GetPictInfo(picture, &info, kRecordCommentsVerb, 0, 0, 0) != noErr) return Rect{};
    return info.sourceRect;
}
