// The file preview grid: listing, cell layout and ids, one selection across grids, clicks,
// scrolling to the selected cell, and the rows or columns below 1.
#include "tests/support/ScratchFolder.h"
#include "tests/util/ui/PictureFixtures.h"
#include "tests/util/ui/UtilUITest.h"

#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImageFiles.h"
#include "util/ui/CImageView.h"

#include <QtTest/QTest>

#include <algorithm>

namespace {

// The cells take the ids that follow their grid's: the first cell of grid 1000 is 1001, that of
// grid 2000 is 2001.
constexpr PaneIDT kGridID = 1000;
constexpr UInt32 kRed = kTestRed;
constexpr UInt32 kWhite = kTestWhite;

// Takes window coordinates, so a test must add the grid's margin of 10 to a position inside the
// grid.
UInt32 PortPixel(LWindow* window, SInt16 h, SInt16 v) {
    PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    return base[v * (GetPixRowBytes(pixels) / 4) + h] & 0xFFFFFF;
}

void WriteRedBMP(const FSSpec& file) {
    WriteSolidPicture(file, 10, 10, kTestRed, kGraphicBMP);
}

// Pictures p1.bmp ... pN.bmp.
void WritePictures(const ScratchFolder& folder, int count) {
    for (int i = 1; i <= count; ++i) WriteRedBMP(folder.Spec("p" + std::to_string(i) + ".bmp"));
}

// The defaulted comparison lets a test check place, size, row and column of a cell in a single
// expectation.
struct Cell {
    SInt32 h, v, width, height, row, col;
    bool operator==(const Cell&) const = default;
};

Cell CellOf(const CImageViewPane* pane) {
    SPoint32 at;
    SDimension16 size;
    pane->GetFrameLocation(at);
    pane->GetFrameSize(size);
    return Cell{at.h, at.v, size.width, size.height, pane->GetRow(), pane->GetCol()};
}

class ImageViewTest : public UtilUITest {
protected:
    // Two grids side by side, each in a 320 x 220 holder (300 x 200 inside the margins).
    void SetUp() override {
        UtilUITest::SetUp();
        window = Build(R"({"class": "wind", "frame": [0, 40, 640, 220], "panes": [
            {"class": "view", "id": "one ", "frame": [0, 0, 320, 220], "panes": [
                {"class": "ImgV", "id": 1000, "frame": [10, 10, 300, 200]}]},
            {"class": "view", "id": "two ", "frame": [320, 0, 320, 220], "panes": [
                {"class": "ImgV", "id": 2000, "frame": [10, 10, 300, 200]}]}]})");
        ASSERT_NE(window, nullptr);
        grid = dynamic_cast<CImageView*>(window->FindPaneByID(kGridID));
        other = dynamic_cast<CImageView*>(window->FindPaneByID(2000));
        ASSERT_NE(grid, nullptr);
        window->Show();
    }
    void TearDown() override {
        // The grids are panes inside the window and are not deleted on their own; the pointers to
        // them are dead after this line.
        delete window;
        UtilUITest::TearDown();
    }

    // Null when no pane has the id or when the pane found is not a cell; a test uses this to show
    // where the cells end.
    CImageViewPane* CellByID(PaneIDT id) const { return dynamic_cast<CImageViewPane*>(window->FindPaneByID(id)); }

    LWindow* window = nullptr;
    CImageView* grid = nullptr;
    CImageView* other = nullptr;
    ScratchFolder folder;
};

