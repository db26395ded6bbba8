// 'TxtP' resources.
#include "util/ui/TxtPResource.h"

namespace {
// Converts between the bytes of a 'TxtP' resource and a TxtPResource by way of the header record.
// Header and slack take 844 bytes, so a text of 10 bytes makes a resource of 854.
constexpr size_t kFixedSize = TxtPHeader::kSize + TxtPHeader::kSlackSize;
}

bool ReadTxtP(std::string_view bytes, TxtPResource& resource) {
    ByteReader reader(bytes);
    TxtPHeader header;
    // The test against kFixedSize must stand before the subtraction, which is unsigned and would
    // wrap around for shorter input. The resource is filled in after the last test.
    if (!ReadRecord(reader, header) || header.totalSize != bytes.size() || header.textOffset != TxtPHeader::kSize ||
        bytes.size() < kFixedSize || header.textLength != bytes.size() - kFixedSize ||
        !IsUsableFontSize(header.attributes.fontSize)) {
        return false;
    }
    resource.frame = header.frame;
    resource.attributes = header.attributes;
    resource.text.assign(bytes.substr(TxtPHeader::kSize, header.textLength));
    return true;
}

std::string WriteTxtP(const TxtPResource& resource) {
    TxtPHeader header;
    header.totalSize = UInt32(resource.text.size() + kFixedSize);
    header.textLength = UInt32(resource.text.size());
    header.frame = resource.frame;
    header.attributes = resource.attributes;
    std::string bytes;
    {
        ByteWriter writer(bytes);
        WriteRecord(writer, header);
        writer.WriteBytes(resource.text.data(), resource.text.size());
        writer.WriteZeros(TxtPHeader::kSlackSize);
    }
    return bytes;
}
