// Layouts written by older versions: opening one converts it in memory by its version
// stamp (landscape heights, cell pictures, bridge stands), leaves its file as it was and
// marks the layout modified; our own layouts, stamped or not, open unconverted.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CImageItem.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ScratchFolder.h"
#include "util/CPng.h"
#include "util/CVersionUtil.h"
#include "util/ResourceForkAccess.h"

#include <vector>

namespace {

constexpr SInt32 kColumns = 12;
constexpr SInt32 kRows = 10;
// The first test expects 4.0 * 12 / 11, about 4.364, after a height conversion, so this value and
// kColumns both feed that result.
constexpr double kHillHeight = 4.0;
constexpr SInt32 kPictureWidth = 80;
constexpr SInt32 kPictureHeight = 60;
constexpr auto kPlainStand = CTrackControlItem::kBridgeStand;
constexpr auto kRailStand = CTrackControlItem::kBridgeStand1;
constexpr auto kRoadStand = CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + 1);
constexpr UInt16 kNoStamp = 0;

TrackCell At(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// Fills four bytes per pixel with 0xFF and encodes them as PNG, so 80 by 60 makes a buffer of
// 19200 bytes. The result is binary data in a string; callers must pass its size along.
std::string OpaquePicture(SInt32 width, SInt32 height) {
    std::vector<unsigned char> pixels(size_t(width * height * 4), 0xFF);
    std::string png;
    CPng::WritePng(png, pixels.data(), width, height, 4);
    return png;
}

class LayoutConversionTest : public EditorTest {
protected:
    // Builds one layout holding everything a conversion can touch, saves it once and keeps the
    // bytes in mData. The tests then reopen that same content under different stamps instead of
    // building it again.
    void SetUp() override {
        EditorTest::SetUp();
        mWindow = MakeEditor();
        ASSERT_NE(mWindow, nullptr);
        mWindow->InitTrackView(kColumns, kRows);
        // Plain stands under rail, under rail and road, under road, and on a bare cell.
        Rail(1, 1)->AppnedTrackControl(kPlainStand);
        // This cell carries rail and road at once, so it shows which of the two decides the new
        // stand.
        CTrackItem* both = Rail(2, 1);
        both->AppnedTrackRail(kTrackStraight, LineItem::kLineRoad);
        both->AppnedTrackControl(kPlainStand);
        CTrackItem* road = CMainTrackView::CreateCTrackItem(0, At(3, 1));
        road->AppnedTrackRail(kTrackStraight, LineItem::kLineRoad);
        road->AppnedTrackControl(kPlainStand);
        CMainTrackView::CreateCTrackItem(0, At(4, 1))->AppnedTrackControl(kPlainStand);
        const std::string picture = OpaquePicture(kPictureWidth, kPictureHeight);
        Rail(5, 1)->SetPngImage(picture.data(), SInt32(picture.size()));
        // No pointer is kept: HillHeight finds the hill again through the item map, which also
        // works for the one read back from the file.
        auto* hill = new CLandscapeItem;
        hill->SetFrameRect(Rect{80, 80, 160, 200});
        hill->SetHeight(kHillHeight);
        mFile = mFolder.Spec("layout.vnl");
        ASSERT_EQ(mWindow->SaveFile(mFile), noErr);
        mData = mFolder.Read("layout.vnl");
        ASSERT_FALSE(mData.empty());
    }

    // The saved layout again, stamped with the version (none for kNoStamp).
    void Restamp(UInt16 version) {
        ScratchFolder::WriteFile(mFolder.PathOf("layout.vnl"), mData);
        if (version == kNoStamp) return;
        // The version goes in high byte first: 0x0129 becomes the bytes 0x01 and 0x29.
        const char stamp[] = {char(version >> 8), char(version & 0xFF), char(0x80), 0, 0, 0, 0, 0};
        ASSERT_EQ(SaveResorceBuffer(mFile, FOUR_CHAR_CODE("vers"), FOUR_CHAR_CODE("????"),
                                    FOUR_CHAR_CODE("Vn02"), 1, stamp, sizeof stamp, nullptr),
                  noErr);
    }
    void Forget() { NewWithoutSaving(mWindow); }
    // Asks for the plain stand first, so a conversion that added a new stand but left the plain
    // one beside it would still report plain and fail the check. Returns 0 when the cell has no
    // item or none of the three stands.
    static UInt32 StandOf(SInt32 column, SInt32 row) {
        const CTrackItem* item = CTrackItem::FindTrackCell(0, At(column, row));
        if (item == nullptr) return 0;
        for (UInt32 type : {UInt32(kPlainStand), UInt32(kRailStand), UInt32(kRoadStand)}) {
            if (item->HasControl(CTrackControlItem::eControlType(type)) != nullptr) return type;
        }
        return 0;
    }
    // A missing item, picture or image leaves the bounds at zero, so width and height come out as
    // 0 and match neither the converted nor the original size.
    static Rect PictureBounds(SInt32 column, SInt32 row) {
        Rect bounds{};
        const CTrackItem* item = CTrackItem::FindTrackCell(0, At(column, row));
        if (item != nullptr && item->GetCImageItem() != nullptr && item->GetCImageItem()->GetImage() != nullptr) {
            GetPortBounds(item->GetCImageItem()->GetImage(), &bounds);
        }
        return bounds;
    }
    // Gives -1 unless exactly one landscape item exists, so a hill that was lost or read twice
    // fails against either expected height.
    static double HillHeight() {
        const auto& items = CLandscapeItem::GetsCLandscapeItemMap();
        return items.size() == 1 ? items.begin()->second->GetHeight() : -1.0;
    }

    CMainWindow* mWindow = nullptr;
    ScratchFolder mFolder;
    FSSpec mFile;
    // Serves both as the content Restamp writes back and as the reference for the check that
    // opening left the file alone.
    std::string mData;
};

TEST_F(LayoutConversionTest, OpeningConvertsByTheStampInMemoryOnly) {
    const double scaledHeight = kHillHeight * kColumns / 11.0;
    // The stamps sit on both sides of each limit: heights convert up to 0x0096 but not at 0x0100,
    // pictures up to 0x0101 but not at 0x0102, stands up to 0x0129 but not at 0x0130. A change to
    // a limit needs its neighbours here changed too.
    const struct {
        UInt16 stamp;
        bool heights;
        bool pictures;
        bool stands;
    } cases[] = {
        {0x001F, true, true, true},     {0x0050, true, true, true},   {0x0096, true, true, true},
        {0x0100, false, true, true},    {0x0101, false, true, true},  {0x0102, false, false, true},
        {0x0129, false, false, true},   {0x0130, false, false, false}, {0x0200, false, false, false},
        // Unstamped files and those of our first release are of the current form.
        {kNoStamp, false, false, false}, {0x0010, false, false, false},
    };
    for (const auto& c : cases) {
        Forget();
        Restamp(c.stamp);
        // Read after stamping and before loading, so the comparison at the end of the round covers
        // the stamp as well.
        const std::string fork = ReadForkBytes(mFile, true);
        ASSERT_EQ(mWindow->LoadFile(mFile), noErr) << c.stamp;
        const bool converted = c.heights || c.pictures || c.stands;
        EXPECT_EQ(mWindow->IsModified(), converted) << c.stamp;
        EXPECT_DOUBLE_EQ(HillHeight(), c.heights ? scaledHeight : kHillHeight) << c.stamp;
        const Rect picture = PictureBounds(5, 1);
        // A converted picture has half its size in each direction: 80 by 60 becomes 40 by 30.
        EXPECT_EQ(picture.right - picture.left, c.pictures ? 40 : kPictureWidth) << c.stamp;
        EXPECT_EQ(picture.bottom - picture.top, c.pictures ? 30 : kPictureHeight) << c.stamp;
        // Rail is asked first; a cell without track keeps its plain stand.
        EXPECT_EQ(StandOf(1, 1), UInt32(c.stands ? kRailStand : kPlainStand)) << c.stamp;
        EXPECT_EQ(StandOf(2, 1), UInt32(c.stands ? kRailStand : kPlainStand)) << c.stamp;
        EXPECT_EQ(StandOf(3, 1), UInt32(c.stands ? kRoadStand : kPlainStand)) << c.stamp;
        EXPECT_EQ(StandOf(4, 1), UInt32(kPlainStand)) << c.stamp;
        // Nothing is written while opening.
        EXPECT_EQ(mFolder.Read("layout.vnl"), mData) << c.stamp;
        EXPECT_EQ(ReadForkBytes(mFile, true), fork) << c.stamp;
    }
}

TEST_F(LayoutConversionTest, SavedLayoutsCarryTheFormatVersionAndReopenUnconverted) {
    UInt16 stamp = 0;
    // Reads the stamp SaveFile wrote during SetUp, so it must come before Restamp replaces the
    // file.
    ASSERT_EQ(CVersionUtil::getAppVersion(mFile, stamp), noErr);
    EXPECT_EQ(stamp, 0x0130);
    // Converted once and saved, the layout keeps its converted form.
    Restamp(0x0129);
    Forget();
    ASSERT_EQ(mWindow->LoadFile(mFile), noErr);
    ASSERT_EQ(mWindow->SaveFile(mFile), noErr);
    Forget();
    ASSERT_EQ(mWindow->LoadFile(mFile), noErr);
    EXPECT_FALSE(mWindow->IsModified());
    EXPECT_EQ(mWindow->GetDocumentVersion(), 0x0130);
    // 0x0129 is a stamp that converts stands only. The rail stand must therefore survive the save,
    // while the hill keeps 4.0 through both loads.
    EXPECT_EQ(StandOf(1, 1), UInt32(kRailStand));
    EXPECT_DOUBLE_EQ(HillHeight(), kHillHeight);
}

} // namespace
