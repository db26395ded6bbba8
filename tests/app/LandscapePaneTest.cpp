// Landscape pictures on layer 5 with real widgets: records read into panes and written back
// byte for byte, contour colours and mask, a handle drag undone, Delete undone and redone,
// pasting undone, stacking, turning inside the grid, and damaged picture bytes refused.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CLandscapeItemPane.h"
#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "items3d/CImageUtil.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "platform/Memory.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UScrap.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/TestGWorld.h"
#include "util/CMisc.h"
#include "util/image/ImagePixels.h"
#include "util/image/JPEGFile.h"
#include "util/image/OffscreenImages.h"
#include "util/ui/CResizePaneAttachment.h"

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Commands = CMainWindowCommandTable;

// The plane length is 16416 bytes: a 32-byte head, then one byte for each of the 128 x 128 pixels.
// The 52 bytes of a record's head are the tag (4), the length (4), the height as a double (8),
// four frame values (16), the flags (4) and 16 zero bytes. Record and Plane must keep writing
// exactly these sizes, because both lengths are stored in the bytes.
constexpr int kSide = 128;
constexpr UInt32 kPlaneLength = 32 + kSide * kSide;
constexpr UInt32 kRecordHead = 52;

// Appends the value with its highest byte first, whatever the byte order of the machine, so 16416
// (0x4020) becomes 00 00 40 20.
void Put32(std::string& bytes, UInt32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char(value >> shift);
}

// A 'PImg' block built field by field; grey(x, y) gives the inner pixels, the border is 0.
std::string Plane(const std::function<UInt8(int, int)>& grey) {
    std::string bytes = "PImg";
    Put32(bytes, kPlaneLength);
    Put32(bytes, kSide);
    Put32(bytes, kSide);
    Put32(bytes, 1);
    // Tag, length, two sides and bytes per pixel take 20 bytes; these 12 zeros fill the head to
    // 32, so pixel (x, y) lies at 32 + y * 128 + x.
    bytes.append(12, '\0');
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool border = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
            bytes += char(border ? 0 : grey(x, y));
        }
    }
    return bytes;
}

// An 'Lnd2' record of an item with the frame (layout pixels) and its picture.
std::string Record(const Rect& frame, const std::string& plane, double height = CLandscapeItem::kDefaultHeight,
                   UInt32 flags = 0) {
    std::string bytes = "Lnd2";
    // The length counts the head as well as the picture: 52 + 16416 = 16468 for a full plane.
    Put32(bytes, UInt32(kRecordHead + plane.size()));
    UInt64 bits = 0;
    // The double is copied as raw bits and written high word first, so the height survives without
    // rounding and a record can be compared byte for byte.
    std::memcpy(&bits, &height, sizeof bits);
    Put32(bytes, UInt32(bits >> 32));
    Put32(bytes, UInt32(bits));
    // A Rect lists top, left, bottom, right, but the record holds left, top, width, height: the
    // frame {40, 80, 200, 240} is written as 80, 40, 160, 160.
    Put32(bytes, UInt32(frame.left));
    Put32(bytes, UInt32(frame.top));
    Put32(bytes, UInt32(frame.right - frame.left));
    Put32(bytes, UInt32(frame.bottom - frame.top));
    Put32(bytes, flags);
    bytes.append(16, '\0');
    return bytes + plane;
}

std::string Gradient() {
    // The two factors differ so that swapped axes show: pixel (10, 20) is 40, while (20, 10) is
    // 50.
    return Plane([](int x, int y) { return UInt8((x * 2 + y) % 256); });
}

// The files of the private temporary folder.
size_t TemporaryFiles() {
    std::string path;
    // The path is asked for only to learn the folder. Tests compare the count before and after
    // their work, so only a difference matters.
    CMisc::GetNewTempFilePath(path);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    size_t count = 0;
    std::error_code error;
    // The calls that take an error code do not throw: a folder that cannot be opened counts as 0,
    // and an error on the way ends the loop.
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        ++count;
    return count;
}

