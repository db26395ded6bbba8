// The custom track palette and its piece files: a piece saved from the selection through
// the save dialog, which offers the pieces' folder (made when missing), shown by the open
// palette at once, listed under its category, drawn with its size label and dragged back
// onto the grid; the folder walk (order, types, links, loops); the header's extent; the
// drag outline; and damaged piece files and folders.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CTrackItem.h"
#include "platform/Endian.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FinderInfo.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/DragManager.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/LStaticText.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/RestoredHook.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "util/ResourceForkAccess.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CCustomTrackItem.h"
#include "windows/CCustomTrackView.h"
#include "windows/CCustomTrackWindow.h"
#include "windows/CEditorHook.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The two commands have the same four letters as two pane class ids, but here they are sent as
// commands: this one saves the selection as a piece, the next opens the palette.
constexpr CommandT kSaveCommand = FOUR_CHAR_CODE("CTkV");
constexpr CommandT kPaletteCommand = FOUR_CHAR_CODE("CTkW");

// A track block header whose first and last cells are the given ones, padded to size.
std::string Header(SInt16 firstColumn, SInt16 firstRow, SInt16 lastColumn, SInt16 lastRow,
                   std::size_t size = CCustomTrackItem::kHeaderSize) {
    // The four stores reach up to byte 19, so the buffer holds at least 20 bytes while they run,
    // even when a shorter header is asked for. Header(3, 4, 6, 5) puts 3 at byte 12, 4 at 14, 6 at
    // 16 and 5 at 18, each as a big-endian 16-bit value; a negative cell such as -2 is stored as
    // FFFE.
    std::string bytes(std::max(size, std::size_t(20)), '\0');
    endian::StoreBig(&bytes[12], UInt16(firstColumn));
    endian::StoreBig(&bytes[14], UInt16(firstRow));
    endian::StoreBig(&bytes[16], UInt16(lastColumn));
    endian::StoreBig(&bytes[18], UInt16(lastRow));
    // Cutting comes after the stores, so a header that is too short still carries valid cells in
    // the bytes that remain.
    bytes.resize(size);
    return bytes;
}

// The file must already exist. Its Finder info is read first so that fields other than type and
// flags keep their values; the flags are replaced, so the default 0 clears them. The ASSERT leaves
// only this helper, and the calling test goes on.
void SetType(const std::string& path, OSType type, UInt16 flags = 0) {
    FSSpec spec;
    FSPathMakeFSSpec(path, &spec);
    FInfo info;
    FSpGetFInfo(spec, &info);
    info.fdType = type;
    info.fdFlags = flags;
    ASSERT_EQ(FSpSetFInfo(spec, &info), noErr) << path;
}

// A piece file at the path (folders made as needed).
void MakePiece(const std::string& path, const std::string& block, UInt16 flags = 0) {
    fs::create_directories(fs::path(path).parent_path());
    ScratchFolder::WriteFile(path, block);
    // The type comes last because it is attached to a file that must exist. It is what makes the
    // file a piece: one written without it is not listed, whatever its name or contents.
    SetType(path, CCustomTrackView::kPieceFileType, flags);
}

// Only the names are kept, without folders, so a piece reached twice, directly and through a link,
// appears as the same name twice.
std::vector<std::string> Names(const std::vector<FSSpec>& specs) {
    std::vector<std::string> names;
    for (const FSSpec& spec : specs) names.push_back(spec.name);
    return names;
}

// Gives the tested code its way to the editor window and records failed saves instead of showing a
// message.
class EditorWindowHook : public CEditorHook {
public:
    // Asked anew on each call, so it follows the editor of the running test and gives null when
    // there is none.
    LWindow* GetEditorWindow() override { return CMainWindow::GetCMainWindow(); }
    // The editor's message about a failed save, as the application's hook would show it.
    void ReportSaveFailure(const FSSpec& file, OSErr err) override { failedSaves.push_back({file, err}); }
    // One entry for each reported failure, in order: the file that was to be written and the
    // error.
    std::vector<std::pair<FSSpec, OSErr>> failedSaves;
};