TEST_F(ImageViewTest, SixVisibleItemsInThreeColumnsMakeThreeRowsOfCells) {
    WritePictures(folder, 5);
    ASSERT_EQ(FSpDirCreate(folder.Spec("sub"), 0), noErr);
    folder.Write(".hidden", "x");
    WriteRedBMP(folder.Spec("secret.bmp"));
    FInfo info;
    // The Finder info is read first and written back with one flag added, so that its other fields
    // keep their values.
    FSpGetFInfo(folder.Spec("secret.bmp"), &info);
    info.fdFlags |= kIsInvisible;
    ASSERT_EQ(FSpSetFInfo(folder.Spec("secret.bmp"), &info), noErr);

    grid->SetupCImageView(folder.Spec(""), 2, 3, true);
    // Five pictures and the folder "sub" are counted. The name beginning with a dot and the file
    // flagged invisible are left out.
    EXPECT_EQ(grid->GetPreviewCnt(), 6);
    SDimension32 image;
    grid->GetImageSize(image);
    // The visible 300 x 200 hold 2 rows of 3 columns, so a cell is 100 x 100. Six items would fill
    // two rows exactly, yet the grid has (6 + 3) / 3 = 3 rows, which makes the image 300 high.
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 300);
    SPoint32 unit;
    grid->GetScrollUnit(unit);
    EXPECT_EQ(unit.h, 100);
    EXPECT_EQ(unit.v, 100);
    std::vector<std::string> names;
    for (PaneIDT id = kGridID + 1; id <= kGridID + 9; ++id) {
        CImageViewPane* cell = CellByID(id);
        ASSERT_NE(cell, nullptr) << id;
        // Counted from 0, cell k stands in row k / 3 and column k % 3. Id 1005 gives k = 4, thus
        // row 1, column 1, at (100, 100). The items fill the cells from k = 0 on, so k = 6 to 8
        // are blank.
        const SInt32 k = id - kGridID - 1;
        EXPECT_EQ(CellOf(cell), (Cell{k % 3 * 100, k / 3 * 100, 100, 100, k / 3, k % 3})) << id;
        FSSpec item;
        cell->GetFSSpec(item);
        EXPECT_EQ(cell->HasItem(), k < 6) << id;
        if (cell->HasItem()) names.push_back(item.name);
    }
    EXPECT_EQ(CellByID(kGridID + 10), nullptr);
    // Sorted before comparing, so the test does not depend on the order in which the folder is
    // listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp", "p5.bmp", "sub"}));

    // Pictures draw fitted in their cell; the folder cell stays blank.
    window->UpdatePort();
    // Stops at the sixth cell: the third row begins at 200, below the visible part of the grid.
    for (PaneIDT id = kGridID + 1; id <= kGridID + 6; ++id) {
        const Cell cell = CellOf(CellByID(id));
        FSSpec item;
        CellByID(id)->GetFSSpec(item);
        // The middle of the cell in window coordinates: the grid's margin of 10, the cell's place,
        // and half its side of 100.
        const UInt32 shown = PortPixel(window, SInt16(10 + cell.h + 50), SInt16(10 + cell.v + 50));
        EXPECT_EQ(shown == kRed, item.name != "sub") << item.name;
    }
}

TEST_F(ImageViewTest, RowsOrColumnsBelowOneCountAsOne) {
    WritePictures(folder, 4);
    const struct {
        SInt32 rows, cols;
        bool portrait;
        // A side below 1 becomes 1, and the other direction gets (items + n) / n lines. With 4
        // items, 0 x 3 portrait gives (4 + 3) / 3 = 2 rows of 3, so 6 cells; 2 x -1 gives 5 rows
        // of 1. In landscape, 0 x 2 gives 5 columns of 1 cell, and 3 x 0 gives (4 + 3) / 3 = 2
        // columns of 3, each cell 200 / 3 = 66 high.
        SInt32 cellWidth, cellHeight, cells;
    } cases[] = {{0, 3, true, 100, 200, 6}, {2, -1, true, 300, 100, 5}, {0, 2, false, 150, 200, 5},
                 {3, 0, false, 300, 66, 6}};
    for (const auto& c : cases) {
        grid->SetupCImageView(folder.Spec(""), c.rows, c.cols, c.portrait);
        EXPECT_EQ(grid->GetPreviewCnt(), 4);
        EXPECT_EQ(grid->GetPreviewRow(), std::max(c.rows, SInt32(1)));
        EXPECT_EQ(grid->GetPreviewCol(), std::max(c.cols, SInt32(1)));
        EXPECT_EQ(grid->GetSubPanes().size(), size_t(c.cells)) << c.rows << " x " << c.cols;
        const Cell first = CellOf(CellByID(kGridID + 1));
        EXPECT_EQ(first.width, c.cellWidth) << c.rows << " x " << c.cols;
        EXPECT_EQ(first.height, c.cellHeight) << c.rows << " x " << c.cols;
    }
    // Both below 1: nothing happens, the grid stays.
    grid->SetupCImageView(folder.Spec(""), 0, 0, true);
    // Six is the cell count of the last case above, 2 columns of 3 rows.
    EXPECT_EQ(grid->GetSubPanes().size(), 6u);
}