// Starts each test with an active editor on the landscape layer, an empty scrap and the pane hook
// registered, which is what lets a record read by Item come with a pane.
class LandscapePaneTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        UScrap::ClearData();
        CLandscapeItemPane::RegisterWithModel();
        mWindow = MakeActiveEditor();
        // A fatal failure here makes the test framework skip the test body, so tests can use
        // mWindow without checking it again.
        ASSERT_NE(mWindow, nullptr);
        CMainTrackView::SwitchCMainTrackView(CMainWindow::kLandscapeLayer);
        Pump();
    }
    // The scrap and the hook outlast a single test, so both are reset. The hook is cleared last,
    // and so is still registered while the base class takes the editor down.
    void TearDown() override {
        UScrap::ClearData();
        EditorTest::TearDown();
        delete LMenuBar::GetCurrentMenuBar();
        CLandscapeItemPaneHook::Register(nullptr);
    }

    // Goes through UnArchive, as a loaded item would, instead of setting fields. A refused record
    // is reported but the item is still returned, so tests that need the pane check for it
    // themselves.
    static CLandscapeItem* Item(const Rect& frame, const std::string& plane = Gradient(),
                                double height = CLandscapeItem::kDefaultHeight, UInt32 flags = 0) {
        auto* item = new CLandscapeItem;
        EXPECT_TRUE(item->UnArchive(Record(frame, plane, height, flags), false, 0, 0));
        return item;
    }
    static Rect FrameOf(CLandscapeItem* item) {
        Rect frame{};
        item->GetFrameRect(frame);
        return frame;
    }
    static size_t Count() { return CLandscapeItem::GetsCLandscapeItemMap().size(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(mWindow->GetHostWidget(), key, modifiers);
        Pump();
    }
    // The command's mark and name are demanded by the call but play no part in the answer.
    bool Enabled(CommandT command) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        mWindow->FindCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }
    // Takes layout pixels, horizontal first, unlike a Rect, and lets the view convert them, so a
    // test can aim the mouse by the item's frame.
    QPoint PortOf(SInt32 h, SInt32 v) {
        SPoint32 port;
        LandscapeView()->ImageToPortPoint(SPoint32{h, v}, port);
        return QPoint(port.h, port.v);
    }
    CLandscapeItemView* LandscapeView() {
        return dynamic_cast<CLandscapeItemView*>(mWindow->FindPaneByID(CMainWindow::kLandscapeViewPane));
    }

    CMainWindow* mWindow = nullptr;
};

TEST_F(LandscapePaneTest, ARecordBecomesAPictureOnItsFrameAndIsWrittenBackByteForByte) {
    const Rect frame{40, 80, 200, 240};
    const std::string plane = Gradient();
    // Rails under the first frame only and under the moved one only.
    CTrackItem* left = Rail(3, 1);
    // With cells of 40 pixels the first frame covers rows 1 to 4 and the moved one rows 3 to 6,
    // both over columns 2 to 5. So row 1 is covered only before the move and row 5 only after it.
    CTrackItem* reached = Rail(3, 5);
    CLandscapeItem* item = Item(frame, plane);
    CLandscapeItemPane* pane = item->GetLPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetSuperView(), LandscapeView());
    const Rect shown = pane->GetLayoutFrame();
    const Rect kept = FrameOf(item);
    EXPECT_TRUE(EqualRect(&shown, &frame));
    EXPECT_TRUE(EqualRect(&frame, &kept));
    std::string written;
    item->Archive(written);
    EXPECT_EQ(written, Record(frame, plane)) << "a grey picture round-trips exactly";

    // Moved by two cells, the item follows and covers other cells.
    EXPECT_TRUE(left->IsInsideLandscapeItem());
    pane->PlaceOnLayoutFrame(Rect{120, 80, 280, 240});
    EXPECT_EQ(FrameOf(item).top, 120);
    EXPECT_FALSE(left->IsInsideLandscapeItem());
    EXPECT_TRUE(reached->IsInsideLandscapeItem()) << "the track under a moved picture stands on it";
    Pump();
    const QImage moved = PortImage(mWindow);
    // The image taken after the move comes from the normal update; this one follows a full
    // refresh. They are equal only if the move itself had redrawn the area it left.
    mWindow->Refresh();
    Pump();
    EXPECT_EQ(PortImage(mWindow), moved) << "a move leaves nothing of the old place";
    KeepScreenshot("landscape-picture.png", mWindow);
    delete item;
    EXPECT_EQ(LandscapeView()->GetSubPanes().size(), 0U) << "the picture and its handles went with the item";
}