// Each test works on an application folder of its own in a scratch directory, with the pieces
// under data/CustomTrack, so the real library is neither read nor changed.
class CustomTrackTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The application folder is redirected before a palette or save dialog can ask for the
        // pieces' folder.
        AppBundle::SetApplicationFolder(mApp.Path());
        mPieces = mApp.PathOf("data/CustomTrack");
        fs::create_directories(mPieces);
        CEditorHook::Register(&mHook);
        // An answer left by an earlier test would otherwise be taken by the first save dialog of
        // this one.
        FileChooserScript::Clear();
    }
    void TearDown() override {
        SetDragRunner({});
        // The palette goes first, while the hook and the editor it was opened from still exist.
        // Deleting null is harmless when a test opened none or closed it.
        delete CCustomTrackWindow::GetCCustomTrackWindow();
        // Puts back the hook that was registered before SetUp. The registry holds a pointer to
        // mHook, which dies with this fixture.
        mBeforeHook.Restore();
        FileChooserScript::Clear();
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        EditorTest::TearDown();
        DeleteMenuBar();
    }
    // Walks into a fresh list, so the result holds just what the folder gives; the method itself
    // appends to the list it is handed.
    static std::vector<FSSpec> Collect(const std::string& folder) {
        FSSpec spec;
        FSPathMakeFSSpec(folder, &spec);
        std::vector<FSSpec> pieces;
        CCustomTrackView::CollectCCustomTrackItemFSSpec(spec, pieces);
        return pieces;
    }
    static CCustomTrackView* Grid(CCustomTrackWindow* palette) {
        return dynamic_cast<CCustomTrackView*>(palette->FindPaneByID(CCustomTrackWindow::kGridPane));
    }
    // The grid may also hold cells without a piece, and these are left out. The order is that of
    // the grid's sub-panes. The pointers last only until the grid is rebuilt, so callers fetch
    // them again after a category change.
    static std::vector<CCustomTrackItem*> Cells(CCustomTrackWindow* palette) {
        std::vector<CCustomTrackItem*> cells;
        for (LPane* pane : Grid(palette)->GetSubPanes()) {
            auto* cell = dynamic_cast<CCustomTrackItem*>(pane);
            if (cell != nullptr && cell->HasItem()) cells.push_back(cell);
        }
        return cells;
    }
    // The palette is looked up after the pump, when its pending events are done. mEditor is null
    // in tests that make no editor, and the palette then opens without one.
    CCustomTrackWindow* OpenPalette() {
        CCustomTrackWindow::CreateCCustomTrackWindow(CCustomTrackWindow::kLayoutID, mEditor);
        Pump();
        return CCustomTrackWindow::GetCCustomTrackWindow();
    }

    ScratchFolder mApp;
    std::string mPieces;
    EditorWindowHook mHook;
    RestoredHook<CEditorHook> mBeforeHook;
    CMainWindow* mEditor = nullptr;
};

