// CVantorelDocument: the layout file: its probes and the reading of its chunks.
#include "model/CVantorelDocument.h"

#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "platform/Errors.h"
#include "platform/RecordFields.h"
#include "platform/files/CDataFork.h"
#include "util/CFileUtil.h"
#include "util/StCFile.h"

#include <cstdint>
#include <cstring>

namespace {

// Loading runs in two stages. ReadLayoutFile takes the whole file into memory and checks its
// header without touching the document, so a rejected file changes only mLastError. LoadBytes then
// clears the document, takes the grid size from the header, and LoadChunks walks the chunks and
// hands each to UnArchiveChunk, which passes it to the class or member it belongs to. Damage found
// in this second stage keeps what was read and sets mPartiallyLoaded. The probes read just the
// first bytes of a file and leave the document alone.
constexpr char kPathSeparator = '/';
constexpr std::size_t kSignatureSize = 4;
// Chunk offsets and lengths are 32-bit; reads are counted in 32 bits too.
constexpr SInt64 kMaxFileSize = INT32_MAX;

// Reads the first bytes of a file into a zeroed buffer of that size; true when all came.
template <std::size_t N> bool ReadFirstBytes(char const* path, unsigned char (&buffer)[N]) {
    return CVantorelDocument::readFile(path, reinterpret_cast<char*>(buffer),
                                       static_cast<SInt32>(N));
}

} // namespace

// The buffer is zeroed before the file is opened, so a failed open leaves zeros and not the
// caller's old bytes.
bool CVantorelDocument::readFile(char const* path, char* buffer, SInt32 n) {
    if (buffer == nullptr || n < 0) return false;
    std::memset(buffer, 0, static_cast<std::size_t>(n));
    StCFile file(path, "rb");
    return file.ReadExactly(buffer, static_cast<std::size_t>(n));
}

// True does not promise that LoadFile will take the file: the older signature passes here, while
// ReadLayoutFile accepts kSignature alone.
bool CVantorelDocument::IsVantorelDocument(char const* path) {
    StCFile file(path, "rb");
    if (!file.IsOpen()) return false;
    unsigned char signature[kSignatureSize] = {};
    file.ReadExactly(signature, sizeof signature); // a shorter file leaves zeros
    ByteReader reader(signature, sizeof signature);
    FourCharCode tag = 0;
    reader.ReadFourCC(tag);
    return tag == kSignature || tag == kOlderSignature;
}

// The header is decoded even after a short read, with zeros for the bytes that did not come, so
// the caller must look at the result before using it.
bool CVantorelDocument::ReadCommonHeader(char const* path, CommonHeader& header) {
    unsigned char bytes[CommonHeader::kSize];
    const bool complete = ReadFirstBytes(path, bytes);
    ByteReader reader(bytes, sizeof bytes);
    ReadRecord(reader, header);
    return complete;
}

// Checks neither signature nor grid size; ReadLayoutFile does that for a real load.
bool CVantorelDocument::ReadCVantorelDocumentInfoHeader(char const* path,
                                                        CVantorelDocumentInfoHeader& header) {
    unsigned char bytes[CVantorelDocumentInfoHeader::kSize];
    const bool complete = ReadFirstBytes(path, bytes);
    ByteReader reader(bytes, sizeof bytes);
    ReadRecord(reader, header);
    return complete;
}

OSErr CVantorelDocument::ReadLayoutFile(char const* path, std::string& bytes) {
    if (path == nullptr) return paramErr;
    if (OSErr err = CDataFork::ReadWhole(path, kMaxFileSize, bytes); err != noErr) return err;
    ByteReader reader(bytes);
    CVantorelDocumentInfoHeader header;
    if (!ReadRecord(reader, header) || header.signature != kSignature) return badFileFormat;
    // Checked here because LoadBytes adopts the header's columns and rows as they are.
    if (!header.HasValidGrid()) return paramErr;
    return noErr;
}

bool CVantorelDocument::LoadFile(char const* path, ProgressProc progress) {
    std::string bytes;
    if (const OSErr err = ReadLayoutFile(path, bytes); err != noErr) return Fail(err);
    LoadBytes(bytes, path, progress);
    return true;
}

