// The editor's small dialogs with real widgets: a switch's new number (refused while
// another control has it, its own number changing nothing), the layout's counts and
// polygons, and the question before a custom track piece is replaced.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainControler.h"
#include "model/TrackPt.h"
#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LWindow.h"

#include <map>

namespace {

// Runs the editor's dialogs without a user: a test queues a DialogAnswer for a dialog's layout,
// gives the command that opens it, and then checks the model, the number of messages shown or the
// text that an inspect callback read while the dialog was up. Answers have to be queued before the
// command, because the call runs the dialog to its end. Some tests load the sample and others
// start from a new editor; the track cells and controls they look at are reached through static
// functions of the model.
constexpr CommandT kRenumber = FOUR_CHAR_CODE("rNmS");
constexpr CommandT kLayoutInfo = FOUR_CHAR_CODE("lInf");
constexpr ResIDT kMessageLayout = 2002;
// The sample's numbered switch.
constexpr TrackCell kSwitchCell{4, 2};
constexpr SInt32 kSwitchNumber = 12;

class EditorDialogsTest : public EditorTest {
protected:
    // Queued answers go first: their inspect callbacks refer to local variables of the test body,
    // which has already returned.
    void TearDown() override {
        DialogScript::Clear();
        EditorTest::TearDown();
    }

    CMainWindow* EditorWithSample() {
        CMainWindow* window = MakeEditor();
        const std::string path = SamplePath();
        // Splits at the last slash, so a path ending in Samples/Sample Layout.vnl gives that
        // folder and the plain file name. The load is checked with EXPECT, since ASSERT cannot be
        // used in a function that returns a value.
        FSSpec sample{path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1)};
        EXPECT_EQ(window->LoadFile(sample), noErr);
        return window;
    }

    // Looks the switch up again on each call and gives null when the cell has no item, so a test
    // checks it once before relying on it.
    static CTrackControlItem* Switch() {
        CTrackItem* item = CTrackItem::FindTrackCell(0, kSwitchCell);
        return item != nullptr ? item->HasControl(CTrackControlItem::kSwitch) : nullptr;
    }

    // Numbers another control of the sample (its signal); 0 when it has none.
    static SInt32 TakenNumber() {
        constexpr SInt32 kSignalNumber = 5;
        for (const auto& entry : CTrackControlItem::GetCTrackControlItemMap()) {
            if (entry.second == Switch()) continue;
            // Only the first other control gets the number, and it is set directly on the model.
            // The unmodified cases below depend on this call not marking the document as changed.
            entry.second->SetControlIndexNumber(kSignalNumber);
            return kSignalNumber;
        }
        return 0;
    }

    static DialogAnswer Typed(MessageT message, const std::string& number) {
        DialogAnswer answer;
        answer.message = message;
        answer.fields = {{FOUR_CHAR_CODE("numb"), number}};
        return answer;
    }
};

