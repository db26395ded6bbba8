// CVantorelDocument: the layout file: its probes and the reading of its chunks.
#include "model/CVantorelDocument.h"

#include "platform/RecordFields.h"
#include "util/CFileUtil.h"
#include "util/StCFile.h"

#include <cstring>
#include <new>

namespace {

constexpr char kPathSeparator = '/';
constexpr std::size_t kSignatureSize = 4;

// Reads the first bytes of a file into a zeroed buffer of that size; true when all came.
template <std::size_t N> bool ReadFirstBytes(char const* path, unsigned char (&buffer)[N]) {
    return CVantorelDocument::readFile(path, reinterpret_cast<char*>(buffer),
                                       static_cast<SInt32>(N));
}

} // namespace

bool CVantorelDocument::readFile(char const* path, char* buffer, SInt32 n) {
    if (buffer == nullptr || n < 0) return false;
    std::memset(buffer, 0, static_cast<std::size_t>(n));
    StCFile file(path, "rb");
    return file.ReadExactly(buffer, static_cast<std::size_t>(n));
}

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

bool CVantorelDocument::ReadCommonHeader(char const* path, CommonHeader& header) {
    unsigned char bytes[CommonHeader::kSize];
    const bool complete = ReadFirstBytes(path, bytes);
    ByteReader reader(bytes, sizeof bytes);
    ReadRecord(reader, header);
    return complete;
}

bool CVantorelDocument::ReadCVantorelDocumentInfoHeader(char const* path,
                                                        CVantorelDocumentInfoHeader& header) {
    unsigned char bytes[CVantorelDocumentInfoHeader::kSize];
    const bool complete = ReadFirstBytes(path, bytes);
    ByteReader reader(bytes, sizeof bytes);
    ReadRecord(reader, header);
    return complete;
}

bool CVantorelDocument::LoadFile(char const* path, ProgressProc progress) {
    StCFile file(path, "rb");
    const SInt64 fileSize = file.Size();
    if (fileSize < 0) return false;
    unsigned char bytes[CVantorelDocumentInfoHeader::kSize];
    if (!file.ReadExactly(bytes, sizeof bytes)) return false;
    CVantorelDocumentInfoHeader header;
    ByteReader reader(bytes, sizeof bytes);
    ReadRecord(reader, header);
    if (header.signature != kSignature || !header.HasValidGrid()) return false;

    std::string name;
    CFileUtil::GetFileName(path, name, kPathSeparator);
    Clear(true);
    mColumns = header.columns;
    mRows = header.rows;
    const auto total = static_cast<SInt32>(header.totalLength);
    const bool complete = LoadChunks(file, fileSize, total, name.c_str(), progress);
    if (progress != nullptr) progress(total, total, name.c_str());
    mPath = path;
    mName = name;
    mPartiallyLoaded = !complete;
    return true;
}

bool CVantorelDocument::LoadChunks(StCFile& file, SInt64 fileSize, SInt32 total, char const* name,
                                   ProgressProc progress) {
    SInt64 position = CVantorelDocumentInfoHeader::kSize;
    bool complete = true;
    while (position < fileSize) {
        const SInt64 remaining = fileSize - position;
        unsigned char frameBytes[CommonHeader::kSize];
        if (remaining < SInt64(sizeof frameBytes) ||
            !file.ReadExactly(frameBytes, sizeof frameBytes))
            return false;
        CommonHeader frame;
        ByteReader reader(frameBytes, sizeof frameBytes);
        ReadRecord(reader, frame);
        // A length that cannot hold its own frame or runs past the end is a damaged chunk.
        if (frame.length < CommonHeader::kSize || frame.length > remaining) return false;

        std::string chunk;
        try {
            chunk.resize(frame.length);
        } catch (const std::bad_alloc&) {
            return false;
        }
        std::memcpy(chunk.data(), frameBytes, sizeof frameBytes);
        if (!file.ReadExactly(chunk.data() + sizeof frameBytes, chunk.size() - sizeof frameBytes))
            return false;
        position += frame.length;
        if (progress != nullptr) progress(static_cast<SInt32>(position), total, name);
        if (!UnArchiveChunk(frame.tag, chunk)) complete = false;
    }
    return complete;
}

bool CVantorelDocument::UnArchiveChunk(FourCharCode tag, const std::string& chunk) {
    ByteReader reader(chunk);
    reader.Skip(CommonHeader::kSize);
    switch (tag) {
    case kChunkTag[kChunkEnvironment]: {
        EnvironmentInfo environment;
        if (!ReadRecord(reader, environment)) return false;
        mEnvironment = environment;
        return true;
    }
    case kChunkTag[kChunkTerrainTexture]: {
        TerrainTextureInfo textures;
        if (!ReadRecord(reader, textures)) return false;
        SetTerrainTexture(textures);
        return true;
    }
    default:
        // Chunks of other kinds are skipped.
        return true;
    }
}
