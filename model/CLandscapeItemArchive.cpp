// CLandscapeItem: the 'LnI2' chunk of the layout file and the records of one item: 'Lnd2'
// (written and read) with its 'PImg' height image, and the older 'LndI' with a JPEG picture
// (read only; it is written again as 'Lnd2'). Readers take only what lies within each record, make no item for a record
// they cannot read, and report damage.
#include "model/CLandscapeItem.h"

#include "model/CLandscapeItemPaneHook.h"
#include "model/CPaneControlerHook.h"
#include "model/LandscapeRecords.h"

#include <cstdlib>
#include <cstring>
#include <limits>

using namespace landscaperecords;

namespace {

// The plane image the editor makes: 128 x 128 grey levels.
constexpr UInt32 kPlaneSide = 128;

// A frame of left, top, width and height that stands in 16 bits and is not empty.
bool FrameFits(SInt64 left, SInt64 top, SInt64 width, SInt64 height) {
    constexpr SInt64 kLow = std::numeric_limits<SInt16>::min();
    constexpr SInt64 kHigh = std::numeric_limits<SInt16>::max();
    return width > 0 && height > 0 && left >= kLow && top >= kLow && left + width <= kHigh &&
           top + height <= kHigh;
}

Rect MakeFrame(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    Rect frame;
    frame.left = static_cast<SInt16>(left);
    frame.top = static_cast<SInt16>(top);
    frame.right = static_cast<SInt16>(right);
    frame.bottom = static_cast<SInt16>(bottom);
    return frame;
}

// A flat plane image, which gives an item without a height image a pane to show.
const std::string& FlatPlaneImage() {
    static const std::string sImage = [] {
        std::string image;
        ByteWriter writer(image);
        WriteRecord(writer, GreyImageHead(kPlaneSide, kPlaneSide));
        writer.WriteZeros(kPlaneSide * kPlaneSide);
        writer.Flush();
        return image;
    }();
    return sImage;
}

} // namespace

void CLandscapeItem::ArchiveAll(std::string& chunk) {
    chunk.clear();
    const ItemMap& items = GetsCLandscapeItemMap();
    if (items.empty()) return;
    ByteWriter writer(chunk);
    ChunkHead head;
    head.count = static_cast<SInt32>(items.size());
    WriteRecord(writer, head);
    std::string record;
    for (const auto& entry : items) {
        entry.second->Archive(record);
        writer.WriteBytes(record);
    }
    writer.PatchU32(sizeof(FourCharCode), static_cast<UInt32>(writer.Size()));
}

void CLandscapeItem::Archive2(std::string& bytes) {
    bytes.clear();
    if (mDepthImage.empty() && mPane != nullptr) {
        CLandscapeItemPaneHook& panes = CLandscapeItemPaneHook::Get();
        char* image = nullptr;
        panes.gworld2PlaneImage(panes.GetPanePicture(mPane), image);
        TakePlaneImage(image);
    }
    ItemHead head;
    head.length = static_cast<UInt32>(ItemHead::kSize + mDepthImage.size());
    head.itemHeight = mHeight;
    head.left = mFrame.left;
    head.top = mFrame.top;
    head.frameWidth = mFrame.right - mFrame.left;
    head.frameHeight = mFrame.bottom - mFrame.top;
    head.flags = mFlags;
    ByteWriter writer(bytes);
    WriteRecord(writer, head);
    writer.WriteBytes(mDepthImage);
}

void CLandscapeItem::TakePlaneImage(char* block) {
    if (block == nullptr) return;
    // The block's own length field says how long it is.
    ByteReader reader(block, ImageHead::kSize);
    ImageHead head;
    if (ReadRecord(reader, head) && ReadImageHead(block, head.length, head))
        mDepthImage.assign(block, head.length);
    std::free(block);
}

bool CLandscapeItem::UnArchiveAll(char const* data, SInt32 length, SInt32 dx, SInt32 dy) {
    ClearAll();
    const bool complete = ReadChunk(data, length, dx, dy);
    CPaneControlerHook::Get().UpdateCLandscapeControlButton(nullptr);
    return complete;
}

bool CLandscapeItem::ReadChunk(char const* data, SInt32 length, SInt32 dx, SInt32 dy) {
    if (data == nullptr || length < 0) return false;
    const auto end = static_cast<std::size_t>(length);
    ByteReader reader(data, end);
    ChunkHead head;
    if (!ReadRecord(reader, head) || (head.tag != kChunkTag && head.tag != kOlderChunkTag))
        return false;
    bool complete = true;
    std::size_t position = ChunkHead::kSize;
    for (SInt32 i = 0; i < head.count; ++i) {
        reader.Seek(position);
        RecordFrame frame;
        // A record that is not one, is shorter than its head or leaves the chunk ends the
        // reading.
        if (!ReadRecord(reader, frame) || frame.length > end - position ||
            !((frame.tag == kItemTag && frame.length >= ItemHead::kSize) ||
              (frame.tag == kOlderItemTag && frame.length >= OlderItemHead::kSize)))
            return false;
        auto* item = new CLandscapeItem;
        const eRead read = item->ReadItemRecord(data + position,
                                                static_cast<SInt32>(frame.length), false, dx, dy);
        if (read == kNotRead ||
            (item->mPane != nullptr && CLandscapeItemPaneHook::Get().IsOutsideView(item->mPane)))
            delete item;
        if (read != kReadWhole) complete = false;
        position += frame.length;
    }
    return complete;
}

