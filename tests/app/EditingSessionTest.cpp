// A user's session on the sample layout with real widgets, from start to end: palette
// pieces dropped on a cell and into a selection framed by the rubber band, cells dragged to
// move and (with Ctrl) copy them, copy and paste by the keys, Delete on the grid and on a
// landscape picture; after each edit Ctrl+Z undoes it and a second Ctrl+Z redoes it, the
// Undo item naming what it takes back (a paste saves no record: Ctrl+Z then takes back the
// edit before it). The session runs once without an idle pass between
// the edits and their undo, and once with one after every step. It ends with Save As in
// the real file dialog, Open through the file chooser and Save again, which writes the
// same bytes.
#include "tests/app/DropFixture.h"

#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/CTrackItem.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UFileChooser.h"
#include "platform/ui/UScrap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "tests/support/ui/UITestSupport.h"
#include "util/ui/CResizePaneAttachment.h"

#include <QFileDialog>
#include <QTest>
#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace {

using Commands = CMainWindowCommandTable;

// The Undo item's texts: an empty store, a track record first, a landscape record first.
constexpr const char* kCantUndo = "Can't Undo";
constexpr const char* kUndoTrack = "Undo Track";
constexpr const char* kUndoLandscape = "Undo Landscape";

ino_t FileNumber(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Layouts compare as equal bytes; a difference is told by where it starts, not in full.
testing::AssertionResult SameLayout(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return testing::AssertionFailure() << "the layouts differ from byte " << (at.first - actual.begin()) << " ("
                                       << actual.size() << " bytes, " << expected.size() << " expected)";
}

class EditingSessionTest : public DropFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DropFixture::SetUp();
        if (mWindow == nullptr) return;
        CLandscapeItemPane::RegisterWithModel();
        CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
        const std::string path = SamplePath();
        const size_t slash = path.rfind('/');
        FSSpec sample{path.substr(0, slash), path.substr(slash + 1)};
        ASSERT_EQ(mWindow->LoadFile(sample), noErr);
        Pump();
        ExpectTheEditorTakesTheKeys();
        mColumns = View()->GetColumns();
        mRows = View()->GetRows();
    }
    void TearDown() override {
        FileChooserScript::Clear();
        CMainWindow::SetSaveAsChooser(nullptr);
        DropFixture::TearDown();
        CLandscapeItemPaneHook::Register(nullptr);
    }

    // A load shows the progress window, which takes the keys while it reads: they come back
    // to the editor.
    void ExpectTheEditorTakesTheKeys() {
        EXPECT_TRUE(QTest::qWaitForWindowActive(Port()->window(), UITest::kPatienceMs))
            << "the editor did not get the keys back after a load";
    }
    // Whether the idle pass runs after every step.
    bool IdlePasses() const { return GetParam(); }
    void Settle() {
        if (IdlePasses()) Idle();
    }

    // Everything the edits may change: the cells of every level and the landscape items
    // (in an order that does not hang on the serials a restored item is given).
    std::string Layout() const {
        std::string all;
        for (SInt32 level = 0; level < CMainWindow::kLandscapeLayer; ++level) {
            all += Cells(At(0, 0), At(mColumns - 1, mRows - 1), level);
        }
        std::vector<std::string> items;
        for (const auto& entry : CLandscapeItem::GetsCLandscapeItemMap()) {
            entry.second->Archive(items.emplace_back());
        }
        std::sort(items.begin(), items.end());
        for (const std::string& item : items) all += item;
        return all;
    }
    // Every cell with content shows it in a pane, and the grid holds no cell past its edges.
    void ExpectAPanePerFilledCell() const {
        for (SInt32 level = 0; level < CMainWindow::kLandscapeLayer; ++level) {
            const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level);
            if (map == nullptr) continue;
            for (const auto& entry : *map) {
                CTrackItem* item = entry.second;
                const TrackCell cell = item->GetTrackCell();
                EXPECT_TRUE(cell.column >= 0 && cell.column < mColumns && cell.row >= 0 && cell.row < mRows);
                if (!item->IsEmpty()) {
                    EXPECT_NE(item->GetLPane(), nullptr) << level << ": " << cell.column << "," << cell.row;
                }
            }
        }
    }
    // The Undo item's text as the Edit menu shows it now.
    static std::string UndoText() {
        LMenuBar* menus = LMenuBar::GetCurrentMenuBar();
        menus->UpdateMenus();
        return menus->ItemText(Commands::kUndo);
    }
    // After an edit that changed the layout from before: Ctrl+Z gives before back and a
    // second Ctrl+Z the edit again, the Undo item naming the record's kind all along.
    void ExpectUndoAndRedo(const std::string& before, const char* undoText) {
        const std::string after = Layout();
        EXPECT_FALSE(SameLayout(after, before)) << "the edit changed nothing";
        EXPECT_TRUE(mWindow->IsModified());
        EXPECT_EQ(UndoText(), undoText);
        for (const std::string* expected : {&before, &after}) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            Settle();
            EXPECT_TRUE(SameLayout(Layout(), *expected)) << (expected == &before ? "undo" : "redo");
            EXPECT_EQ(UndoText(), undoText);
            ExpectAPanePerFilledCell();
        }
    }

    void Click(TrackCell cell, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(Port(), Qt::LeftButton, modifiers, PortPointOf(cell));
        Pump();
    }
    // Frames the cells from a to b with the rubber band (a Shift drag) and lets go.
    void RubberBand(TrackCell a, TrackCell b) {
        QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(a));
        QTest::mouseMove(Port(), PortPointOf(b));
        TrackCell first;
        TrackCell last;
        EXPECT_TRUE(View()->GetHilitedTrackArea(first, last)) << "no band while dragging";
        QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(b));
        Pump();
        ExpectSelected(a, b);
    }
    static void ExpectSelected(TrackCell a, TrackCell b) {
        SInt32 level = -1;
        Rect cells{};
        ASSERT_GT(CTrackItem::GetSelectTrackRange(level, cells), 0);
        EXPECT_EQ(level, 0);
        EXPECT_EQ(cells.left, std::min(a.column, b.column));
        EXPECT_EQ(cells.top, std::min(a.row, b.row));
        EXPECT_EQ(cells.right, std::max(a.column, b.column));
        EXPECT_EQ(cells.bottom, std::max(a.row, b.row));
    }
    static void ExpectTrackOn(TrackCell a, TrackCell b, bool expected) {
        for (SInt32 row = a.row; row <= b.row; ++row) {
            for (SInt32 column = a.column; column <= b.column; ++column) {
                EXPECT_EQ(HasTrack(column, row), expected) << column << "," << row;
            }
        }
    }

    SInt32 mColumns = 0;
    SInt32 mRows = 0;
};

