// CVantorelDocument: writing the layout file: the header with the offsets of the chunks
// that follow it, saved by rename so that a failure leaves the old file as it was.
#include "model/CVantorelDocument.h"

#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "platform/Errors.h"
#include "platform/RecordFields.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/ForkIO.h"
#include "util/FSpUtil.h"

#include <limits>
#include <string_view>

namespace {

// One record as a whole chunk: its frame, then the record.
template <class Record>
void FrameChunk(CVantorelDocument::eChunk kind, const Record& record, std::string& chunk) {
    ByteWriter writer(chunk);
    CVantorelDocument::CommonHeader frame;
    frame.tag = CVantorelDocument::kChunkTag[kind];
    frame.length = static_cast<UInt32>(CVantorelDocument::CommonHeader::kSize + Record::kSize);
    WriteRecord(writer, frame);
    WriteRecord(writer, record);
}

// Writes all the bytes at the mark.
OSErr WriteAll(SInt16 refNum, std::string_view bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<SInt32>::max())) return fsDataTooBigErr;
    SInt32 count = static_cast<SInt32>(bytes.size());
    if (OSErr err = FSWrite(refNum, &count, bytes.data()); err != noErr) return err;
    return count == static_cast<SInt32>(bytes.size()) ? OSErr(noErr) : OSErr(ioErr);
}

} // namespace

void CVantorelDocument::ArchiveChunk(eChunk kind, std::string& chunk) const {
    chunk.clear();
    switch (kind) {
    case kChunkTrack:
        CTrackItem::ArchiveAll(chunk);
        break;
    case kChunkLandscape:
        // Written only with items.
        CLandscapeItem::ArchiveAll(chunk);
        break;
    case kChunkTrains:
        CTrainControler::ArchiveAll(chunk);
        break;
    case kChunkEnvironment:
        FrameChunk(kind, mEnvironment, chunk);
        break;
    case kChunkTerrainTexture:
        FrameChunk(kind, mTerrainTexture, chunk);
        break;
    default:
        // The other kinds are left out of the file.
        break;
    }
}

bool CVantorelDocument::SaveFile(char const* path) {
    mLastError = WriteFile(path, nullptr);
    return mLastError == noErr;
}

bool CVantorelDocument::SaveFramedFile(char const* path, const FileFraming& framing) {
    mLastError = WriteFile(path, &framing);
    return mLastError == noErr;
}

OSErr CVantorelDocument::WriteFile(char const* path, const FileFraming* framing) const {
    if (path == nullptr) return paramErr;
    FSSpec spec;
    const OSErr specErr = FSPathMakeFSSpec(path, &spec);
    if (specErr != noErr && specErr != fnfErr) return specErr;
    if (framing != nullptr) {
        return SaveDocumentFile(spec, [this](SInt16 refNum) { return WriteData(refNum); }, framing->type,
                                framing->creator, framing->addToSidecar);
    }
    CSafeSave save(spec);
    SInt16 refNum = 0;
    if (OSErr err = save.Begin(&refNum); err != noErr) return err;
    if (OSErr err = WriteData(refNum); err != noErr) return err;
    return save.Commit();
}

OSErr CVantorelDocument::WriteData(SInt16 refNum) const {
    CVantorelDocumentInfoHeader header;
    header.signature = kSignature;
    header.totalLength = CVantorelDocumentInfoHeader::kSize;
    header.columns = mColumns;
    header.rows = mRows;
    header.version = CVantorelDocumentInfoHeader::kVersion;
    // Room for the header, which is written last, when the offsets are known.
    if (OSErr err = WriteAll(refNum, std::string(CVantorelDocumentInfoHeader::kSize, '\0'));
        err != noErr)
        return err;

    // One chunk in memory at a time.
    for (int kind = 0; kind < kChunkCount; ++kind) {
        std::string chunk;
        ArchiveChunk(static_cast<eChunk>(kind), chunk);
        if (chunk.empty()) continue;
        if (chunk.size() > std::numeric_limits<UInt32>::max() - header.totalLength)
            return fsDataTooBigErr;
        header.chunkOffset[kind] = header.totalLength;
        header.totalLength += static_cast<UInt32>(chunk.size());
        if (OSErr err = WriteAll(refNum, chunk); err != noErr) return err;
    }

    std::string headerBytes;
    ByteWriter writer(headerBytes);
    WriteRecord(writer, header);
    writer.Flush();
    if (OSErr err = SetFPos(refNum, fsFromStart, 0); err != noErr) return err;
    return WriteAll(refNum, headerBytes);
}