TEST_F(CustomTrackTest, APieceSavedFromTheSelectionIsListedDrawnWithItsLabelAndDroppedBack) {
    mEditor = MakeActiveEditor();
    ASSERT_NE(mEditor, nullptr);
    // Rails lie in columns 2 to 5 of row 3, and the selection covers exactly these, which gives a
    // piece of 4 by 1 cells.
    for (SInt32 column = 2; column < 6; ++column) Rail(column, 3);
    CTrackItem::SetSelectTrack(0, TrackCell{2, 3}, TrackCell{5, 3});
    fs::create_directories(mPieces + "/Straights");
    FSSpec chosen;
    FSPathMakeFSSpec(mPieces + "/Straights/Four", &chosen);
    // The answer has to be waiting before the command is sent, because the command asks for the
    // file and saves before it returns.
    FileChooserScript::Choose(chosen);
    mEditor->ObeyCommand(kSaveCommand, nullptr);
    ASSERT_EQ(FileChooserScript::LastSave().defaultName, "untitled");
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(chosen, &info), noErr);
    EXPECT_EQ(info.fdType, CCustomTrackView::kPieceFileType);
    std::string picture;
    // The preview is stored as a resource beside the track data, so it is read by type and id and
    // not from the piece's data.
    EXPECT_EQ(LoadResorceBuffer(chosen, CCustomTrackView::kPreviewType, CCustomTrackView::kPreviewID, picture), noErr);

    // The window command opens the palette: the piece under all pieces and its category.
    mEditor->ObeyCommand(kPaletteCommand, nullptr);
    Pump();
    CCustomTrackWindow* palette = CCustomTrackWindow::GetCCustomTrackWindow();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Grid(palette)->GetPreviewCnt(), 1);
    auto* popup = dynamic_cast<LPopupButton*>(palette->FindPaneByID(CCustomTrackWindow::kCategoryPane));
    ASSERT_NE(popup, nullptr);
    // Two entries stand before the categories, so the single folder makes three and "Straights" is
    // item 3.
    ASSERT_EQ(popup->CountMenuItems(), 3);
    EXPECT_EQ(popup->GetMenuItemText(3), "Straights");
    // The item is set and the handler then called by hand, in place of a user's choice from the
    // menu.
    popup->SetCurrentMenuItem(3);
    palette->doSelectCategoryPopupmenu();
    ASSERT_EQ(Cells(palette).size(), 1u);
    CCustomTrackItem* cell = Cells(palette).front();
    TrackCell extent;
    cell->GetTrackCell(extent);
    // The extent counts both end cells: 5 - 2 + 1 = 4 columns and 3 - 3 + 1 = 1 row.
    EXPECT_EQ(extent, (TrackCell{4, 1}));

    // Drawn: the preview and the label 4x1 at the cell's bottom left.
    palette->Refresh();
    Pump();
    Rect drawn;
    ASSERT_TRUE(cell->GetDrawnRect(drawn));
    EXPECT_EQ(cell->SizeLabel(drawn), "4x1");
    Rect frame;
    ASSERT_TRUE(cell->CalcPortFrameRect(frame));
    const QImage port = PortImage(palette);
    // Counts dark pixels in a strip 21 wide and 10 high at the frame's lower left, where the label
    // is drawn. More than five of the 210 mean that text is there, without tying the test to a
    // font.
    int dark = 0;
    for (int y = frame.bottom - 14; y < frame.bottom - 4; ++y) {
        for (int x = frame.left + 1; x < frame.left + 22; ++x) dark += qGray(port.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 5);
    KeepScreenshot("custom-track-palette.png", palette);

    // Dragged onto cell (6, 8) of the empty layout: the four rails come back there.
    NewWithoutSaving(mEditor);
    // The press is at the middle of the cell, in the palette's port coordinates, which serve as
    // positions in its host widget.
    const QPoint press((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    DragOntoCell(palette->GetHostWidget(), press, mEditor, 6, 8);
    // The piece's first cell lands on column 6, so four rails fill 6 to 9. The neighbours 5 and 10
    // must stay empty, which catches a drop shifted or widened by one cell.
    for (SInt32 column = 6; column < 10; ++column) EXPECT_TRUE(HasTrack(column, 8)) << column;
    EXPECT_FALSE(HasTrack(10, 8));
    EXPECT_FALSE(HasTrack(5, 8));
    // A click never selects a piece.
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), nullptr);
}

