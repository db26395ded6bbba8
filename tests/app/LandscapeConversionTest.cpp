// The landscape conversions: pictures of any size become 128 x 128 plane images with a zero
// border, plane images become grey pictures only when their pixels fit, and picture bytes
// give an item its depth list through the model's hook.
#include "app/CLandscapeItemPane.h"
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/LandscapeRecords.h"
#include "platform/Memory.h"
#include "platform/files/CPrivateTempFolder.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "util/image/JPEGFile.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace landscaperecords;

constexpr UInt32 kWhite = 0x00FFFFFF;
constexpr UInt32 kBlack = 0;
constexpr std::size_t kPlaneSize = 32 + 128 * 128;

std::string PlaneOf(UInt32 fill, SInt16 width, SInt16 height) {
    TestGWorld picture(32, width, height);
    picture.Fill(fill);
    char* block = nullptr;
    EXPECT_TRUE(CLandscapeItemPane::gworld2PlaneImage(picture.World(), block));
    std::string bytes = block != nullptr ? std::string(block, kPlaneSize) : std::string();
    std::free(block);
    return bytes;
}

TEST(LandscapeConversionTest, PicturesOfAnySizeBecomePlaneImagesWithAZeroBorder) {
    for (auto [width, height] : {std::pair<SInt16, SInt16>{128, 128}, {300, 40}, {7, 513}}) {
        const std::string white = PlaneOf(kWhite, width, height);
        ASSERT_EQ(white.size(), kPlaneSize);
        ImageHead head;
        ASSERT_TRUE(ReadImageHead(white.data(), white.size(), head));
        EXPECT_EQ(head.width, 128u);
        EXPECT_EQ(head.bytesPerPixel, 1u);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const bool border = x == 0 || y == 0 || x == 127 || y == 127;
                ASSERT_EQ(UInt8(white[32 + y * 128 + x]), border ? 0 : 255) << x << ", " << y;
            }
        const std::string black = PlaneOf(kBlack, width, height);
        EXPECT_EQ(black.find_first_not_of('\0', 32), std::string::npos);
    }
    char* block = static_cast<char*>(std::malloc(4));
    EXPECT_FALSE(CLandscapeItemPane::gworld2PlaneImage(nullptr, block));
    EXPECT_EQ(block, nullptr) << "the block held is freed";
}

TEST(LandscapeConversionTest, PlaneImagesBecomeGreyPicturesOnlyWhenTheirPixelsFit) {
    std::string plane = PlaneOf(kWhite, 64, 64);
    GWorldPtr image = nullptr;
    ASSERT_TRUE(CLandscapeItemPane::planeImage2Gworld(plane.data(), SInt32(plane.size()), image));
    Rect bounds;
    GetPortBounds(image, &bounds);
    EXPECT_EQ(bounds.right, 128);
    std::string wrongTag = plane;
    wrongTag[0] = 'Q';
    EXPECT_FALSE(CLandscapeItemPane::planeImage2Gworld(wrongTag.data(), SInt32(wrongTag.size()), image));
    EXPECT_EQ(image, nullptr);
    EXPECT_FALSE(CLandscapeItemPane::planeImage2Gworld(plane.data(), SInt32(plane.size() - 1), image));
    std::string huge = plane;
    huge[8] = huge[12] = char(0x7F);
    EXPECT_FALSE(CLandscapeItemPane::planeImage2Gworld(huge.data(), SInt32(huge.size()), image));
}

// The JPEG bytes of a white picture.
std::string WhiteJpeg() {
    TestGWorld picture(32, 64, 64);
    picture.Fill(kWhite);
    Handle jpeg = GWorld2JepgH(picture.World());
    EXPECT_NE(jpeg, nullptr);
    if (jpeg == nullptr) return {};
    std::string bytes(*jpeg, std::size_t(GetHandleSize(jpeg)));
    DisposeHandle(jpeg);
    return bytes;
}

TEST(LandscapeConversionTest, JpegBytesGiveAnItemItsDepthList) {
    CLandscapeItemPane::RegisterWithModel();
    const std::string bytes = WhiteJpeg();
    CLandscapeItem item;
    Rect frame = {0, 0, 80, 120};
    item.SetFrameRect(frame);
    CLandscapeItem::DepthList list;
    CLandscapeItemPaneHook::Get().jpeg2DepthList(&item, bytes, list);
    ASSERT_EQ(list.size(), 9u);
    ASSERT_EQ(list[0].size(), 13u);
    EXPECT_EQ(list[0][0], 0.0);
    EXPECT_NEAR(list[4][6], 1.0, 0.02);
    list.clear();
    CLandscapeItemPaneHook::Get().jpeg2DepthList(&item, "not a picture", list);
    EXPECT_TRUE(list.empty());
    CLandscapeItemPaneHook::Register(nullptr);
}

