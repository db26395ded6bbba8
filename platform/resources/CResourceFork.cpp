// Reading and writing the classic resource fork layout.
#include "platform/resources/CResourceFork.h"

#include "platform/Errors.h"
#include "platform/RecordFields.h"

#include <map>

namespace {

// The first 16 bytes of the fork, copied at the start of the map.
struct ForkHeader {
    static constexpr std::size_t kSize = 16;
    UInt32 dataOffset = 0;
    UInt32 mapOffset = 0;
    UInt32 dataLength = 0;
    UInt32 mapLength = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(dataOffset);
        io(mapOffset);
        io(dataLength);
        io(mapLength);
    }
};
static_assert(RecordSize<ForkHeader>() == ForkHeader::kSize);

// The map's header: a header copy (old Macs often left it zero), the next-map handle and
// file reference (zero in a file), attributes, then the offsets of the two lists.
struct MapHeader {
    static constexpr std::size_t kSize = 28;
    static constexpr std::size_t kInMemorySize = 6;
    ForkHeader copy;
    UInt16 attributes = 0;
    UInt16 typeList = 0;
    UInt16 nameList = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(copy);
        io.Reserved(kInMemorySize);
        io(attributes);
        io(typeList);
        io(nameList);
    }
};
static_assert(RecordSize<MapHeader>() == MapHeader::kSize);

// One type of the type list.
struct TypeEntry {
    static constexpr std::size_t kSize = 8;
    ResType type = 0;
    UInt16 countMinusOne = 0;
    UInt16 referenceList = 0; // from the start of the type list
    template <class IO> constexpr void Fields(IO& io) {
        io(type);
        io(countMinusOne);
        io(referenceList);
    }
};
static_assert(RecordSize<TypeEntry>() == TypeEntry::kSize);

// One resource of a reference list: attributes in the top byte of the data offset.
struct ReferenceEntry {
    static constexpr std::size_t kSize = 12;
    static constexpr std::size_t kHandleSize = 4; // zero in a file
    SInt16 id = 0;
    UInt16 nameOffset = 0;
    UInt32 attributesAndOffset = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(id);
        io(nameOffset);
        io(attributesAndOffset);
        io.Reserved(kHandleSize);
    }
};
static_assert(RecordSize<ReferenceEntry>() == ReferenceEntry::kSize);

// The header, then room the system and the application kept for their own use.
constexpr std::size_t kDataStart = 256;
constexpr int kAttributesShift = 24;
constexpr std::size_t kMaxNameLength = 255; // a length byte
constexpr UInt16 kNoName = 0xFFFF;
constexpr UInt32 kMaxDataOffset = 0xFFFFFF; // 24 bits
constexpr std::size_t kMaxMapOffset = 0xFFFF;
// Attributes that describe the state in memory, not the file.
constexpr UInt16 kMapChanged = 0x20;

// Reads a resource's data (a length then the bytes) at offset in the data area.
bool ReadData(std::string_view area, UInt32 offset, std::string& data) {
    ByteReader reader(area);
    UInt32 length = 0;
    return reader.Seek(offset) && reader.ReadU32(length) && reader.ReadBytes(data, length);
}

// Reads a name (a length byte then the bytes) at offset in the name list.
bool ReadName(std::string_view map, std::size_t nameList, UInt16 offset, std::string& name) {
    ByteReader reader(map);
    UInt8 length = 0;
    return reader.Seek(nameList + offset) && reader.ReadU8(length) &&
           reader.ReadBytes(name, length);
}

} // namespace