TEST_F(CustomTrackTest, TheSaveDialogOffersThePiecesFolderMadeWhenMissingAndThePaletteShowsThePieceAtOnce) {
    // The library stands, its pieces' folder not yet.
    fs::remove(mPieces);
    mEditor = MakeActiveEditor();
    ASSERT_NE(mEditor, nullptr);
    // The palette opens before the save and while the folder is missing, so it starts with no
    // pieces and has to notice the new one without being reopened.
    CCustomTrackWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(Grid(palette)->GetPreviewCnt(), 0);
    Rail(2, 3);
    Rail(3, 3);
    CTrackItem::SetSelectTrack(0, TrackCell{2, 3}, TrackCell{3, 3});
    // The folder does not exist yet, and weakly_canonical accepts that while still resolving links
    // in the part that does. The dialog's path can then be compared as text.
    const std::string expected = fs::weakly_canonical(mPieces).string();
    std::string offeredFolder;
    std::string offeredName;
    // Set up before the command, since the dialog is shown and answered while the command runs.
    // The lambda fills the two strings by reference, and they are checked once the command has
    // returned.
    WhenFileDialogShows([&](QFileDialog* dialog) {
        offeredFolder = dialog->directory().absolutePath().toStdString();
        // "fileNameEdit" is the object name of the name field in Qt's own file dialog. A dialog
        // without such a field gives an empty name, and the check on "untitled" fails.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        offeredName = name != nullptr ? name->text().toStdString() : std::string();
        // Saved as offered, and only there.
        if (offeredFolder == expected) AcceptFileDialog(dialog);
    });
    ASSERT_TRUE(LMenuBar::GetCurrentMenuBar()->ChooseCommand(kSaveCommand));
    EXPECT_EQ(offeredFolder, expected);
    EXPECT_EQ(offeredName, "untitled");
    EXPECT_TRUE(fs::is_regular_file(mPieces + "/untitled"));
    // No reopening and no refresh stands between the save and this check: the save itself must
    // have brought the grid from no cells to one.
    ASSERT_EQ(Cells(palette).size(), 1u);
    TrackCell extent;
    Cells(palette).front()->GetTrackCell(extent);
    EXPECT_EQ(extent, (TrackCell{2, 1}));
    Str255 count;
    palette->FindPaneByID(CCustomTrackWindow::kCountPane)->GetDescriptor(count);
    // A Str255 keeps its length in byte 0 and its text from byte 1, without a closing zero. Here
    // count[0] is 7. The text uses "items" for one piece as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(count + 1), count[0]), "1 items");
    KeepScreenshot("custom-track-saved.png");
}

TEST_F(CustomTrackTest, SavingWithoutTrackSelectedSaysSoAndWritesNothing) {
    mEditor = MakeActiveEditor();
    ASSERT_NE(mEditor, nullptr);
    // The selection covers cells that hold no rail, so there is an area but nothing to save.
    CTrackItem::SetSelectTrack(0, TrackCell{2, 3}, TrackCell{4, 4});
    // The count of shown messages runs on from earlier tests, so only the difference is checked.
    const UInt32 before = DialogScript::ShownCount(CWindowUtil::kMessageLayout);
    DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
    mEditor->ObeyCommand(kSaveCommand, nullptr);
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout) - before, 1u);
    // The message takes the place of the file chooser; asking for a name first and refusing
    // afterwards would fail here.
    EXPECT_EQ(FileChooserScript::ShownCount(), 0u);
    EXPECT_TRUE(fs::is_empty(mPieces));
}