// The landscape extremes of the cells, in order.
std::vector<std::pair<double, double>> KeptHeights(const std::vector<CTrackItem*>& cells) {
    // Pairs in the order of the cells let two results be compared with ==, exactly and cell by
    // cell.
    std::vector<std::pair<double, double>> heights;
    for (const CTrackItem* cell : cells) {
        CTrackItem::TrackLandscapeHeight height;
        cell->GetLandscapeHeight(height);
        heights.emplace_back(height.lowest, height.highest);
    }
    return heights;
}

TEST_F(LandscapePaneTest, AMovedPictureHoldsWhatAFreshOneAtItsNewPlaceHolds) {
    std::vector<CTrackItem*> cells;
    for (SInt32 level : {0, 3})
        for (SInt32 column = 0; column < 12; ++column)
            for (SInt32 row = 0; row < 10; ++row) cells.push_back(Rail(column, row, level));
    const std::string plane = Gradient();
    // The moves below take this frame's top left corner from (80, 80) to (160, 120), (40, 40) and
    // (47, 53), horizontal first. The last is no multiple of 40, so the edges then cut through
    // cells.
    CLandscapeItem* item = Item(Rect{80, 80, 200, 240}, plane);
    CLandscapeItemPane* pane = item->GetLPane();
    ASSERT_NE(pane, nullptr);
    const struct {
        SInt32 dx, dy;
    } kMoves[] = {{80, 40}, {-120, -80}, {7, 13}};
    for (const auto& move : kMoves) {
        const Rect before = FrameOf(item);
        pane->MoveBy(move.dx, move.dy, false);
        Rect frame = before;
        OffsetRect(&frame, SInt16(move.dx), SInt16(move.dy));
        const Rect kept = FrameOf(item);
        ASSERT_TRUE(EqualRect(&kept, &frame)) << move.dx << ", " << move.dy;

        // The depths and the plane image of the picture converted afresh.
        GWorldPtr photo = pane->GetOrgPhotoGWorld();
        // The mesh size is asked of the moved item, so the fresh conversion has the same number of
        // points and the lists can be compared exactly.
        SInt32 columns = 0, rows = 0;
        item->calcMeshCount(columns, rows);
        CLandscapeItem::DepthList depths;
        CImageUtil::convertImage2DepthList(photo, columns, rows, depths);
        EXPECT_EQ(item->GetDepthList(), depths);
        // Starts at null because gworld2PlaneImage frees a block it is handed. The block it
        // returns belongs to the caller and is released with free below.
        char* image = nullptr;
        ASSERT_TRUE(CLandscapeItemPane::gworld2PlaneImage(photo, image));
        ASSERT_EQ(item->GetDepthImageLength(), SInt32(kPlaneLength));
        EXPECT_EQ(std::memcmp(item->GetDepthImage(), image, kPlaneLength), 0);
        std::free(image);

        // The cells hold what a picture made at the new place gives them, and nothing of
        // the old place.
        const auto moved = KeptHeights(cells);
        // The cells' heights are taken before this point, while the moved item still exists. The
        // old item is deleted before its record is read again, so that only the new one can give
        // the cells their heights. The pane went with the old item and must be fetched anew, and
        // the next move starts from the new item.
        std::string record;
        item->Archive(record);
        delete item;
        item = new CLandscapeItem;
        ASSERT_TRUE(item->UnArchive(record, false, 0, 0));
        pane = item->GetLPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(KeptHeights(cells), moved) << move.dx << ", " << move.dy;
    }
}

