// Drags as MIME data.
#include "platform/ui/DragMime.h"

#include "platform/ByteReader.h"
#include "platform/Errors.h"
#include "platform/ByteWriter.h"
#include "platform/files/FinderInfo.h"
#include "platform/ui/DragPayload.h"
#include "platform/ui/DragRecord.h"

#include <QMimeData>

namespace {

// Carries a drag out as MIME data and builds a new one from data that arrives. Going out, only
// item 1 is read, and its ids are wrapped by UDragPayload; coming in, the registered flavors are
// tried first and share item 1, then the files follow as items of their own. Flavor flags do not
// travel, so arriving flavors have 0.
constexpr ItemReference kIDItem = 1;
constexpr size_t kIDBytes = 4;
constexpr char kUriListMime[] = "text/uri-list";

QString MimeOf(FlavorType type) {
    return QString::fromStdString(UDragPayload::MimeType(type));
}

// Reads whole ids only: a remainder under four bytes would be dropped, but MakeMimeData skips such
// flavors beforehand.
std::vector<UInt32> IDsOf(const std::string& data) {
    std::vector<UInt32> ids(data.size() / kIDBytes);
    ByteReader reader(data);
    for (UInt32& id : ids) reader.ReadU32(id);
    return ids;
}

std::string BytesOf(const std::vector<UInt32>& ids) {
    std::string bytes;
    ByteWriter writer(bytes);
    for (UInt32 id : ids) writer.WriteU32(id);
    return bytes;
}

void ImportIDFlavors(const QMimeData& data, DragReference drag) {
    for (FlavorType type : UDragFlavors::RegisteredFlavors()) {
        const QByteArray payload = data.data(MimeOf(type));
        std::vector<UInt32> ids;
        // The payload must both come from this run and name live objects; one dead id drops the
        // whole flavor, while the other flavors are still tried.
        if (payload.isEmpty() || !UDragPayload::Decode(std::string_view(payload.data(), size_t(payload.size())), ids) ||
            !UDragFlavors::AllIDsLive(type, ids.data(), ids.size())) {
            continue;
        }
        const std::string bytes = BytesOf(ids);
        AddDragItemFlavor(drag, kIDItem, type, bytes.data(), Size(bytes.size()), 0);
    }
}

void ImportFiles(const QMimeData& data, DragReference drag) {
    const QByteArray list = data.data(kUriListMime);
    // Files are numbered after the id item, from 2 when a flavor was accepted and else from 1, so
    // references stay unique within the drag.
    ItemReference next = drag->items.empty() ? kIDItem : kIDItem + 1;
    for (const FSSpec& spec : UDragPayload::LocalFiles(std::string_view(list.data(), size_t(list.size())))) {
        HFSFlavor file;
        FInfo info;
        if (FSpGetFInfo(spec, &info) == noErr) {
            file.fileType = info.fdType;
            file.fileCreator = info.fdCreator;
            file.fdFlags = info.fdFlags;
        }
        file.fileSpec = spec;
        drag->items.push_back(DragItem{next++, {}, file});
    }
}

} // namespace

std::unique_ptr<QMimeData> MakeMimeData(DragReference drag) {
    auto data = std::make_unique<QMimeData>();
    const DragItem* item = drag != nullptr ? drag->Item(kIDItem) : nullptr;
    if (item == nullptr) return data;
    for (const DragFlavor& flavor : item->flavors) {
        if (flavor.data.size() % kIDBytes != 0) continue;
        const std::string payload = UDragPayload::Encode(IDsOf(flavor.data));
        data->setData(MimeOf(flavor.type), QByteArray(payload.data(), qsizetype(payload.size())));
    }
    return data;
}

DragReference ImportMimeData(const QMimeData& data) {
    DragReference drag = nullptr;
    NewDrag(&drag);
    ImportIDFlavors(data, drag);
    if (data.hasFormat(kUriListMime)) ImportFiles(data, drag);
    // The new drag is given up here, as the caller gets null and has nothing to dispose of.
    if (drag->items.empty()) {
        DisposeDrag(drag);
        return nullptr;
    }
    return drag;
}