TEST_F(CustomTrackTest, TheFolderWalkListsPiecesOnceInOrderWithLinksAndLoops) {
    const std::string block = Header(0, 0, 1, 0);
    MakePiece(mPieces + "/b.tk", block);
    MakePiece(mPieces + "/a.tk", block);
    MakePiece(mPieces + "/Samples/s.tk", block);
    MakePiece(mPieces + "/Other/o.tk", block);
    MakePiece(mPieces + "/Rail/Deep/d.tk", block);
    // Typed as a piece like the others, but the invisible flag must keep it out of every list.
    MakePiece(mPieces + "/hidden.tk", block, kIsInvisible);
    ScratchFolder::WriteFile(mPieces + "/notes.txt", block);
    SetType(mPieces + "/notes.txt", FOUR_CHAR_CODE("TEXT"));
    // No sidecar: no type, no piece.
    ScratchFolder::WriteFile(mPieces + "/bare.tk", block);
    // The link has another name than its target, so the lists show which of the two is reported:
    // it must appear as a.tk.
    fs::create_symlink(mPieces + "/a.tk", mPieces + "/Rail/alias.tk");
    // A category lists the pieces of its sub-folders; the appended list keeps what it held.
    std::vector<FSSpec> rail{FSSpec{"/", "kept"}};
    FSSpec railFolder;
    FSPathMakeFSSpec(mPieces + "/Rail", &railFolder);
    // The result is the length of the whole list, not the number added: the entry already there
    // plus d.tk from Rail/Deep and a.tk through the link make 3.
    EXPECT_EQ(CCustomTrackView::CollectCCustomTrackItemFSSpec(railFolder, rail), 3);
    // Links back up the tree: each folder is walked once.
    fs::create_directory_symlink(mPieces, mPieces + "/Rail/Deep/up");
    // With both links in place, Rail gives d.tk and the linked a.tk, the root then gives its own
    // a.tk and b.tk, and s.tk and o.tk follow from the two folders kept for last. A walk that
    // followed the links again would repeat names or never end.
    fs::create_directory_symlink(mPieces + "/Rail", mPieces + "/Rail/Deep/again");

    // Depth first in name order, a link to a piece listed as the piece, and the folders of
    // strings 74 ("Samples") and 73 ("Other") last, 74's first.
    EXPECT_EQ(Names(Collect(mPieces)), (std::vector<std::string>{"d.tk", "a.tk", "a.tk", "b.tk", "s.tk", "o.tk"}));
    FSSpec root;
    FSPathMakeFSSpec(mPieces, &root);
    // This second method lists a single level and does not look at types, so bare.tk and notes.txt
    // appear here though neither is a piece. The invisible file and the sidecars stay out.
    std::vector<FSSpec> entries;
    CCustomTrackView::CollectFolderFileFSSpec(root, entries);
    EXPECT_EQ(Names(entries),
              (std::vector<std::string>{"Rail", "a.tk", "b.tk", "bare.tk", "notes.txt", "Samples", "Other"}));

    CCustomTrackWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    auto* popup = dynamic_cast<LPopupButton*>(palette->FindPaneByID(CCustomTrackWindow::kCategoryPane));
    // Two fixed entries and three categories. The categories keep the order of the folder list,
    // with Samples and Other at the end.
    ASSERT_EQ(popup->CountMenuItems(), 5);
    EXPECT_EQ(popup->GetMenuItemText(3), "Rail");
    EXPECT_EQ(popup->GetMenuItemText(4), "Samples");
    EXPECT_EQ(popup->GetMenuItemText(5), "Other");
    // The grid counts the linked a.tk and the real one separately, as the walk does.
    EXPECT_EQ(Grid(palette)->GetPreviewCnt(), 6);
    Str255 count;
    palette->FindPaneByID(CCustomTrackWindow::kCountPane)->GetDescriptor(count);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(count + 1), count[0]), "6 items");
}

TEST_F(CustomTrackTest, APieceSavedOverAnotherKeepsNoneOfItsPreview) {
    FSSpec file;
    FSPathMakeFSSpec(mPieces + "/piece", &file);
    std::string block = Header(0, 0, 1, 0);
    // The save stores the preview bytes as they are and does not decode them, so plain text will
    // do.
    std::string picture = "not a picture, but bytes";
    ASSERT_EQ(CCustomTrackView::SaveCCustomTrack(file, block, &picture), noErr);
    std::string stored;
    ASSERT_EQ(LoadResorceBuffer(file, CCustomTrackView::kPreviewType, CCustomTrackView::kPreviewID, stored), noErr);
    EXPECT_EQ(stored, picture);
    // The selection of the new piece made no picture.
    std::string none;
    // An empty picture must remove the old preview, not leave it: otherwise the palette would draw
    // the former piece's picture over the new track.
    ASSERT_EQ(CCustomTrackView::SaveCCustomTrack(file, block, &none), noErr);
    EXPECT_NE(LoadResorceBuffer(file, CCustomTrackView::kPreviewType, CCustomTrackView::kPreviewID, stored), noErr);
    std::string data;
    // A limit of -1 loads the whole block, and a positive one at most that many bytes from the
    // start, as the 10 below shows.
    CCustomTrackView::LoadCCustomTrack(file, data, -1);
    EXPECT_EQ(data, block);
    CCustomTrackView::LoadCCustomTrack(file, data, 10);
    EXPECT_EQ(data, block.substr(0, 10));
}