// Level 0 of the sample: the main line on row 2 from column 1 to 10 (a signal on 2, a
// switch on 4, a station on 6, a signal on 8, a crossing on 9, a buffer stop on 10), a
// straight tunnel on row 8 from column 8 and a diagonal one from (8, 7) to (13, 2); the
// pond's picture covers (0, 7) to (2, 9).
TEST_P(EditingSessionTest, EveryEditOnTheSampleIsUndoneAndRedoneAndTheLayoutSavesAlike) {
    EXPECT_EQ(UndoText(), kCantUndo);
    EXPECT_FALSE(mWindow->IsModified());

    {
        SCOPED_TRACE("a palette piece dropped outside the selection");
        Click(At(0, 5));
        ExpectSelected(At(0, 5), At(0, 5));
        const std::string before = Layout();
        EXPECT_EQ(DropEntry(mRail.get(), At(3, 4)), Qt::MoveAction);
        Settle();
        EXPECT_TRUE(HasTrack(3, 4));
        ExpectSelected(At(3, 4), At(3, 4));
        ExpectUndoAndRedo(before, kUndoTrack);
    }
    {
        SCOPED_TRACE("a palette piece dropped into a 3 x 2 selection");
        RubberBand(At(5, 1), At(7, 2));
        const std::string before = Layout();
        // Onto the station's cell: its pane lays the piece on all six cells.
        EXPECT_EQ(DropEntry(mRail.get(), At(6, 2)), Qt::MoveAction);
        Settle();
        ExpectTrackOn(At(5, 1), At(7, 2), true);
        ExpectUndoAndRedo(before, kUndoTrack);
    }
    {
        // The move's area covers the switch at (4, 2), which must keep its number.
        SCOPED_TRACE("a cell dragged");
        const std::string before = Layout();
        EXPECT_EQ(DragCell(At(9, 2), At(4, 5)), Qt::MoveAction);
        Settle();
        EXPECT_FALSE(HasTrack(9, 2));
        EXPECT_TRUE(HasTrack(4, 5));
        ExpectUndoAndRedo(before, kUndoTrack);
    }
    {
        SCOPED_TRACE("a cell dragged with Ctrl");
        const std::string before = Layout();
        EXPECT_EQ(DragCell(At(8, 2), At(4, 6), Qt::ControlModifier), Qt::CopyAction);
        Settle();
        EXPECT_TRUE(HasTrack(8, 2));
        EXPECT_TRUE(HasTrack(4, 6));
        ExpectUndoAndRedo(before, kUndoTrack);
    }
    {
        SCOPED_TRACE("the switch copied and pasted into a selection");
        Click(At(4, 2));
        ExpectSelected(At(4, 2), At(4, 2));
        const std::string before = Layout();
        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(SameLayout(Layout(), before));
        EXPECT_TRUE(UScrap::HasData(CMainWindow::kTrackScrapType));
        RubberBand(At(0, 3), At(1, 4));
        Key(Qt::Key_V, Qt::ControlModifier);
        Settle();
        ExpectTrackOn(At(0, 3), At(1, 4), true);
        // Each pasted switch has a number of its own, which it keeps in the file.
        std::set<SInt32> numbers{CTrackItem::FindTrackCell(0, At(4, 2))->GetSwitchControlIndexNumber()};
        for (TrackCell cell : {At(0, 3), At(1, 3), At(0, 4), At(1, 4)}) {
            EXPECT_TRUE(numbers.insert(CTrackItem::FindTrackCell(0, cell)->GetSwitchControlIndexNumber()).second);
        }
        EXPECT_EQ(numbers.count(0), 0u);
        // Paste saves no undo record: Undo takes back the Ctrl drag before it, leaving the
        // pasted switches, and a second Undo redoes the drag.
        const std::string pasted = Layout();
        EXPECT_EQ(UndoText(), kUndoTrack);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Settle();
        EXPECT_FALSE(HasTrack(4, 6));
        ExpectTrackOn(At(0, 3), At(1, 4), true);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Settle();
        EXPECT_TRUE(SameLayout(Layout(), pasted));
        ExpectAPanePerFilledCell();
    }
    {
        SCOPED_TRACE("Delete of the cells the rubber band framed");
        RubberBand(At(3, 3), At(1, 1));
        const std::string before = Layout();
        Key(Qt::Key_Delete);
        Settle();
        ExpectTrackOn(At(1, 1), At(3, 3), false);
        ExpectUndoAndRedo(before, kUndoTrack);
    }
    {
        SCOPED_TRACE("Delete of the pond's picture");
        mWindow->ObeyCommand(CMainWindow::cmd_LayerLast, nullptr);
        Pump();
        ASSERT_EQ(mWindow->GetLevel(), CMainWindow::kLandscapeLayer);
        // Changing the layer forgets the undo record.
        EXPECT_EQ(UndoText(), kCantUndo);
        const size_t items = CLandscapeItem::GetsCLandscapeItemMap().size();
        QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, PortPointOf(At(1, 8)));
        Pump();
        ASSERT_NE(CResizePaneAttachment::FindSelectCResizePane(), nullptr) << "the click selected no picture";
        const std::string before = Layout();
        Key(Qt::Key_Delete);
        Settle();
        EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), items - 1);
        ExpectUndoAndRedo(before, kUndoLandscape);
    }

    // Whatever the idle pass deletes once the edits are over is no content.
    const std::string edited = Layout();
    Idle();
    EXPECT_TRUE(SameLayout(Layout(), edited));
    ExpectAPanePerFilledCell();

    ScratchFolder folder;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        TypeFileName(dialog, QStringLiteral("session"));
        AcceptFileDialog(dialog);
    });
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(folder.Exists("session.vnl"));
    EXPECT_EQ(Title(mWindow), "session.vnl : (14*10)");
    EXPECT_FALSE(mWindow->IsModified());
    const FSSpec file = folder.Spec("session.vnl");
    const std::string saved = ReadForkBytes(file, false);
    const std::string savedResources = ReadForkBytes(file, true);

    const UInt32 choosersShown = FileChooserScript::ShownCount();
    FileChooserScript::Choose(file);
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(FileChooserScript::ShownCount(), choosersShown + 1);
    ExpectTheEditorTakesTheKeys();
    EXPECT_EQ(mWindow->GetCurrentFile(), file);
    EXPECT_TRUE(SameLayout(Layout(), edited)) << "read back";
    EXPECT_EQ(UndoText(), kCantUndo);
    ExpectAPanePerFilledCell();

    const ino_t first = FileNumber(folder.PathOf("session.vnl"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(FileNumber(folder.PathOf("session.vnl")), first) << "Save wrote nothing";
    EXPECT_TRUE(SameLayout(ReadForkBytes(file, false), saved));
    EXPECT_TRUE(SameLayout(ReadForkBytes(file, true), savedResources));
    EXPECT_FALSE(mWindow->IsModified());
}

INSTANTIATE_TEST_SUITE_P(IdlePass, EditingSessionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterEveryStep" : "NeverBetween");
                         });

} // namespace