// Expects bytes that ReadLayoutFile has accepted: the header is read again with its result
// ignored.
void CVantorelDocument::LoadBytes(const std::string& bytes, char const* path, ProgressProc progress) {
    ByteReader reader(bytes);
    CVantorelDocumentInfoHeader header;
    ReadRecord(reader, header);
    std::string name;
    CFileUtil::GetFileName(path, name, kPathSeparator);
    Clear(true);
    // The grid size must be set before LoadChunks, since UnArchiveChunk passes it on to the track
    // items.
    mColumns = header.columns;
    mRows = header.rows;
    // Used for progress reports alone; the reading stops where the bytes end, whatever this length
    // says.
    const auto total = static_cast<SInt32>(header.totalLength);
    const bool complete = LoadChunks(reader, total, name.c_str(), progress);
    CTrackControlItem::ReCalcControlIndexNumber();
    // Ground track under the landscape read becomes tunnels at once, with or without a
    // renderer.
    CTrackItem::RecalcTrackTunnelInfo();
    if (progress != nullptr) progress(total, total, name.c_str());
    mPath = path;
    mName = name;
    // LoadFile still returns true for a partial load, so callers learn of it from this flag or
    // from mLastError.
    mPartiallyLoaded = !complete;
    mLastError = complete ? OSErr(noErr) : OSErr(badFileFormat);
}

bool CVantorelDocument::Fail(OSErr err) {
    mLastError = err;
    return false;
}

// Expects the reader just past the document header. A broken frame ends the walk, because the next
// chunk is found only through this one's length; a chunk that merely fails to unarchive is noted
// and the walk goes on.
bool CVantorelDocument::LoadChunks(ByteReader& reader, SInt32 total, char const* name,
                                   ProgressProc progress) {
    bool complete = true;
    while (!reader.AtEnd()) {
        // Kept before the frame is read, because the chunk handed on begins with its own frame.
        const unsigned char* start = reader.Current();
        CommonHeader frame;
        if (!ReadRecord(reader, frame)) return false;
        // A length that cannot hold its own frame or runs past the end is a damaged chunk.
        if (frame.length < CommonHeader::kSize || !reader.Skip(frame.length - CommonHeader::kSize))
            return false;
        // The reader has already skipped the chunk, so the position reported counts it before it
        // is unarchived.
        if (progress != nullptr) progress(static_cast<SInt32>(reader.Position()), total, name);
        const std::string_view chunk(reinterpret_cast<const char*>(start), frame.length);
        if (!UnArchiveChunk(frame.tag, chunk)) complete = false;
    }
    return complete;
}

bool CVantorelDocument::UnArchiveChunk(FourCharCode tag, std::string_view chunk) {
    ByteReader reader(chunk);
    reader.Skip(CommonHeader::kSize);
    switch (tag) {
    case kChunkTag[kChunkTrack]:
        return CTrackItem::UnArchiveAll(chunk.data(), static_cast<SInt32>(chunk.size()), mColumns,
                                        mRows);
    case kChunkTag[kChunkLandscape]:
    case kOlderLandscapeTag:
        return CLandscapeItem::UnArchiveAll(chunk.data(), static_cast<SInt32>(chunk.size()), 0, 0);
    case kChunkTag[kChunkTrains]:
        return CTrainControler::UnArchiveAll(chunk.data(), static_cast<SInt32>(chunk.size()),
                                             nullptr);
    case kChunkTag[kChunkEnvironment]: {
        // Read into a local first, so that a record cut short leaves mEnvironment unchanged.
        EnvironmentInfo environment;
        if (!ReadRecord(reader, environment)) return false;
        mEnvironment = environment;
        return true;
    }
    case kChunkTag[kChunkTerrainTexture]: {
        TerrainTextureInfo textures;
        if (!ReadRecord(reader, textures)) return false;
        // Goes through the setter, which puts the default in place of a texture whose file is not
        // found.
        SetTerrainTexture(textures);
        return true;
    }
    // True, so that an unknown kind does not mark the load as partial.
    default:
        // Chunks of other kinds are skipped.
        return true;
    }
}