TEST_F(CustomTrackTest, APieceWhosePreviewCannotBeWrittenLeavesTheOldPieceAsItWas) {
    // The pieces fit under the limit; their previews do not.
    constexpr std::size_t kPreviewBytes = 64 * 1024;
    // The block is only a header and stays far below 16384 bytes, while a preview of 65536 bytes
    // exceeds it. The save therefore fails at the preview, after the data could be written.
    constexpr rlim_t kFileSizeLimit = 16 * 1024;
    FSSpec file;
    FSPathMakeFSSpec(mPieces + "/piece", &file);
    std::string block = Header(0, 0, 1, 0);
    std::string picture(kPreviewBytes, 'o');
    ASSERT_EQ(CCustomTrackView::SaveCCustomTrack(file, block, &picture), noErr);
    // Both forks are kept as bytes for the comparison; the second argument chooses the resource
    // fork.
    const std::string oldData = ReadForkBytes(file, false);
    const std::string oldFork = ReadForkBytes(file, true);

    std::string newBlock = Header(0, 0, 2, 1);
    std::string newPicture(kPreviewBytes, 'n');
    {
        // The block confines the limit to this one save, so it is lifted before the checks run.
        StFileSizeLimit limit(kFileSizeLimit);
        EXPECT_NE(CCustomTrackView::SaveCCustomTrack(file, newBlock, &newPicture), noErr);
    }
    EXPECT_EQ(ReadForkBytes(file, false), oldData);
    EXPECT_EQ(ReadForkBytes(file, true), oldFork);
    // A temporary file left by the failed save would make the count 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(mPieces), fs::directory_iterator()), 2)
        << "the piece and its sidecar, nothing half-written beside them";
}