TEST_F(EditorDialogsTest, ASwitchTakesOnlyANumberNoOtherControlHas) {
    CMainWindow* window = EditorWithSample();
    ASSERT_NE(Switch(), nullptr);
    ASSERT_EQ(Switch()->GetControlIndexNumber(), kSwitchNumber);
    const SInt32 taken = TakenNumber();
    // A zero would mean there is no other control, and the refusal case would then test nothing.
    ASSERT_GT(taken, 0);

    // Starts as true so that a command status left unwritten fails the first check.
    Boolean enabled = true;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    window->FindCommandStatus(kRenumber, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled) << "no switch selected";
    CTrackItem::SetSelectTrack(0, kSwitchCell, kSwitchCell);
    window->FindCommandStatus(kRenumber, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);

    // The row that really changes the number has to stay last: the window stays modified
    // afterwards, and the earlier rows expect it unmodified with number 12.
    const struct {
        std::vector<DialogAnswer> answers;
        SInt32 number;
        // Counts message dialogs, not failed tries: the last row types 5, abc and 77, two of which
        // are refused, yet expects one message.
        UInt32 refusals;
    } cases[] = {
        // Cancelled: nothing changes, whatever was typed.
        {{Typed(msg_Cancel, "77")}, kSwitchNumber, 0},
        // Its own number closes the dialog as it is.
        {{Typed(msg_OK, std::to_string(kSwitchNumber))}, kSwitchNumber, 0},
        // Another control's number is refused with the message and the dialog stays open
        // for the next try; so is no number at all.
        {{Typed(msg_OK, std::to_string(taken)), Typed(msg_OK, "abc"), Typed(msg_OK, "77")}, 77, 1},
    };
    for (const auto& c : cases) {
        const UInt32 messagesBefore = DialogScript::ShownCount(kMessageLayout);
        for (const DialogAnswer& answer : c.answers) DialogScript::Answer(CMainWindow::kSwitchNumberLayout, answer);
        for (UInt32 i = 0; i < c.refusals; ++i) DialogScript::Answer(kMessageLayout, DialogAnswer{});
        window->ObeyCommand(kRenumber, nullptr);
        // A dialog that closed too early, say after the refused 5, would leave abc and 77 queued
        // and fail here.
        EXPECT_FALSE(DialogScript::HasAnswer(CMainWindow::kSwitchNumberLayout));
        EXPECT_EQ(Switch()->GetControlIndexNumber(), c.number);
        EXPECT_EQ(CTrackControlItem::FindControlIndexNumber(c.number), Switch());
        EXPECT_EQ(DialogScript::ShownCount(kMessageLayout) - messagesBefore, c.refusals);
        EXPECT_EQ(window->IsModified(), c.number != kSwitchNumber);
    }
    // The last row moved the switch to 77, so its old number 12 must be free again.
    EXPECT_EQ(CTrackControlItem::FindControlIndexNumber(kSwitchNumber), nullptr);
}

TEST_F(EditorDialogsTest, TheDialogShowsTheSwitchNumber) {
    CMainWindow* window = EditorWithSample();
    CTrackItem::SetSelectTrack(0, kSwitchCell, kSwitchCell);
    std::string shown;
    DialogAnswer answer;
    answer.message = msg_Cancel;
    // Reads the field while the dialog is open. If no dialog comes up, the text stays empty and
    // the comparison fails.
    answer.inspect = [&](LWindow* dialog) {
        Str255 text;
        dialog->FindPaneByID(FOUR_CHAR_CODE("numb"))->GetDescriptor(text);
        shown = PascalToString(text);
    };
    DialogScript::Answer(CMainWindow::kSwitchNumberLayout, answer);
    window->renumberingSwitch();
    EXPECT_EQ(shown, std::to_string(kSwitchNumber));
}

// Cells of one line of each shape, on the ground and raised, with and without structures.
TEST_F(EditorDialogsTest, ACellsPolygonsComeFromItsLinesAndStructure) {
    MakeEditor();
    const struct {
        SInt32 level;
        eTrackType shape;
        CTrackStructureItem::eStructureType structure;
        SInt32 polygons;
    } cases[] = {
        {0, kTrackStraight, CTrackStructureItem::kStructureNone, 44},
        {0, kTrackQuarterCurve, CTrackStructureItem::kStructureNone, 108},
        {0, kTrackLongCurve, CTrackStructureItem::kStructureNone, 116},
        {0, kTrackCornerArc, CTrackStructureItem::kStructureNone, 60},
        {0, kTrackSideCurve, CTrackStructureItem::kStructureNone, 100},
        {0, kTrackDiagonal, CTrackStructureItem::kStructureNone, 56},
        {2, kTrackStraight, CTrackStructureItem::kStructureNone, 88},
        {0, kTrackTypeNone, CTrackStructureItem::kStructureBuiltin1, 96},
        {0, kTrackTypeNone, CTrackStructureItem::kStructureBuiltin2, 676},
        {1, kTrackDiagonal, CTrackStructureItem::kStructureBuiltin3, 112},
        // A 3D item structure whose item is unknown counts nothing.
        {0, kTrackTypeNone, CTrackStructureItem::kStructure3DItem, 0},
    };
    // Gives each row its own cell, columns 0 to 10 of row 0, so no count includes an earlier row's
    // lines.
    SInt16 column = 0;
    for (const auto& c : cases) {
        CTrackItem* item = CMainTrackView::CreateCTrackItem(c.level, TrackCell{column++, 0});
        ASSERT_NE(item, nullptr);
        if (c.shape != kTrackTypeNone) {
            std::vector<Pt> list;
            InitPtList(c.shape, list);
            item->GetCTrack()->AppnedPtList(list, LineItem::kLineRail);
        }
        if (c.structure != CTrackStructureItem::kStructureNone) {
            // Every structure gets the unknown name; the built-in ones still expect their full
            // counts, so only the 3D item row depends on it.
            item->SetTrackStructureItem(new CTrackStructureItem(c.structure, item, "no such item"));
        }
        EXPECT_EQ(CMainTrackView::GetPolygonCount(item), c.polygons) << c.level << " " << c.shape << " " << c.structure;
    }
    EXPECT_EQ(CMainTrackView::GetPolygonCount(nullptr), 0);
}