TEST_F(LandscapePaneTest, ThePictureShowsHeightBandsAndHidesFlatParts) {
    // Left third black, middle grey, right third white.
    const std::string plane = Plane([](int x, int) { return UInt8(x < 43 ? 0 : x < 86 ? 0x80 : 0xFF); });
    struct Case {
        double height;
        UInt32 flags;
        UInt32 black, grey, white; // the band colours shown, 0x00RRGGBB
    };
    // Twice the height lifts the middle grey to the colour that white has at 0.35, while white
    // keeps its colour. The hollow flag changes all three colours at the same height.
    const Case cases[] = {
        {0.35f, 0, 0x7BF731, 0xADC639, 0x6E3900},
        {0.7, 0, 0x7BF731, 0x6E3900, 0x6E3900},
        {0.35f, CLandscapeItem::kHollowFlag, 0x8DFBFF, 0x3BE6FF, 0x0000B5},
    };
    for (const Case& c : cases) {
        CLandscapeItem* item = Item(Rect{0, 0, 128, 128}, plane, c.height, c.flags);
        CLandscapeItemPane* pane = item->GetLPane();
        ASSERT_NE(pane, nullptr);
        Pump();
        const ImagePixels photo(pane->GetSrcPhotoGWorld());
        const ImagePixels mask(pane->GetSrcMaskGWorld());
        ASSERT_EQ(photo.Width(), 128);
        // Only the three colour bytes are compared; the top byte of the pixel is masked off.
        EXPECT_EQ(photo.Load(20, 64) & 0xFFFFFF, c.black) << c.height;
        EXPECT_EQ(photo.Load(64, 64) & 0xFFFFFF, c.grey) << c.height;
        EXPECT_EQ(photo.Load(110, 64) & 0xFFFFFF, c.white) << c.height;
        EXPECT_EQ(mask.Load(20, 64) & 0xFFFFFF, 0xFFFFFFU) << "flat ground is hidden";
        EXPECT_EQ(mask.Load(110, 64) & 0xFFFFFF, 0x808080U) << "the rest blends half over the grid";
        // Each case ends with its item gone, so the next picture is not laid over it.
        delete item;
    }
}

TEST_F(LandscapePaneTest, AHandleDragIsUndoneAndDeleteIsUndoneAndRedone) {
    CLandscapeItem* item = Item(Rect{40, 40, 160, 160});
    CLandscapeItemPane* pane = item->GetLPane();
    CResizePaneAttachment::SelectCResizePane(pane);
    Pump();
    // Drag the body 40 pixels right and down.
    QWidget* port = mWindow->GetHostWidget();
    // (100, 100) is the middle of the frame from 40 to 160, so the press takes the body, away from
    // the edges.
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, PortOf(100, 100));
    // The stop halfway checks that the offset is measured from the press: 40 + 40 gives 80,
    // whereas adding the offset of each step, 20 and then 40, would give 100.
    QTest::mouseMove(port, PortOf(120, 120));
    QTest::mouseMove(port, PortOf(140, 140));
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, PortOf(140, 140));
    Pump();
    EXPECT_EQ(FrameOf(item).left, 80);
    EXPECT_EQ(FrameOf(item).top, 80);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FrameOf(item).left, 40);
    EXPECT_EQ(FrameOf(item).top, 40);
    // The item and its pane each report a frame, so Undo has to bring back both.
    EXPECT_EQ(pane->GetLayoutFrame().left, 40);

    // Delete, then Undo brings the picture back, and a second Undo takes it away again.
    std::string before;
    item->Archive(before);
    CResizePaneAttachment::SelectCResizePane(pane);
    // After this neither item nor pane may be used. Undo brings the picture back as an entry of
    // the map, which is why it is looked up there and compared by its bytes, not by its pointer.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Count(), 0U);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Count(), 1U);
    CLandscapeItem* back = CLandscapeItem::GetsCLandscapeItemMap().begin()->second;
    ASSERT_NE(back->GetLPane(), nullptr);
    std::string restored;
    back->Archive(restored);
    EXPECT_EQ(restored, before);
    // Undo works as a switch here: after Delete the count goes 0, 1, 0, 1 with each further press.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Count(), 0U);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Count(), 1U) << "the record keeps the picture for the next Undo";
}