TEST_F(CustomTrackTest, TheHeaderGivesTheExtentOrNothing) {
    // Both end cells count and the corners may come in either order: 3 to 6 and 4 to 5 give 4 by
    // 2, as do 6 to 3 and -2 to 1 with -1 to 0. A side may have at most 999 cells, so 0 to 998
    // passes and 0 to 999 gives no extent. -32768 to 32767 spans 65536 cells, which would wrap to
    // 0 in 16 bits. A header one byte short gives nothing, even with valid cells.
    const struct {
        std::string header;
        TrackCell extent;
    } cases[] = {
        {Header(3, 4, 6, 5), {4, 2}},
        {Header(6, 5, 3, 4), {4, 2}},
        {Header(-2, -1, 1, 0), {4, 2}},
        {Header(0, 0, 998, 0), {999, 1}},
        {Header(0, 0, 999, 0), {0, 0}},
        {Header(-32768, 0, 32767, 0), {0, 0}},
        {Header(3, 4, 6, 5, CCustomTrackItem::kHeaderSize - 1), {0, 0}},
        {"", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(CCustomTrackItem::ExtentOfHeader(c.header), c.extent);
}

// What the drag shows of a cell.
class OutlineProbe : public CCustomTrackItemDDTask {
public:
    OutlineProbe(const EventRecord& press, LPane* pane) : CCustomTrackItemDDTask(press, pane) {}
    // Asks the task for its outline without starting a drag, so the rectangle can be checked with
    // a default event.
    Rect Outline() {
        Rect frame;
        GetDragFrame(frame);
        return frame;
    }
};

TEST_F(CustomTrackTest, LabelsOutlinesAndIdsOfCells) {
    MakePiece(mPieces + "/two.tk", Header(0, 0, 1, 0));
    MakePiece(mPieces + "/four.tk", Header(0, 0, 3, 1));
    MakePiece(mPieces + "/huge.tk", Header(0, 0, 998, 998));
    CCustomTrackWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(Cells(palette).size(), 3u);
    // The cells follow the name order of the files, not the order in which they were made: four,
    // huge, two.
    CCustomTrackItem* four = Cells(palette)[0];
    CCustomTrackItem* huge = Cells(palette)[1];
    CCustomTrackItem* two = Cells(palette)[2];

    // 2 x 1 at the proportion 1:2 carries no label; at another it does; 4 x 2 always.
    EXPECT_EQ(two->SizeLabel(Rect{0, 0, 30, 60}), "");
    // A Rect lists top, left, bottom, right, so this one is square, while the one above is 60 wide
    // and 30 high and matches the 2 by 1 piece.
    EXPECT_EQ(two->SizeLabel(Rect{0, 0, 60, 60}), "2x1");
    // 60 by 30 also fits the proportion of 4 by 2, yet the label stays: leaving it out is special
    // to the 2 by 1 piece.
    EXPECT_EQ(four->SizeLabel(Rect{0, 0, 30, 60}), "4x2");

    // Without a preview the outline is the piece's cells, 40 pixels each, fitted in the
    // cell; a piece of 999 cells a side fits without overflowing.
    Rect frame;
    two->CalcLocalFrameRect(frame);
    const SInt32 width = frame.right - frame.left;
    EXPECT_EQ(OutlineProbe(EventRecord{}, two).Outline().right - OutlineProbe(EventRecord{}, two).Outline().left,
              width);
    const Rect outline = OutlineProbe(EventRecord{}, two).Outline();
    // At 40 pixels a cell the piece is 80 by 40. Scaled to the full width of the cell it keeps its
    // 2 to 1 shape, so its height is half the width.
    EXPECT_EQ(outline.bottom - outline.top, width / 2);
    // 999 cells of 40 pixels make 39960, more than the 32767 a Rect's 16-bit coordinate can hold,
    // so the size must be scaled down before it is stored in one.
    const Rect square = OutlineProbe(EventRecord{}, huge).Outline();
    EXPECT_EQ(square.right - square.left, std::min<SInt32>(width, frame.bottom - frame.top));
    EXPECT_EQ(square.bottom - square.top, square.right - square.left);

    // A drop naming a cell that is gone never arrives.
    const UInt32 id = two->GetId();
    EXPECT_TRUE(UDragFlavors::AllIDsLive(CCustomTrackItemDDTask::kPieceFlavor, &id, 1));
    // Closing the palette destroys its cells. The id was copied beforehand because the pointer may
    // no longer be used; the same id must now count as dead.
    palette->DoClose();
    EXPECT_FALSE(UDragFlavors::AllIDsLive(CCustomTrackItemDDTask::kPieceFlavor, &id, 1));
}

TEST_F(CustomTrackTest, WideningByAColumnRebuildsAllPiecesAndLessDoesNothing) {
    MakePiece(mPieces + "/Cat/one.tk", Header(0, 0, 0, 0));
    CCustomTrackWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    auto* popup = dynamic_cast<LPopupButton*>(palette->FindPaneByID(CCustomTrackWindow::kCategoryPane));
    // A category is chosen so that a rebuild can be seen: it puts the popup back to all pieces.
    popup->SetCurrentMenuItem(3);
    palette->doSelectCategoryPopupmenu();
    SInt32 columns = 0;
    SInt32 rows = 0;
    palette->calcCustomTrackViewColRow(columns, rows);
    SDimension16 size;
    palette->GetFrameSize(size);
    // The address stands for the cell itself: if it is unchanged after the small resize, the grid
    // was not rebuilt. It is not used again after the larger one, when the cell may be gone.
    const CCustomTrackItem* before = Cells(palette).front();
    palette->ResizeFrameTo(SInt16(size.width + 1), size.height, true);
    EXPECT_EQ(Cells(palette).front(), before);
    EXPECT_EQ(popup->GetCurrentMenuItem(), 3);
    // The width is counted from the original size, not from the one-pixel step, so adding one cell
    // side makes room for exactly one more column.
    palette->ResizeFrameTo(SInt16(size.width + CCustomTrackWindow::kCellSide), size.height, true);
    SInt32 wider = 0;
    palette->calcCustomTrackViewColRow(wider, rows);
    EXPECT_EQ(wider, columns + 1);
    EXPECT_EQ(popup->GetCurrentMenuItem(), CCustomTrackWindow::kAllPiecesItem);
}

TEST_F(CustomTrackTest, DamagedPiecesAndFoldersGiveEmptyCellsNeverACrash) {
    // A real piece as the seed: a saved selection of two rails with its preview.
    mEditor = MakeActiveEditor();
    ASSERT_NE(mEditor, nullptr);
    Rail(1, 1);
    Rail(2, 1);
    CTrackItem::SetSelectTrack(0, TrackCell{1, 1}, TrackCell{2, 1});
    FSSpec seed;
    FSPathMakeFSSpec(mPieces + "/seed.tk", &seed);
    FileChooserScript::Choose(seed);
    mEditor->ObeyCommand(kSaveCommand, nullptr);
    // The seed is held in memory, both its track block and its sidecar, because each round begins
    // by deleting the pieces' folder.
    const std::string block = ReadForkBytes(seed, false);
    const std::string sidecar = ReadForkBytes(seed, true);
    // A seed without track data or sidecar would leave little to damage, and the rounds would pass
    // without testing much.
    ASSERT_GT(block.size(), CCustomTrackItem::kHeaderSize);
    ASSERT_NE(sidecar, "<none>");
    const std::string sidecarPath = mPieces + "/._seed.tk";
    ASSERT_TRUE(fs::exists(sidecarPath));
    const std::string sidecarBytes = mApp.Read("data/CustomTrack/._seed.tk");

    ByteMutator mutator(37);
    for (int round = 0; round < 8; ++round) {
        fs::remove_all(mPieces);
        // Twelve pieces are spread over three folders, four in each. Pieces 0, 4 and 8 are cut to
        // at most 0, 52 and 104 bytes; the others keep a mutated block.
        for (int i = 0; i < 12; ++i) {
            const std::string folder = mPieces + "/F" + std::to_string(i % 3);
            const std::string name = "p" + std::to_string(i) + ".tk";
            MakePiece(folder + "/" + name, i % 4 == 0 ? block.substr(0, size_t(i) * 13) : mutator.Mutate(block));
            // Written after MakePiece, since setting the type there creates a valid sidecar that
            // this one replaces. Damage may also hit the type, so the number of cells in a round
            // is not fixed and not checked.
            ScratchFolder::WriteFile(folder + "/._" + name, mutator.Mutate(sidecarBytes));
        }
        fs::create_directory_symlink(mPieces, mPieces + "/F1/loop");
        CCustomTrackWindow* palette = OpenPalette();
        ASSERT_NE(palette, nullptr);
        // The results are not compared: damaged input has no right answer here, and the calls only
        // have to return. They cover the preview, the outline and the track data of each cell.
        for (CCustomTrackItem* cell : Cells(palette)) {
            Rect rect;
            cell->GetImageRect(rect);
            OutlineProbe(EventRecord{}, cell).Outline();
            std::string data;
            cell->LoadData(data);
        }
        palette->Refresh();
        Pump();
        // Every piece dropped onto the grid: the block reader takes the bytes as they are.
        for (CCustomTrackItem* cell : Cells(palette)) {
            CMainTrackView* grid = CMainTrackView::GetCMainTrackView(0);
            // The last argument alternates between rounds, so both ways of dropping meet damaged
            // blocks. The layout is not emptied in between, and later drops fall on what earlier
            // ones left.
            grid->DropCustomTrack(cell, TrackCell{3, 2}, round % 2 == 1);
        }
        // The palette closes before the next round deletes the files its cells stand for, and the
        // next opening then builds its grid from the new ones.
        palette->DoClose();
    }
}

} // namespace

TEST_F(CustomTrackTest, APieceThatCannotBeWrittenSaysWhyAndWritesNothing) {
    mEditor = MakeActiveEditor();
    ASSERT_NE(mEditor, nullptr);
    Rail(2, 3);
    CTrackItem::SetSelectTrack(0, TrackCell{2, 3}, TrackCell{2, 3});
    // The spec is put together directly from folder and name, and the folder is never made, so the
    // save has no place to write to.
    const FSSpec chosen{mPieces + "/no-folder", "Piece"};
    FileChooserScript::Choose(chosen);
    mEditor->ObeyCommand(kSaveCommand, nullptr);
    // This has to stop the test on failure, since the next lines read the first entry of the list.
    ASSERT_EQ(mHook.failedSaves.size(), 1u) << "the failed save said nothing";
    EXPECT_EQ(mHook.failedSaves[0].first, chosen);
    EXPECT_NE(mHook.failedSaves[0].second, noErr);
    // A failed save must not create the missing folder on its way.
    EXPECT_FALSE(fs::exists(mPieces + "/no-folder"));
}