// The expected polygons come from the same GetPolygonCount that the test above pins to fixed
// values, so this one checks the summing and the panes.
TEST_F(EditorDialogsTest, LayoutInformationCountsTheLayoutsItemsAndPolygons) {
    CMainWindow* window = EditorWithSample();
    SInt32 items = 0;
    SInt32 polygons = 0;
    for (SInt32 level = 0; level < 5; ++level) {
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level)) {
            if (entry.second->IsEmpty()) continue;
            ++items;
            polygons += CMainTrackView::GetPolygonCount(entry.second);
        }
    }
    ASSERT_GT(items, 0);
    bool hollow = false;
    for (const auto& entry : CLandscapeItem::GetsCLandscapeItemMap()) hollow = hollow || entry.second->IsHollow();
    // The sample's grid of 14 by 10 cells at 32 each makes 4480; hollow landscape adds 800 once,
    // however many items are hollow, giving 5280.
    const SInt32 ground = 14 * 10 * 32 + (hollow ? 800 : 0);

    std::map<PaneIDT, std::string> shown;
    DialogAnswer answer;
    answer.inspect = [&](LWindow* dialog) {
        for (PaneIDT id : {FOUR_CHAR_CODE("pyC0"), FOUR_CHAR_CODE("pyC1"), FOUR_CHAR_CODE("pyC2"),
                           FOUR_CHAR_CODE("pyCA"), FOUR_CHAR_CODE("itC0"), FOUR_CHAR_CODE("itC1"),
                           FOUR_CHAR_CODE("itCA")}) {
            Str255 text;
            dialog->FindPaneByID(id)->GetDescriptor(text);
            shown[id] = PascalToString(text);
        }
    };
    DialogScript::Answer(CMainWindow::kLayoutInfoLayout, answer);
    window->ObeyCommand(kLayoutInfo, nullptr);
    EXPECT_EQ(shown[FOUR_CHAR_CODE("itC0")], "0");
    EXPECT_EQ(shown[FOUR_CHAR_CODE("itC1")], std::to_string(items));
    EXPECT_EQ(shown[FOUR_CHAR_CODE("itCA")], std::to_string(items));
    EXPECT_EQ(shown[FOUR_CHAR_CODE("pyC0")], "0");
    EXPECT_EQ(shown[FOUR_CHAR_CODE("pyC1")], std::to_string(polygons));
    EXPECT_EQ(shown[FOUR_CHAR_CODE("pyC2")], std::to_string(ground));
    EXPECT_EQ(shown[FOUR_CHAR_CODE("pyCA")], std::to_string(polygons + ground));
}

TEST_F(EditorDialogsTest, ReplacingACustomPieceIsAskedFirst) {
    CMainWindow* window = MakeEditor();
    // The third row answers with neither button, which counts as agreement: of these answers only
    // Cancel keeps the old piece.
    const struct {
        MessageT message;
        bool replace;
    } cases[] = {{msg_OK, true}, {msg_Cancel, false}, {FOUR_CHAR_CODE("else"), true}};
    for (const auto& c : cases) {
        std::string question;
        DialogAnswer answer;
        answer.message = c.message;
        answer.inspect = [&](LWindow* dialog) {
            Str255 text;
            dialog->FindPaneByID(FOUR_CHAR_CODE("mess"))->GetDescriptor(text);
            question = PascalToString(text);
        };
        DialogScript::Answer(CMainWindow::kOverwritePieceLayout, answer);
        EXPECT_EQ(window->AskOverWriteRailTrack(), c.replace) << c.message;
        EXPECT_EQ(question, "A custom track piece with this name already exists. Replace it?");
    }
}

} // namespace