bool CLandscapeItem::UnArchive(char const* data, SInt32 length, bool select, SInt32 dx, SInt32 dy) {
    return ReadItemRecord(data, length, select, dx, dy) != kNotRead;
}

CLandscapeItem::eRead CLandscapeItem::ReadItemRecord(char const* data, SInt32 length, bool select,
                                                 SInt32 dx, SInt32 dy) {
    if (data == nullptr || length < static_cast<SInt32>(RecordFrame::kSize)) return kNotRead;
    ByteReader reader(data, static_cast<std::size_t>(length));
    RecordFrame frame;
    ReadRecord(reader, frame);
    eRead read = kNotRead;
    if (frame.tag == kItemTag)
        read = UnArchive2(data, length, select, dx, dy);
    else if (frame.tag == kOlderItemTag)
        read = UnArchive1(data, length, select, dx, dy);
    // The pane joins the cells once it is made; without one the item joins them here.
    if (read != kNotRead) SetLandscapeItemTrack();
    return read;
}

void CLandscapeItem::TakeFields(double height, UInt32 flags, Rect const& frame) {
    mHeight = height;
    mFlags = flags;
    RemoveLandscapeItemTrack();
    StoreFrame(frame);
    mDepthImage.clear();
    mDepthList.clear();
}

CLandscapeItem::eRead CLandscapeItem::UnArchive2(char const* data, SInt32 length, bool select,
                                                 SInt32 dx, SInt32 dy) {
    ByteReader reader(data, static_cast<std::size_t>(length));
    ItemHead head;
    if (!ReadRecord(reader, head) ||
        !FrameFits(head.left, head.top, head.frameWidth, head.frameHeight))
        return kNotRead;
    TakeFields(head.itemHeight, head.flags,
               MakeFrame(head.left, head.top, head.left + head.frameWidth,
                         head.top + head.frameHeight));
    // The image's own length field says how much of the record it takes.
    eRead read = kReadWhole;
    const auto size = static_cast<std::size_t>(length);
    if (size > ItemHead::kSize) {
        RecordFrame image;
        if (!ReadRecord(reader, image) || image.length > size - ItemHead::kSize ||
            !UnArchiveImage2(data + ItemHead::kSize, static_cast<SInt32>(image.length)))
            read = kReadDamaged;
    }
    // Without a height image the pane shows a flat one, which the item does not keep.
    const std::string& shown = mDepthImage.empty() ? FlatPlaneImage() : mDepthImage;
    CLandscapeItemPaneHook::Get().CreateTemporaryCLandscapeItemPaneByPlaneimage(
        this, mPane, shown.data(), static_cast<SInt32>(shown.size()), select, dx, dy);
    return read;
}

bool CLandscapeItem::UnArchiveImage2(char const* image, SInt32 length) {
    ImageHead head;
    if (length < 0 || !ReadImageHead(image, static_cast<std::size_t>(length), head)) return false;
    mDepthImage.assign(image, static_cast<std::size_t>(length));
    planeImage2DepthList(mDepthImage.data(), length, mDepthList);
    return true;
}

CLandscapeItem::eRead CLandscapeItem::UnArchive1(char const* data, SInt32 length, bool select,
                                                 SInt32 dx, SInt32 dy) {
    ByteReader reader(data, static_cast<std::size_t>(length));
    OlderItemHead head;
    if (!ReadRecord(reader, head) ||
        !FrameFits(head.frame.left, head.frame.top, SInt64(head.frame.right) - head.frame.left,
                   SInt64(head.frame.bottom) - head.frame.top))
        return kNotRead;
    TakeFields(head.itemHeight, head.flags, head.frame);
    if (head.imageLength == 0) return kReadWhole;
    if (UInt64(head.imageOffset) + head.imageLength > UInt64(length)) return kReadDamaged;
    char const* jpeg = data + head.imageOffset;
    const auto jpegLength = static_cast<SInt32>(head.imageLength);
    UnArchiveImage1(jpeg, jpegLength);
    CLandscapeItemPaneHook& panes = CLandscapeItemPaneHook::Get();
    panes.CreateTemporaryCLandscapeItemPaneByJpegimage(this, mPane, jpeg, jpegLength, select, dx, dy);
    // A pane gives the next save its height image; without one the item makes it from the
    // picture now, so that saving keeps the shape rather than a bare 52-byte head.
    if (mPane == nullptr) {
        char* image = nullptr;
        const bool made =
            panes.jpeg2PlaneImage(std::string(jpeg, static_cast<std::size_t>(jpegLength)), image);
        TakePlaneImage(image);
        // A picture that could not be read (its bytes damaged, or no temporary file to read
        // them through) is lost: the layout reads as damaged, so that it is saved elsewhere.
        if (!made) return kReadDamaged;
    }
    return kReadWhole;
}

void CLandscapeItem::UnArchiveImage1(char const* jpeg, SInt32 length) {
    CLandscapeItemPaneHook::Get().jpeg2DepthList(
        this, std::string(jpeg, static_cast<std::size_t>(length)), mDepthList);
}
