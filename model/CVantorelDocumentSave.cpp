// CVantorelDocument: writing the layout file: the header with the offsets of the chunks
// that follow it, saved by rename so that a failure leaves the old file as it was.
#include "model/CVantorelDocument.h"

#include "platform/Errors.h"
#include "platform/RecordFields.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/ForkIO.h"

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

// Writes all the bytes at the mark; false on any failure.
bool WriteAll(SInt16 refNum, std::string_view bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<SInt32>::max())) return false;
    SInt32 count = static_cast<SInt32>(bytes.size());
    return FSWrite(refNum, &count, bytes.data()) == noErr &&
           count == static_cast<SInt32>(bytes.size());
}

} // namespace

void CVantorelDocument::ArchiveChunk(eChunk kind, std::string& chunk) const {
    chunk.clear();
    switch (kind) {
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
    if (path == nullptr) return false;
    FSSpec spec;
    const OSErr specErr = FSPathMakeFSSpec(path, &spec);
    if (specErr != noErr && specErr != fnfErr) return false;
    CSafeSave save(spec);
    SInt16 refNum = 0;
    if (save.Begin(&refNum) != noErr) return false;

    CVantorelDocumentInfoHeader header;
    header.signature = kSignature;
    header.totalLength = CVantorelDocumentInfoHeader::kSize;
    header.columns = mColumns;
    header.rows = mRows;
    header.version = CVantorelDocumentInfoHeader::kVersion;
    // Room for the header, which is written last, when the offsets are known.
    if (!WriteAll(refNum, std::string(CVantorelDocumentInfoHeader::kSize, '\0'))) return false;

    // One chunk in memory at a time.
    for (int kind = 0; kind < kChunkCount; ++kind) {
        std::string chunk;
        ArchiveChunk(static_cast<eChunk>(kind), chunk);
        if (chunk.empty()) continue;
        if (chunk.size() > std::numeric_limits<UInt32>::max() - header.totalLength) return false;
        header.chunkOffset[kind] = header.totalLength;
        header.totalLength += static_cast<UInt32>(chunk.size());
        if (!WriteAll(refNum, chunk)) return false;
    }

    std::string headerBytes;
    ByteWriter writer(headerBytes);
    WriteRecord(writer, header);
    writer.Flush();
    if (SetFPos(refNum, fsFromStart, 0) != noErr || !WriteAll(refNum, headerBytes)) return false;
    return save.Commit() == noErr;
}