TEST_F(LandscapePaneTest, PastedPicturesAreUndoneAndForeignBytesChangeNothing) {
    CLandscapeItem* item = Item(Rect{0, 0, 80, 80});
    CResizePaneAttachment::SelectCResizePane(item->GetLPane());
    EXPECT_TRUE(Enabled(Commands::kCopy));
    mWindow->ObeyCommand(Commands::kCopy, nullptr);
    ASSERT_TRUE(Enabled(Commands::kPaste));
    mWindow->ObeyCommand(Commands::kPaste, nullptr);
    EXPECT_EQ(Count(), 2U);
    mWindow->ObeyCommand(Commands::kUndo, nullptr);
    EXPECT_EQ(Count(), 1U) << "Undo removes the pasted picture";

    std::string record;
    item->Archive(record);
    ByteMutator mutator(34);
    const size_t files = TemporaryFiles();
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = mutator.Mutate(record);
        UScrap::SetData(CMainWindow::kLandscapeScrapType, bytes.data(), SInt32(bytes.size()), true);
        // Called directly, so the bytes reach the reader without the command's enabled state being
        // asked. Some changed records may still make a picture; the extra ones are deleted from
        // the end of the map until one is left, which relies on an item leaving the map when
        // deleted.
        mWindow->PasteLandscape();
        while (Count() > 1) delete std::prev(CLandscapeItem::GetsCLandscapeItemMap().end())->second;
    }
    EXPECT_EQ(TemporaryFiles(), files);
}

TEST_F(LandscapePaneTest, PicturesRestackAndTurnInsideTheGrid) {
    // The second picture spans 40 to 120 across and overlaps both others, which only touch each
    // other at 80.
    CLandscapeItem* a = Item(Rect{0, 0, 80, 80});
    CLandscapeItem* b = Item(Rect{0, 40, 80, 120});
    CLandscapeItem* c = Item(Rect{0, 80, 80, 160});
    // The view reports the index of the selected picture, so asking for a position changes the
    // selection. The picture to be moved must therefore be selected again before each command.
    auto position = [this](CLandscapeItem* item) {
        SInt32 first = 0, last = 0, selected = 0, below = 0, above = 0;
        CResizePaneAttachment::SelectCResizePane(item->GetLPane());
        LandscapeView()->FindCLandscapeItemIndex(first, last, selected, below, above);
        return selected;
    };
    const SInt32 pa = position(a), pc = position(c);
    CResizePaneAttachment::SelectCResizePane(b->GetLPane());
    mWindow->ObeyCommand(FOUR_CHAR_CODE("ldmt"), nullptr);
    EXPECT_GT(position(b), position(c)) << "on top of the third";
    CResizePaneAttachment::SelectCResizePane(b->GetLPane());
    EXPECT_FALSE(Enabled(FOUR_CHAR_CODE("ldmT")));
    // One command takes the picture from above the third to below the first, past both others.
    mWindow->ObeyCommand(FOUR_CHAR_CODE("ldmB"), nullptr);
    EXPECT_LT(position(b), position(a)) << "below the first";
    EXPECT_LT(pa, pc);
    delete a;
    delete c;
    // With the other two gone there is nothing to pass in either direction, so all four stacking
    // commands must be off.
    CResizePaneAttachment::SelectCResizePane(b->GetLPane());
    for (CommandT code : {FOUR_CHAR_CODE("ldmT"), FOUR_CHAR_CODE("ldmt"), FOUR_CHAR_CODE("ldmB"), FOUR_CHAR_CODE("ldmb")})
        EXPECT_FALSE(Enabled(code)) << code;

    // A tall picture at the right edge turns to a wide one that stays inside the grid.
    SInt32 columns = 0, rows = 0;
    mWindow->GetSize(columns, rows);
    const SInt16 right = SInt16(columns * 40);
    // The picture is 40 wide and 160 tall and touches the right edge. Turned about its centre it
    // would reach 60 pixels past the edge (its centre is at right - 20, and half the new width is
    // 80), so it has to be shifted left.
    CLandscapeItem* edge = Item(Rect{40, SInt16(right - 40), 200, right});
    CResizePaneAttachment::SelectCResizePane(edge->GetLPane());
    ASSERT_TRUE(Enabled(FOUR_CHAR_CODE("Rot0")));
    EXPECT_FALSE(Enabled(FOUR_CHAR_CODE("Rot1")));
    mWindow->ObeyCommand(FOUR_CHAR_CODE("Rot0"), nullptr);
    const Rect turned = FrameOf(edge);
    EXPECT_EQ(turned.right - turned.left, 160);
    EXPECT_EQ(turned.bottom - turned.top, 40);
    EXPECT_LE(turned.right, right);
    mWindow->ObeyCommand(Commands::kUndo, nullptr);
    EXPECT_EQ(FrameOf(edge).right - FrameOf(edge).left, 40);
}

