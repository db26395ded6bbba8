// Recording pictures: OpenCPicture starts a version 2 picture with its header opcodes,
// copies into the port append bits opcodes, ClosePicture ends it and fills the handle.
#include "platform/quickdraw/PictRecorder.h"

#include "platform/Endian.h"
#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PictBitsWriter.h"
#include "platform/quickdraw/PictFormat.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PortDrawing.h"
#include "platform/quickdraw/QDError.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"

#include <cstring>
#include <string>

namespace {

using namespace pict;

// The open recording: a non-null port means one is under way. The opcodes gather in bytes, while
// picture, already in the caller's hands, stays empty until ClosePicture fills it.
struct Recording {
    const OpaqueGrafPtr* port = nullptr;
    PicHandle picture = nullptr;
    RawBytes bytes;
};

// One instance serves every port, so a second recording cannot start until the first is closed.
Recording& Current() {
    static Recording recording;
    return recording;
}

// Appends 54 bytes: header 10, version 4, header opcode 2 + 24, highlight opcode 2, clip opcode 2
// + 10. picSize stays 0 here; ClosePicture stores it once the length is known.
void WriteOpening(RawBytes& out, const OpenCPicParams& params) {
    std::string opening;
    ByteWriter writer(opening);
    Header header;
    header.frame = params.srcRect;
    WriteRecord(writer, header);
    writer.WriteU16(kVersion);
    writer.WriteU16(kVersion2);
    writer.WriteU16(kHeaderOp);
    HeaderOp op;
    op.version = params.version;
    op.reserved1 = params.reserved1;
    op.hRes = params.hRes;
    op.vRes = params.vRes;
    op.srcRect = params.srcRect;
    op.reserved2 = params.reserved2;
    WriteRecord(writer, op);
    writer.WriteU16(kDefHilite);
    writer.WriteU16(kClipRgn);
    // The region's size counts its own word: 2 + 8 bytes of rectangle = 10.
    writer.WriteU16(kRegionRectSize);
    WriteRecord(writer, RectRecord{header.frame});
    writer.Flush();
    out.insert(out.end(), opening.begin(), opening.end());
}

} // namespace

PicHandle OpenCPicture(const OpenCPicParams* newHeader) {
    Recording& recording = Current();
    const OpaqueGrafPtr* port = CurrentGrafPort();
    // A recording already open is refused and left untouched.
    if (newHeader == nullptr || port == nullptr || recording.port != nullptr) {
        SetQDError(paramErr);
        return nullptr;
    }
    PicHandle picture = NewHandle(0);
    if (picture == nullptr) {
        SetQDError(memFullErr);
        return nullptr;
    }
    recording.port = port;
    recording.picture = picture;
    recording.bytes.clear();
    WriteOpening(recording.bytes, *newHeader);
    SetQDError(noErr);
    return picture;
}

void ClosePicture() {
    Recording& recording = Current();
    if (recording.port == nullptr) return;
    RawBytes& bytes = recording.bytes;
    const std::size_t end = bytes.size();
    // Opcodes in version 2 start on even offsets, so the length must be even here. Growing first
    // lets picSize count the end opcode: with no copies recorded, 54 + 2 = 56.
    bytes.resize(end + sizeof(UInt16));
    endian::Store16(bytes.data() + end, kEndOfPicture);
    // The size field keeps the low 16 bits of larger pictures' sizes.
    endian::Store16(bytes.data(), UInt16(bytes.size()));
    // PtrAndHand appends, which gives exactly the recorded bytes because the handle was created
    // with size 0.
    PtrAndHand(bytes.data(), recording.picture, Size(bytes.size()));
    // A failed append is reported only through QDError; the recording still ends.
    SetQDError(MemError());
    // The buffer is kept for the next recording: large pictures then grow into memory
    // already there rather than move from block to block as they grow.
    recording.port = nullptr;
    recording.picture = nullptr;
    bytes.clear();
}

// An open recording is closed first, or a later ClosePicture would append to a disposed handle.
void KillPicture(PicHandle myPicture) {
    if (myPicture != nullptr && myPicture == Current().picture) ClosePicture();
    DisposeHandle(myPicture);
}

// With no recording open the stored port is null, so a null argument would otherwise match it.
bool IsRecordingIn(const OpaqueGrafPtr* port) {
    return port != nullptr && Current().port == port;
}

void RecordCopyBits(const OpaqueGrafPtr* port, const BitMap& src, const Rect& srcRect,
                    const Rect& dstRect, SInt16 mode) {
    if (!IsRecordingIn(port)) return;
    const PixelGrid grid(src);
    Rect inside;
    // A source rectangle wholly outside the bitmap records nothing.
    if (!grid.IsValid() || !SectRect(&srcRect, &grid.Bounds(), &inside)) return;
    AppendBitsOpcode(Current().bytes, grid, inside, dstRect, mode);
}

// OpenCPicture records for the current port, so image is made current before it is called. The
// caller owns the returned handle.
PicHandle RecordImageCopy(GWorldPtr image, const Rect& srcRect, const Rect& dstRect,
                          const OpenCPicParams& header) {
    SavedGWorld saved(image);
    PicHandle picture = OpenCPicture(&header);
    if (picture == nullptr) return nullptr;
    const BitMap* bits = GetPortBitMapForCopyBits(image);
    CopyBits(bits, bits, &srcRect, &dstRect, srcCopy, nullptr);
    ClosePicture();
    return picture;
}