OSErr CResourceFork::Parse(std::string_view bytes) {
    mResources.clear();
    mMapAttributes = 0;
    ByteReader headerReader(bytes);
    ForkHeader header;
    if (!ReadRecord(headerReader, header) || header.dataOffset > bytes.size() ||
        header.dataLength > bytes.size() - header.dataOffset || header.mapOffset > bytes.size() ||
        header.mapLength > bytes.size() - header.mapOffset || header.mapLength < MapHeader::kSize)
        return mapReadErr;
    const std::string_view data = bytes.substr(header.dataOffset, header.dataLength);
    const std::string_view map = bytes.substr(header.mapOffset, header.mapLength);

    ByteReader reader(map);
    MapHeader mapHeader;
    UInt16 typeCountMinusOne = 0;
    ReadRecord(reader, mapHeader);
    const std::size_t typeList = mapHeader.typeList;
    reader.Seek(typeList);
    reader.ReadU16(typeCountMinusOne);
    if (!reader.Ok()) return mapReadErr;

    // In a consistent fork no two references share map bytes and no two resources share
    // data, which bounds what corrupt counts and offsets could make us allocate.
    const std::size_t maxReferences = map.size() / ReferenceEntry::kSize;
    std::size_t dataBytes = 0;
    std::vector<Resource> resources;
    const UInt16 typeCount = UInt16(typeCountMinusOne + 1); // 0xFFFF counts no types
    for (UInt16 t = 0; t < typeCount; ++t) {
        TypeEntry entry;
        reader.Seek(typeList + sizeof typeCountMinusOne + std::size_t(t) * TypeEntry::kSize);
        if (!ReadRecord(reader, entry)) return mapReadErr;
        const std::size_t count = std::size_t(entry.countMinusOne) + 1;
        if (count > maxReferences - resources.size()) return mapReadErr;
        for (std::size_t r = 0; r < count; ++r) {
            Resource resource;
            resource.type = entry.type;
            ReferenceEntry reference;
            reader.Seek(typeList + entry.referenceList + r * ReferenceEntry::kSize);
            if (!ReadRecord(reader, reference)) return mapReadErr;
            resource.id = reference.id;
            // A stored resource is never a change in memory, whatever tool wrote the fork.
            resource.attributes =
                UInt8(reference.attributesAndOffset >> kAttributesShift) & ~resChanged;
            if (!ReadData(data, reference.attributesAndOffset & kMaxDataOffset, resource.data))
                return mapReadErr;
            dataBytes += resource.data.size();
            if (dataBytes > data.size()) return mapReadErr;
            if (reference.nameOffset != kNoName) {
                std::string name;
                if (!ReadName(map, mapHeader.nameList, reference.nameOffset, name))
                    return mapReadErr;
                resource.name = std::move(name);
            }
            resources.push_back(std::move(resource));
        }
    }
    mResources = std::move(resources);
    mMapAttributes = mapHeader.attributes & ~kMapChanged;
    return noErr;
}

OSErr CResourceFork::Serialize(std::string& bytes) const {
    // Types in the order they are first met, each with its resources in order.
    std::vector<ResType> types;
    std::map<ResType, std::vector<const Resource*>> byType;
    for (const Resource& resource : mResources) {
        if (byType.find(resource.type) == byType.end()) types.push_back(resource.type);
        byType[resource.type].push_back(&resource);
    }

    std::string data;
    std::string names;
    std::string references;
    std::string typeList;
    {
        ByteWriter dataWriter(data);
        ByteWriter nameWriter(names);
        ByteWriter referenceWriter(references);
        ByteWriter typeWriter(typeList);
        const std::size_t typeListSize = sizeof(UInt16) + types.size() * TypeEntry::kSize;
        typeWriter.WriteU16(UInt16(types.size() - 1)); // no types is 0xFFFF
        for (ResType type : types) {
            const std::vector<const Resource*>& list = byType[type];
            const std::size_t referenceList = typeListSize + referenceWriter.Size();
            if (referenceList > kMaxMapOffset) return fsDataTooBigErr;
            WriteRecord(typeWriter,
                        TypeEntry{type, UInt16(list.size() - 1), UInt16(referenceList)});
            for (const Resource* resource : list) {
                if (dataWriter.Size() > kMaxDataOffset || nameWriter.Size() >= kNoName)
                    return fsDataTooBigErr;
                ReferenceEntry reference;
                reference.id = resource->id;
                reference.nameOffset = resource->name ? UInt16(nameWriter.Size()) : kNoName;
                reference.attributesAndOffset =
                    (UInt32(resource->attributes & ~resChanged) << kAttributesShift) |
                    UInt32(dataWriter.Size());
                WriteRecord(referenceWriter, reference);
                if (resource->name) {
                    const std::string_view name =
                        std::string_view(*resource->name).substr(0, kMaxNameLength);
                    nameWriter.WriteU8(UInt8(name.size()));
                    nameWriter.WriteBytes(name);
                }
                dataWriter.WriteU32(UInt32(resource->data.size()));
                dataWriter.WriteBytes(resource->data);
            }
        }
    }
    const std::size_t nameList = MapHeader::kSize + typeList.size() + references.size();
    if (nameList > kMaxMapOffset) return fsDataTooBigErr;
    ForkHeader header;
    header.dataOffset = UInt32(kDataStart);
    header.mapOffset = UInt32(kDataStart + data.size());
    header.dataLength = UInt32(data.size());
    header.mapLength = UInt32(nameList + names.size());

    bytes.clear();
    ByteWriter writer(bytes);
    WriteRecord(writer, header);
    writer.WriteZeros(kDataStart - ForkHeader::kSize);
    writer.WriteBytes(data);
    WriteRecord(writer,
                MapHeader{header, mMapAttributes, UInt16(MapHeader::kSize), UInt16(nameList)});
    writer.WriteBytes(typeList);
    writer.WriteBytes(references);
    writer.WriteBytes(names);
    return noErr;
}