TEST_F(LandscapePaneTest, DamagedPictureBytesMakeNoPaneAndLeaveNoTemporaryFile) {
    const std::string plane = Gradient();
    ByteMutator mutator(7);
    const size_t files = TemporaryFiles();
    // One item serves all rounds, so each round must leave it without a pane.
    auto* item = new CLandscapeItem;
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = mutator.Mutate(plane);
        GWorldPtr image = nullptr;
        const bool made = CLandscapeItemPane::planeImage2Gworld(bytes.data(), SInt32(bytes.size()), image);
        EXPECT_EQ(made, image != nullptr);
        DisposeOP(image);
        CLandscapeItemPane* pane = nullptr;
        const bool created = CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByPlaneimage(
            item, pane, bytes.data(), SInt32(bytes.size()), false, 0, 0);
        // A change may spare the bytes that matter, so the test does not expect refusal each time,
        // only that the pane is made exactly when the plain conversion succeeds.
        EXPECT_EQ(created, made);
        EXPECT_EQ(pane != nullptr, made) << "no pane, and false, for bytes that make no picture";
        if (pane != nullptr) {
            // Detached first, so the item is not left pointing at a deleted pane in the next round
            // or when it is deleted itself.
            item->SetLPane(nullptr);
            delete pane;
        }
        CLandscapeItemPane* jpegPane = nullptr;
        // The same bytes go to the JPEG reader, whose result is not judged: the round only has to
        // end without a crash, and the final count shows whether a temporary file stayed behind.
        CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByJpegimage(item, jpegPane, bytes.data(),
                                                                       SInt32(bytes.size()), false, 0, 0);
        if (jpegPane != nullptr) {
            item->SetLPane(nullptr);
            delete jpegPane;
        }
    }
    // A crafted head whose size overflows 32 bits.
    std::string crafted = plane;
    // The first side becomes 0x80800080 and the bytes per pixel 0x7F000001. Multiplied with the
    // other side, 128, in 32 bits, they leave only 0x40004000 of a far larger product.
    crafted[8] = crafted[9] = char(0x80);
    crafted[16] = char(0x7F);
    GWorldPtr image = nullptr;
    EXPECT_FALSE(CLandscapeItemPane::planeImage2Gworld(crafted.data(), SInt32(crafted.size()), image));
    EXPECT_EQ(TemporaryFiles(), files);
    delete item;
}

} // namespace