TEST_F(ImageViewTest, ALandscapeGridSelectsByItemButNotByNumber) {
    WritePictures(folder, 5);
    grid->SetupCImageView(folder.Spec(""), 2, 1, false);
    // Columns: (5 + 2) / 2 = 3; cells go column by column.
    EXPECT_EQ(CellOf(CellByID(kGridID + 2)), (Cell{0, 100, 300, 100, 1, 0}));
    // With two rows to a column, the third cell opens the second column, one full width of 300 to
    // the right.
    EXPECT_EQ(CellOf(CellByID(kGridID + 3)), (Cell{300, 0, 300, 100, 0, 1}));
    // Item 1 exists, but a landscape grid refuses the number and selects nothing. Selecting by
    // file, below, works in the same grid.
    EXPECT_FALSE(grid->SetSelectPreview(SInt32(1)));
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), nullptr);
    FSSpec item;
    CellByID(kGridID + 3)->GetFSSpec(item);
    EXPECT_TRUE(grid->SetSelectPreview(item));
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), CellByID(kGridID + 3));
    SPoint32 scroll;
    grid->GetScrollPosition(scroll);
    // The chosen cell stands in column 1, and the grid scrolls sideways by one cell width to bring
    // it to the left edge.
    EXPECT_EQ(scroll.h, 300);
    // A file the grid does not list is refused, and the earlier selection stays, as the two checks
    // below show.
    EXPECT_FALSE(grid->SetSelectPreview(folder.Spec("missing.bmp")));
    FSSpec chosen;
    EXPECT_TRUE(grid->GetSelectPreview(chosen));
    EXPECT_EQ(chosen, item);
}

TEST_F(ImageViewTest, SelectingInTheLastItemRowScrollsToTheRowBeforeIt) {
    WritePictures(folder, 9);
    grid->SetupCImageView(folder.Spec(""), 1, 3, true);
    // Cells 200 high; rows 0 to 2 hold items 1-3, 4-6, 7-9; row 3 is empty.
    const struct {
        SInt32 number, scroll;
    } cases[] = {{4, 200}, {8, 200}, {2, 0}, {6, 200}, {7, 200}};
    for (const auto& c : cases) {
        ASSERT_TRUE(grid->SetSelectPreview(c.number));
        SPoint32 scroll;
        grid->GetScrollPosition(scroll);
        EXPECT_EQ(scroll.v, c.scroll) << c.number;
    }
    // Numbers count from 1 to the number of items, so with nine pictures both 10 and 0 are
    // refused.
    EXPECT_FALSE(grid->SetSelectPreview(SInt32(10)));
    EXPECT_FALSE(grid->SetSelectPreview(SInt32(0)));
}

// Keeps each message with its parameter in the order of arrival, so a test can tell silence from a
// message and look at the last one. The parameter is stored as a bare pointer and is compared, not
// followed.
class Heard : public LListener {
public:
    void ListenToMessage(MessageT message, void* param) override { heard.emplace_back(message, param); }
    std::vector<std::pair<MessageT, void*>> heard;
};

