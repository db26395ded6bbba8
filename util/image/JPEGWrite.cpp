// Writing offscreen images as JPEG files (saved by rename with their Finder information) or
// JPEG bytes in a handle.
#include "util/image/JPEGFile.h"

#include "platform/Errors.h"
#include "platform/files/ForkIO.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/FSpUtil.h"

#include <memory>

namespace {

// Compresses an offscreen image to JPEG and delivers the bytes through a flush procedure. Compress
// hands the compressor a 32 KB buffer, and the procedure passed in decides where the data goes:
// DataUnloadProc writes it to an open file, AppendToHandle adds it to a handle. SaveJPEG runs this
// as the writer given to SaveDocumentFile, GWorld2JepgH on a new handle that the caller then owns.
constexpr SInt32 kPieceBytes = 32768;

OSErr DataUnloadProc(Ptr data, SInt32 bytesAdded, void* refCon) {
    const SInt16 refNum = *static_cast<SInt16*>(refCon);
    // Null data asks for a move of the file position instead of a write.
    if (data == nullptr) return SetFPos(refNum, fsFromMark, bytesAdded);
    return FSWrite(refNum, &bytesAdded, data);
}

OSErr AppendToHandle(Ptr data, SInt32 bytesAdded, void* refCon) {
    return PtrAndHand(data, *static_cast<Handle*>(refCon), bytesAdded);
}

OSErr Compress(GWorldPtr image, CodecQ quality, const ICMFlushProcRecord& flush) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    auto buffer = std::make_unique<char[]>(kPieceBytes);
    ImageDescription desc;
    return FCompressImage(GetGWorldPixMap(image), &bounds, quality, kJPEGCodecType, buffer.get(),
                          kPieceBytes, &flush, &desc);
}

} // namespace

OSErr SaveJPEG(GWorldPtr image, const FSSpec& file, OSType creator, OSType fileType,
               CodecQ quality) {
    if (image == nullptr) return paramErr;
    const DataWriter compress = [image, quality](SInt16 refNum) {
        // refNum is the lambda's own parameter, so its address holds only while Compress runs.
        return Compress(image, quality, ICMFlushProcRecord{DataUnloadProc, &refNum});
    };
    return SaveDocumentFile(file, compress, fileType, creator, nullptr);
}

Handle GWorld2JepgH(GWorldPtr image) {
    if (image == nullptr) return nullptr;
    // Starts empty because AppendToHandle adds at the end.
    Handle bytes = NewHandle(0);
    if (bytes == nullptr) return nullptr;
    if (Compress(image, codecNormalQuality, ICMFlushProcRecord{AppendToHandle, &bytes}) != noErr) {
        DisposeHandle(bytes);
        return nullptr;
    }
    return bytes;
}
