// The 'glMF' record: an imported model's file embedded in an item's archive, and its
// restoring into a folder of the process's temporary folder named by the record's bytes.
#include "items3d/import/GLModelData.h"

#include "items3d/import/GLModelFileRecord.h"
#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "util/CFileUtil.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

namespace {

constexpr char kSeparator = '/';
constexpr std::size_t kMaxDataSize =
    static_cast<std::size_t>(std::numeric_limits<SInt32>::max()) - GLModelFileRecord::kSize;

bool IsModelFileType(SInt32 type) {
    return type == GLModelData::FileType_kmz || type == GLModelData::FileType_collada_zip ||
           type == GLModelData::FileType_collada;
}

// A plain file name: nothing that names a folder or leaves one.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string Hex(std::uint64_t value) {
    char text[2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool FileHolds(const std::string& path, std::string_view data) {
    std::string bytes;
    return CFileUtil::IsFileExist(path.c_str(), kSeparator) &&
           CFileUtil::Read(path.c_str(), bytes, -1, 0) == static_cast<SInt32>(data.size()) &&
           bytes == data;
}

// Writes data as name into a folder named by the record's bytes, so that only equal
// records share a file (and so a model); a different file under the same hash takes the
// next free folder. Empty when the file cannot be written.
std::string WriteEmbeddedFile(const std::string& record, const std::string& name,
                              std::string_view data) {
    const std::string base = Hex(std::hash<std::string>{}(record));
    for (int attempt = 0;; ++attempt) {
        const std::string folder =
            GLModelData::getTempDirPath((attempt == 0 ? base : base + "-" + std::to_string(attempt)).c_str());
        if (folder.empty())
            return {};
        const std::string path = folder + kSeparator + name;
        if (FileHolds(path, data))
            return path;
        if (CFileUtil::IsFileExist(path.c_str(), kSeparator))
            continue;
        std::string bytes(data);
        errno = 0;
        const SInt32 written = CFileUtil::Write(path.c_str(), bytes.data(), static_cast<SInt32>(bytes.size()));
        if (written != static_cast<SInt32>(data.size()) || !CFileUtil::IsFileExist(path.c_str(), kSeparator)) {
            GLModelData::NoteLoadFailure(GLModelData::LoadFailure::kUnpack,
                                         FailureFromErrno(errno));
            return {};
        }
        return path;
    }
}

// The model file's bytes for its record: an error when it cannot be read whole or is too
// large for a record, and an empty file reads as nothing.
OSErr ReadModelFile(const char* path, std::string& data) {
    if (path == nullptr)
        return paramErr;
    return CDataFork::ReadWhole(path, kMaxDataSize, data);
}

} // namespace

int GLModelData::Archive(SInt32 type, const char* path, std::string& out) {
    std::string data, name;
    if (ReadModelFile(path, data) != noErr)
        return 0;
    CFileUtil::GetFileName(path, name, kSeparator);
    return Archive(type, name, data, out);
}

int GLModelData::ImportGLModel(SInt32 type, const char* path, GLModel*& model, std::string& record) {
    ClearLoadFailure();
    std::string data, name, made;
    if (const OSErr err = ReadModelFile(path, data); err != noErr) {
        NoteLoadFailure(LoadFailure::kModelFile, err);
        return 0;
    }
    CFileUtil::GetFileName(path, name, kSeparator);
    if (Archive(type, name, data, made) != 1) {
        NoteLoadFailure(LoadFailure::kModel);
        return 0;
    }
    GLModel* loaded = getGLModel(path);
    if (loaded == nullptr)
        return 0;
    model = loaded;
    record = std::move(made);
    return 1;
}

int GLModelData::Archive(SInt32 type, const std::string& name, const std::string& data,
                         std::string& out) {
    if (name.empty() || data.empty() || data.size() > kMaxDataSize)
        return 0;
    GLModelFileRecord header;
    header.totalLength = static_cast<SInt32>(GLModelFileRecord::kSize + data.size());
    header.fileType = type;
    std::memcpy(header.name, name.data(), std::min(name.size(), GLModelFileRecord::kNameSize - 1));
    header.dataSize = static_cast<SInt32>(data.size());
    out.clear();
    ByteWriter writer(out);
    WriteRecord(writer, header);
    writer.WriteBytes(data);
    return 1;
}

int GLModelData::UnArchive(const std::string& record, SInt32& type, std::string& name,
                           GLModel*& model, std::string& path) {
    if (record.size() <= GLModelFileRecord::kSize)
        return 0;
    ByteReader reader(record);
    GLModelFileRecord header;
    if (!ReadRecord(reader, header))
        return 0;
    const std::string fileName(header.name, strnlen(header.name, GLModelFileRecord::kNameSize));
    const std::uint64_t offset = static_cast<std::uint32_t>(header.dataOffset);
    const std::uint64_t size = static_cast<std::uint32_t>(header.dataSize);
    if (!IsPlainFileName(fileName) || header.dataOffset < static_cast<SInt32>(GLModelFileRecord::kSize) ||
        header.dataSize < 0 || offset + size > record.size() || !IsModelFileType(header.fileType))
        return 0;
    const std::string written =
        WriteEmbeddedFile(record, fileName, std::string_view(record).substr(offset, size));
    if (written.empty())
        return 0;
    GLModel* loaded = getGLModel(written.c_str());
    if (loaded == nullptr)
        return 0;
    type = header.fileType;
    name = fileName;
    model = loaded;
    path = written;
    return 1;
}
