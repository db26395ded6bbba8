// AppleDouble versions 1 and 2 (the same layout; version 2 is written).
#include "platform/files/CAppleDouble.h"

#include "platform/Errors.h"
#include "platform/RecordFields.h"

#include <algorithm>

namespace {

constexpr UInt32 kMagic = 0x00051607;
constexpr UInt32 kVersion1 = 0x00010000;
constexpr UInt32 kVersion2 = 0x00020000;

// The container's header: magic, version, a filler, then the number of entries.
struct Header {
    static constexpr std::size_t kSize = 26;
    static constexpr std::size_t kFillerSize = 16;
    UInt32 magic = 0;
    UInt32 version = 0;
    UInt16 count = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(magic);
        io(version);
        io.Reserved(kFillerSize);
        io(count);
    }
};
static_assert(RecordSize<Header>() == Header::kSize);

// Where one entry lies, from the start of the container.
struct Descriptor {
    static constexpr std::size_t kSize = 12;
    UInt32 id = 0;
    UInt32 offset = 0;
    UInt32 length = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(id);
        io(offset);
        io(length);
    }
};
static_assert(RecordSize<Descriptor>() == Descriptor::kSize);

// Where an entry goes when written: Finder information first, the resource fork last.
int WriteRank(UInt32 id) {
    if (id == CAppleDouble::kFinderInfoEntry) return 0;
    return id == CAppleDouble::kResourceForkEntry ? 2 : 1;
}

// The bytes an entry is written with. Finder information written by other systems may be
// followed by extended attributes whose offsets count from the start of the file; they
// would point elsewhere once entries move, so only the Finder information itself is kept.
std::string_view WrittenBytes(UInt32 id, const std::string& bytes) {
    std::string_view view(bytes);
    return id == CAppleDouble::kFinderInfoEntry ? view.substr(0, CAppleDouble::kFinderInfoSize)
                                                : view;
}

} // namespace

OSErr CAppleDouble::Parse(std::string_view bytes) {
    mEntries.clear();
    ByteReader reader(bytes);
    Header header;
    if (!ReadRecord(reader, header)) return eofErr;
    if (header.magic != kMagic || (header.version != kVersion1 && header.version != kVersion2))
        return mapReadErr;
    if (std::size_t(header.count) * Descriptor::kSize > reader.Remaining()) return eofErr;

    std::vector<std::pair<UInt32, std::string>> entries;
    for (UInt16 i = 0; i < header.count; ++i) {
        Descriptor at;
        ReadRecord(reader, at);
        if (at.id == 0 || std::any_of(entries.begin(), entries.end(),
                                      [&at](const auto& entry) { return entry.first == at.id; }))
            return mapReadErr;
        if (at.offset > bytes.size() || at.length > bytes.size() - at.offset) return eofErr;
        entries.emplace_back(at.id, std::string(bytes.substr(at.offset, at.length)));
    }
    mEntries = std::move(entries);
    return noErr;
}

std::string CAppleDouble::Serialize() const {
    std::vector<const std::pair<UInt32, std::string>*> order;
    for (const auto& entry : mEntries)
        order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return WriteRank(a->first) < WriteRank(b->first);
    });

    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, Header{kMagic, kVersion2, UInt16(order.size())});
    UInt32 offset = UInt32(Header::kSize + order.size() * Descriptor::kSize);
    for (const auto* entry : order) {
        const auto length = UInt32(WrittenBytes(entry->first, entry->second).size());
        WriteRecord(writer, Descriptor{entry->first, offset, length});
        offset += length;
    }
    for (const auto* entry : order)
        writer.WriteBytes(WrittenBytes(entry->first, entry->second));
    writer.Flush();
    return bytes;
}

const std::string* CAppleDouble::Find(UInt32 id) const {
    for (const auto& entry : mEntries)
        if (entry.first == id) return &entry.second;
    return nullptr;
}

void CAppleDouble::Set(UInt32 id, std::string bytes) {
    for (auto& entry : mEntries)
        if (entry.first == id) {
            entry.second = std::move(bytes);
            return;
        }
    mEntries.emplace_back(id, std::move(bytes));
}

void CAppleDouble::Remove(UInt32 id) {
    std::erase_if(mEntries, [id](const auto& entry) { return entry.first == id; });
}

bool CAppleDouble::CarriesNothing() const {
    return std::all_of(mEntries.begin(), mEntries.end(), [](const auto& entry) {
        const std::string& bytes = entry.second;
        if (entry.first == kResourceForkEntry) return bytes.empty();
        return entry.first == kFinderInfoEntry &&
               std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == 0; });
    });
}