// An older item's record holding the JPEG bytes.
std::string OlderRecord(const std::string& jpeg) {
    std::string record;
    {
        ByteWriter writer(record);
        OlderItemHead head;
        head.length = static_cast<UInt32>(OlderItemHead::kSize + jpeg.size());
        head.frame = Rect{0, 0, 80, 120};
        head.imageOffset = UInt32(OlderItemHead::kSize);
        head.imageLength = static_cast<UInt32>(jpeg.size());
        WriteRecord(writer, head);
        writer.WriteBytes(jpeg);
    }
    return record;
}

// An older item read without a pane keeps its picture's shape: saved, it carries the plane
// image of its picture, which reads back to the same heights.
TEST(LandscapeConversionTest, AnOlderItemWithoutPaneSavesItsPictureAsItsHeightImage) {
    CLandscapeItemPane::RegisterWithModel();
    const std::string record = OlderRecord(WhiteJpeg());
    CLandscapeItem older;
    ASSERT_TRUE(older.UnArchive(record, false, 0, 0));
    std::string saved;
    older.Archive(saved);
    ASSERT_EQ(saved.size(), ItemHead::kSize + kPlaneSize);
    ImageHead image;
    ASSERT_TRUE(ReadImageHead(saved.data() + ItemHead::kSize, kPlaneSize, image));
    EXPECT_EQ(image.width, 128u);
    EXPECT_GE(UInt8(saved[ItemHead::kSize + 32 + 64 * 128 + 64]), 250);

    CLandscapeItem reread;
    ASSERT_TRUE(reread.UnArchive(saved, false, 0, 0));
    ASSERT_EQ(reread.GetDepthList().size(), older.GetDepthList().size());
    EXPECT_NEAR(reread.GetDepthList()[4][6], older.GetDepthList()[4][6], 0.02);
    CLandscapeItemPaneHook::Register(nullptr);
}

// Leaves the process no temporary folder while it lives: its private folder steps aside, a
// file takes its name, and TMPDIR, where a new one would be made, lies under a file.
class StNoTemporaryFolder {
public:
    StNoTemporaryFolder() {
        EXPECT_EQ(CPrivateTempFolder::GetPath(mPrivate), noErr);
        std::filesystem::rename(mPrivate, mPrivate + kAside);
        ScratchFolder::WriteFile(mPrivate, "");
        mScratch.Write("file", "");
        if (const char* old = std::getenv("TMPDIR")) mOldRoot = old;
        setenv("TMPDIR", mScratch.PathOf("file/tmp").c_str(), 1);
    }
    ~StNoTemporaryFolder() {
        mOldRoot.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", mOldRoot.c_str(), 1);
        std::filesystem::remove(mPrivate);
        std::filesystem::rename(mPrivate + kAside, mPrivate);
    }
    StNoTemporaryFolder(const StNoTemporaryFolder&) = delete;
    StNoTemporaryFolder& operator=(const StNoTemporaryFolder&) = delete;

private:
    static constexpr const char* kAside = ".aside";
    ScratchFolder mScratch;
    std::string mPrivate;
    std::string mOldRoot;
};

// An older item's picture is read through a temporary file: without a temporary folder it
// is lost, and the landscape reads as damaged (so that the layout is saved elsewhere)
// rather than whole with the picture silently gone.
TEST(LandscapeConversionTest, AnOlderPictureThatCannotBeReadMakesTheLandscapeDamaged) {
    CLandscapeItemPane::RegisterWithModel();
    const std::string record = OlderRecord(WhiteJpeg());
    std::string chunk;
    {
        ByteWriter writer(chunk);
        ChunkHead head;
        head.length = UInt32(ChunkHead::kSize + record.size());
        head.count = 1;
        WriteRecord(writer, head);
        writer.WriteBytes(record);
    }
    EXPECT_TRUE(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0));
    {
        StNoTemporaryFolder noTemporaryFolder;
        EXPECT_FALSE(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0));
    }
    CLandscapeItem::ClearAll();
    CLandscapeItemPaneHook::Register(nullptr);
}

} // namespace