TEST_F(ImageViewTest, ClicksSelectAndADoubleClickIsPassedOn) {
    WritePictures(folder, 2);
    grid->SetupCImageView(folder.Spec(""), 2, 3, true);
    Heard heard;
    // The listener is attached to the grid, not to the cells, yet the message it hears carries the
    // clicked cell as its parameter.
    grid->AddListener(&heard);
    window->UpdatePort();
    QWidget* port = window->GetHostWidget();
    // A blank cell (the fourth) takes no click.
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(10 + 250, 10 + 50));
    // The click falls 250 from the grid's left edge, in the third column, past the two cells that
    // hold items. The selection must still be empty here.
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), nullptr);
    // A double click on an unselected cell: the first click selects, the second is heard.
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(10 + 150, 10 + 50));
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), CellByID(kGridID + 2));
    // The first click changes the selection without sending a message, so a listener cannot learn
    // of a new selection this way.
    EXPECT_TRUE(heard.heard.empty());
    // The second click lands one pixel further right, still in the same cell, and counts as the
    // second half of the double click.
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(10 + 151, 10 + 50));
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(10 + 151, 10 + 50));
    ASSERT_FALSE(heard.heard.empty());
    EXPECT_EQ(heard.heard.back(), (std::pair<MessageT, void*>{CImageViewPane::msg_ImageDoubleClick, CellByID(kGridID + 2)}));
}

TEST_F(ImageViewTest, OneSelectionAcrossGrids) {
    WritePictures(folder, 2);
    grid->SetupCImageView(folder.Spec(""), 2, 3, true);
    other->SetupCImageView(folder.Spec(""), 2, 3, true);
    window->UpdatePort();
    ASSERT_TRUE(grid->SetSelectPreview(SInt32(1)));
    // The selection frame: a 2-pixel square in the highlight colour inside a white one.
    const UInt32 framed = PortPixel(window, 10 + 1, 10 + 50);
    // The point is one pixel in from the left edge of the first cell, where the selection frame
    // runs and the fitted picture does not reach.
    EXPECT_NE(framed, kWhite);
    ASSERT_TRUE(other->SetSelectPreview(SInt32(2)));
    // The selection is reached through a static function and is common to both grids: choosing
    // item 2 in the second grid makes its cell 2002 the selected one and takes the selection from
    // the first grid.
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), dynamic_cast<CImageViewPane*>(window->FindPaneByID(2002)));
    // The old frame is gone from the port with no UpdatePort call in between, so changing the
    // selection also redraws the cell that lost it.
    EXPECT_EQ(PortPixel(window, 10 + 1, 10 + 50), kWhite);
    // Rebuilding the grid that holds the selection leaves none.
    other->SetupCImageView(folder.Spec(""), 2, 3, true);
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), nullptr);
    FSSpec untouched = folder.Spec("x");
    // With nothing selected the call still returns true and leaves its argument alone. A caller
    // who must know whether there is a selection has to look at the selected cell instead.
    EXPECT_TRUE(grid->GetSelectPreview(untouched));
    EXPECT_EQ(untouched, folder.Spec("x"));
}

// The preview fills the rectangle less a tenth of its width and height on each side; a file
// that cannot be read leaves the image as it was.
TEST_F(ImageViewTest, AnImagePreviewFillsTheInsetRectangle) {
    WriteRedBMP(folder.Spec("p.bmp"));
    GWorldPtr page = SolidImage(120, 60, kWhite);
    Rect r{0, 0, 60, 100}; // 100 wide, 60 high: inset by 10 and 6
    CImageView::drawImagePreview(folder.Spec("p.bmp"), page, 0, r);
    // Across, red runs from 10 to 89, as 100 - 10 = 90 is the first pixel past it; downwards it
    // starts at 6. The 10 x 10 picture thus fills 80 x 48 without keeping its proportions. Pixel
    // 110 lies on the page but outside the rectangle and stays white.
    EXPECT_EQ(ImagePixel(page, 9, 30), kWhite);
    EXPECT_EQ(ImagePixel(page, 10, 30), kRed);
    EXPECT_EQ(ImagePixel(page, 89, 30), kRed);
    EXPECT_EQ(ImagePixel(page, 90, 30), kWhite);
    EXPECT_EQ(ImagePixel(page, 50, 5), kWhite);
    EXPECT_EQ(ImagePixel(page, 50, 6), kRed);
    EXPECT_EQ(ImagePixel(page, 110, 30), kWhite);

    GWorldPtr blank = SolidImage(120, 60, kWhite);
    CImageView::drawImagePreview(folder.Spec("missing.bmp"), blank, 0, r);
    EXPECT_EQ(ImagePixel(blank, 50, 30), kWhite);
    DisposeGWorld(page);
    DisposeGWorld(blank);
}

} // namespace
