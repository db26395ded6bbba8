// CFileHistory: the list and its 'FilH' archive.
#include "util/CFileHistory.h"

#include "platform/Errors.h"
#include "platform/RecordFields.h"
#include "util/FSpUtil.h"

#include <algorithm>

namespace {

// The archive's header; total and count are patched in once the records are written.
struct ArchiveHeader {
    static constexpr std::size_t kSize = CFileHistory::kArchiveHeaderSize;
    static constexpr std::size_t kTotalOffset = 4;
    static constexpr std::size_t kCountOffset = 8;
    static constexpr std::size_t kReservedSize = 16;
    FourCharCode tag = 0;
    SInt32 total = 0;
    SInt32 count = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(total);
        io(count);
        io.Reserved(kReservedSize);
    }
};
static_assert(RecordSize<ArchiveHeader>() == ArchiveHeader::kSize);

// The file a record names, when it is an absolute path to something that exists.
bool ResolveRecord(const std::string& record, FSSpec& file) {
    if (record.empty() || record.front() != '/' || record.find('\0') != std::string::npos)
        return false;
    return FSPathMakeFSSpec(record, &file) == noErr;
}

} // namespace

bool CFileHistory::GetHistory(SInt32 index, FSSpec& file) const {
    if (index < 0 || index >= GetHistoryCount()) return false;
    file = mHistory[static_cast<std::size_t>(index)];
    return true;
}

void CFileHistory::AddFile(const FSSpec& file) {
    Append(file);
}

void CFileHistory::Append(const FSSpec& file) {
    RemoveFile(file);
    mHistory.push_back(file);
    const auto maximum = static_cast<UInt32>(mHistoryMax);
    if (mHistory.size() > maximum)
        mHistory.erase(mHistory.begin(), mHistory.end() - static_cast<std::ptrdiff_t>(maximum));
}

void CFileHistory::RemoveFile(const FSSpec& file) {
    const auto found = std::find_if(mHistory.begin(), mHistory.end(), [&](const FSSpec& entry) {
        return isEqualFSSpec(&entry, &file);
    });
    if (found != mHistory.end()) mHistory.erase(found);
}

OSErr CFileHistory::UnArchive(const std::string& archive) {
    mHistory.clear();
    if (archive.empty()) return noErr;
    ByteReader reader(archive);
    ArchiveHeader header;
    if (!ReadRecord(reader, header)) return eofErr;
    const SInt32 total = header.total;
    const SInt32 count = header.count;
    if (header.tag != kArchiveTag || count < 0 || total < static_cast<SInt32>(kArchiveHeaderSize))
        return paramErr;
    // Records must lie inside both the archive and the length its header gives.
    ByteReader records(archive.data(), std::min(archive.size(), static_cast<std::size_t>(total)));
    records.Seek(kArchiveHeaderSize);
    for (SInt32 i = 0; i < count; ++i) {
        SInt32 length = 0;
        if (!records.ReadS32(length)) return eofErr;
        if (length < 0) return paramErr;
        std::string record;
        if (!records.ReadBytes(record, static_cast<std::size_t>(length))) return eofErr;
        FSSpec file;
        // Taken as AddFile takes a file, so that the list holds each file once (the later
        // entry) and no more than its maximum (the newest).
        if (ResolveRecord(record, file)) Append(file);
    }
    return static_cast<std::size_t>(total) > archive.size() ? eofErr : noErr;
}

void CFileHistory::Archive(std::string& archive) const {
    archive.clear();
    ByteWriter writer(archive);
    WriteRecord(writer, ArchiveHeader{kArchiveTag, 0, 0});
    SInt32 count = 0;
    for (const FSSpec& file : mHistory) {
        std::string path;
        if (FSMakePath(file, path) != noErr) continue;
        writer.WriteS32(static_cast<SInt32>(path.size()));
        writer.WriteBytes(path);
        ++count;
    }
    writer.PatchU32(ArchiveHeader::kTotalOffset, static_cast<UInt32>(writer.Size()));
    writer.PatchU32(ArchiveHeader::kCountOffset, static_cast<UInt32>(count));
}
