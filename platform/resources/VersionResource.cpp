// Version resources.
#include "platform/resources/VersionResource.h"

#include "platform/RecordFields.h"

namespace {

constexpr UInt8 kPascalCapacity = 255;
constexpr UInt16 kRegionUS = 0;
constexpr const char* kApplicationName = "Vantorel";

// The fixed part of a 'vers' resource, before its two Pascal strings.
struct VersionHeader {
    static constexpr std::size_t kSize = 6;
    UInt8 major = 0; // binary-coded decimal
    UInt8 minorAndBugFix = 0;
    UInt8 stage = 0;
    UInt8 nonRelease = 0;
    UInt16 region = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(major);
        io(minorAndBugFix);
        io(stage);
        io(nonRelease);
        io(region);
    }
};
static_assert(RecordSize<VersionHeader>() == VersionHeader::kSize);

UInt8 BCD(UInt8 value) {
    return UInt8(((value / 10) << 4) | (value % 10));
}

void WritePascal(ByteWriter& writer, std::string_view text) {
    const std::string_view cut = text.substr(0, kPascalCapacity);
    writer.WriteU8(UInt8(cut.size()));
    writer.WriteBytes(cut);
}

} // namespace

std::string MakeVersionResource(UInt8 major, UInt8 minor, UInt8 bugFix,
                                std::string_view shortVersion, std::string_view longVersion) {
    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer,
                VersionHeader{BCD(major), UInt8((minor << 4) | bugFix), kFinalStage, 0, kRegionUS});
    WritePascal(writer, shortVersion);
    WritePascal(writer, longVersion);
    writer.Flush();
    return bytes;
}

std::string ApplicationVersionResource() {
    static_assert(VANTOREL_VERSION_MAJOR < 100 && VANTOREL_VERSION_MINOR < 10 &&
                      VANTOREL_VERSION_PATCH < 10,
                  "the version resource holds the version in binary-coded decimal");
    const std::string version = VANTOREL_VERSION;
    return MakeVersionResource(VANTOREL_VERSION_MAJOR, VANTOREL_VERSION_MINOR,
                               VANTOREL_VERSION_PATCH, version,
                               std::string(kApplicationName) + " " + version);
}
