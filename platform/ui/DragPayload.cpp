// Drag payloads and uri-lists.
#include "platform/ui/DragPayload.h"

#include "platform/Errors.h"
#include "platform/RecordFields.h"
#include "platform/process/Process.h"
#include "platform/ui/UScrap.h"

#include <QUrl>
#include <random>

namespace {

// Packs ids for a drag within the process and reads them back, and picks local files out of a
// dropped uri-list. Encode puts a header with the process id and the run's token before the ids;
// Decode compares that header with its own and accepts only a match in identity and exact length.
// Both sides take the header from OwnHeader, so it must stay the same for the whole run.
constexpr FourCharCode kPayloadMagic = FOUR_CHAR_CODE("VnDg");
constexpr size_t kIdBytes = 4;

struct PayloadHeader {
    static constexpr size_t kSize = 20;
    FourCharCode magic = kPayloadMagic;
    UInt32 processID = 0;
    UInt32 tokenHigh = 0;
    UInt32 tokenLow = 0;
    UInt32 count = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(magic);
        io(processID);
        io(tokenHigh);
        io(tokenLow);
        io(count);
    }
};
static_assert(RecordSize<PayloadHeader>() == PayloadHeader::kSize);

// This run's header: the process id and a token drawn once.
PayloadHeader OwnHeader() {
    // Made on the first call and not again: drawing new tokens would make payloads already on
    // their way undecodable. Callers get a copy, so Encode can fill in its own count.
    static const PayloadHeader header = [] {
        PayloadHeader made;
        std::random_device random;
        made.processID = UInt32(GetProcessID());
        made.tokenHigh = random();
        made.tokenLow = random();
        return made;
    }();
    return header;
}

} // namespace

namespace UDragPayload {

std::string MimeType(FourCharCode flavor) {
    return UScrap::MimeTypeOf(flavor);
}

std::string Encode(const std::vector<UInt32>& ids) {
    std::string bytes;
    {
        ByteWriter writer(bytes);
        PayloadHeader header = OwnHeader();
        header.count = UInt32(ids.size());
        WriteRecord(writer, header);
        for (UInt32 id : ids) writer.WriteU32(id);
    }
    return bytes;
}

bool Decode(std::string_view bytes, std::vector<UInt32>& ids) {
    // Cleared up front and sized only after the checks, so a refused payload leaves ids empty.
    ids.clear();
    ByteReader reader(bytes);
    PayloadHeader header;
    if (!ReadRecord(reader, header)) return false;
    const PayloadHeader own = OwnHeader();
    // Three ids make 20 + 12 = 32 bytes, so 12 must remain after the header; 11 or 13 are refused.
    // The count limit is tested before the product and before ids is resized.
    if (header.magic != kPayloadMagic || header.processID != own.processID || header.tokenHigh != own.tokenHigh ||
        header.tokenLow != own.tokenLow || header.count > kMaxItems || reader.Remaining() != header.count * kIdBytes) {
        return false;
    }
    ids.resize(header.count);
    for (UInt32& id : ids) reader.ReadU32(id);
    return reader.Ok();
}

std::vector<FSSpec> LocalFiles(std::string_view uriList) {
    std::vector<FSSpec> files;
    size_t start = 0;
    // The limit counts accepted files, so skipped lines do not use it up.
    while (start < uriList.size() && files.size() < kMaxFiles) {
        size_t end = uriList.find('\n', start);
        if (end == std::string_view::npos) end = uriList.size();
        std::string_view line = uriList.substr(start, end - start);
        start = end + 1;
        // Lines may end in CR LF; a CR left on would become part of the URL.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const QUrl url = QUrl::fromEncoded(QByteArray(line.data(), qsizetype(line.size())), QUrl::StrictMode);
        // Files on other hosts are no local files, whatever their path says.
        if (!url.isValid() || !url.isLocalFile() || !(url.host().isEmpty() || url.host() == "localhost")) continue;
        FSSpec spec;
        Boolean isFolder = false;
        // Qt gives a named host's file as a network path: localhost's is its plain path.
        const QString path = url.host().isEmpty() ? url.toLocalFile() : url.path();
        if (FSPathMakeFSSpec(path.toStdString(), &spec, &isFolder) == noErr && !isFolder) {
            files.push_back(spec);
        }
    }
    return files;
}

} // namespace UDragPayload
