// Reading JPEG files: the header measured, an image made, and the compressed bytes fed
// to the decompressor from the file in 32 KB pieces.
#include "util/image/JPEGFile.h"

#include "platform/Errors.h"
#include "platform/files/ForkIO.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr SInt32 kPieceBytes = 32768;

// What the loading procedure needs: the file and the piece buffer.
struct LoadingRecord {
    SInt16 refNum;
    SInt32 stillToRead;
    Ptr bufferStart;
    Ptr bufferEnd;
};

// Makes bytesNeeded bytes available at *dataP: when they are not all in the buffer, the
// unread tail moves to the buffer's start and the file fills the rest.
OSErr DataLoadingProc(Ptr* dataP, SInt32 bytesNeeded, void* refCon) {
    auto* load = static_cast<LoadingRecord*>(refCon);
    if (dataP == nullptr || *dataP == nullptr)
        return SetFPos(load->refNum, fsFromMark, bytesNeeded);
    if (*dataP + bytesNeeded <= load->bufferEnd) return noErr;
    const SInt32 tail = SInt32(std::max<std::ptrdiff_t>(0, load->bufferEnd - *dataP));
    if (tail > 0) std::memmove(load->bufferStart, *dataP, std::size_t(tail));
    SInt32 count = std::min(kPieceBytes - tail, load->stillToRead);
    const OSErr err =
        count > 0 ? FSRead(load->refNum, &count, load->bufferStart + tail) : OSErr(noErr);
    load->stillToRead -= count;
    *dataP = load->bufferStart;
    return err;
}

OSErr Decompress(SInt16 refNum, const ImageDescription& desc, GWorldPtr image) {
    OSErr err = SetFPos(refNum, fsFromStart, 0);
    if (err != noErr) return err;
    auto buffer = std::make_unique<char[]>(kPieceBytes);
    SInt32 first = std::min(desc.dataSize, kPieceBytes);
    if ((err = FSRead(refNum, &first, buffer.get())) != noErr) return err;
    LoadingRecord load{refNum, std::max<SInt32>(0, desc.dataSize - kPieceBytes), buffer.get(),
                       buffer.get() + kPieceBytes};
    const ICMDataProcRecord proc{DataLoadingProc, &load};
    SavedGWorld saved(image);
    Rect bounds;
    GetPortBounds(image, &bounds);
    return FDecompressImage(buffer.get(), &desc, GetGWorldPixMap(image), &bounds, codecHighQuality,
                            kPieceBytes, &proc);
}

} // namespace

OSErr ReadJPEG(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (out == nullptr || *out != nullptr) return paramErr;
    if (depth != 16 && depth != 32) return cDepthErr;
    SInt16 refNum = 0;
    OSErr err = FSpOpenDF(file, fsRdPerm, &refNum);
    if (err != noErr) return err;
    ImageDescription desc;
    Rect rect;
    GWorldPtr image = nullptr;
    err = ReadJPEGHeader(refNum, &desc, &rect);
    // Every row is decoded (a cut stream ends in grey), so the image need not be erased.
    if (err == noErr && (image = NewReaderImage(rect.right, rect.bottom, depth)) == nullptr)
        err = memFullErr;
    if (err == noErr) err = Decompress(refNum, desc, image);
    FSClose(refNum);
    if (err != noErr) {
        DisposeOP(image);
        return err;
    }
    *out = image;
    return noErr;
}

OSErr getImageRect_JPEG(const FSSpec& file, Rect* rect) {
    if (rect == nullptr) return noErr;
    SInt16 refNum = 0;
    OSErr err = FSpOpenDF(file, fsRdPerm, &refNum);
    if (err != noErr) return err;
    ImageDescription desc;
    Rect measured;
    err = ReadJPEGHeader(refNum, &desc, &measured);
    FSClose(refNum);
    if (err == noErr) *rect = measured;
    return err;
}
