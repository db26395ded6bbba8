// The layout size dialog on X: the size check's offsets, the question before cutting off
// track or landscape pictures, and the resize of a layout with track on every level and
// landscape pictures around an anchor.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UScrap.h"
#include "tests/support/ui/UITestSupport.h"
#include "util/Misc.h"
#include "windows/CLayoutSizeArrowButton.h"
#include "windows/CLayoutSizeWindow.h"

#include <QTest>

namespace {

using Dialog = CLayoutSizeWindow;
constexpr ResIDT kQuestion = 2004;

void AnswerQuestion(MessageT message) {
    DialogAnswer answer;
    answer.message = message;
    DialogScript::Answer(kQuestion, answer);
}

TEST(LayoutSizeCheck, OffsetsAndEndsFollowTheAnchor) {
    const struct {
        SInt32 oldSize, newSize, anchor;
        SInt16 offset, end;
    } kCases[] = {
        {10, 12, -1, 0, 10}, {10, 12, 1, 2, 12}, {11, 14, 0, 2, 13}, {4, 1, 0, -2, 2}, {10, 8, -1, 0, 10},
        {150, 999, 1, 849, 999},
    };
    for (const auto& c : kCases) {
        SInt16 offset = 0;
        SInt16 end = 0;
        Dialog::CalcAxis(c.oldSize, c.newSize, c.anchor, offset, end);
        EXPECT_EQ(offset, c.offset) << c.oldSize << " to " << c.newSize << " anchor " << c.anchor;
        EXPECT_EQ(end, c.end) << c.oldSize << " to " << c.newSize << " anchor " << c.anchor;
    }
}

TEST(LayoutSizeArrows, PointAwayWhenGrowingAndTowardWhenShrinking) {
    using Button = CLayoutSizeArrowButton;
    EXPECT_EQ(Button::IconFor(-1, -1, true, true), 906);
    EXPECT_EQ(Button::IconFor(-1, -1, true, false), 913);
    EXPECT_EQ(Button::IconFor(0, -1, false, true), 907);
    EXPECT_EQ(Button::IconFor(0, 1, true, false), 907);
    EXPECT_EQ(Button::IconFor(1, 0, true, false), 910);
    EXPECT_EQ(Button::IconFor(1, 0, false, true), 909);
    EXPECT_EQ(Button::IconFor(2, 0, true, true), Button::kAnchorIcon);
}

TEST(LayoutSizeResize, WithoutTheEditorNothingRuns) {
    EXPECT_FALSE(Dialog::ResizeLayout(12, 12, TrackCell{0, 0}, TrackCell{10, 10}));
    EXPECT_EQ(Dialog::CreateCLayoutSizeWindow(), 0);
}

class LayoutSizeDialogTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Another suite may have left its own editor hook, or none.
        CMainWindow::RegisterWithWindows();
        CTrainControler::InitCTrainControler();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
    }
    void TearDown() override {
        UScrap::ClearData();
        EditorTest::TearDown();
        DeleteMenuBar();
        CTrainControler::DisposeCTrainControler();
    }
    // The dialog runs only while the application is in front: the editor is brought back
    // to the front after each dialog.
    SInt32 Run() {
        mWindow->Select();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mWindow->GetHostWidget()->window(), UITest::kPatienceMs));
        return Dialog::CreateCLayoutSizeWindow();
    }
    void Resize(SInt32 columns, SInt32 rows) {
        mWindow->InitTrackView(columns, rows);
        Pump();
    }
    static void Answer(const std::string& columns, const std::string& rows, MessageT message = msg_OK,
                       std::function<void(LWindow*)> inspect = {}) {
        DialogAnswer answer;
        answer.message = message;
        answer.fields = {{Dialog::kColumnsPane, columns}, {Dialog::kRowsPane, rows}};
        answer.inspect = std::move(inspect);
        DialogScript::Answer(Dialog::kLayoutID, answer);
    }
    static void Anchor(SInt32 column, SInt32 row) {
        Dialog* dialog = Dialog::GetCLayoutSizeWindow();
        ASSERT_NE(dialog, nullptr);
        dialog->SelectArrowButton(column, row);
    }
    SInt32 Columns() {
        SInt32 columns = 0;
        SInt32 rows = 0;
        mWindow->GetDocument()->GetSize(columns, rows);
        return columns;
    }
    SInt32 Rows() {
        SInt32 columns = 0;
        SInt32 rows = 0;
        mWindow->GetDocument()->GetSize(columns, rows);
        return rows;
    }

    CMainWindow* mWindow = nullptr;
};

TEST_F(LayoutSizeDialogTest, AResizeMovesTrackOnEveryLevelAndPicturesByTheOffset) {
    Resize(10, 8);
    for (SInt32 level = 0; level < 5; ++level) Rail(level, 3, level);
    mWindow->GetDocument()->SetEnvironmentLightPos(vertex{0.25, 0.1, -0.2});
    Answer("12", "9", msg_OK, [](LWindow*) { Anchor(2, 2); });
    EXPECT_EQ(Run(), msg_OK);
    EXPECT_EQ(Columns(), 12);
    EXPECT_EQ(Rows(), 9);
    for (SInt32 level = 0; level < 5; ++level) {
        EXPECT_TRUE(HasTrack(level + 2, 4, level)) << level;
        EXPECT_FALSE(HasTrack(level, 3, level)) << level;
    }
    vertex light;
    mWindow->GetDocument()->GetEnvironmentLightPos(light);
    EXPECT_EQ(light.x, 0.0);
    EXPECT_EQ(light.y, 0.0);
    EXPECT_EQ(light.z, 0.0);
    EXPECT_FALSE(mWindow->HasUndo());
    EXPECT_EQ(mWindow->GetLevel(), 0);
}

TEST_F(LayoutSizeDialogTest, CuttingOffTrackOrAPictureAsksFirst) {
    Resize(10, 8);
    Rail(9, 2);
    // Refused: the size dialog stays open and is then cancelled; nothing changes.
    AnswerQuestion(msg_Cancel);
    Answer("8", "8");
    Answer("8", "8", msg_Cancel);
    EXPECT_EQ(Run(), msg_Cancel);
    EXPECT_EQ(DialogScript::ShownCount(kQuestion), 1u);
    EXPECT_EQ(Columns(), 10);
    EXPECT_TRUE(HasTrack(9, 2));

    // Track and pictures that the new grid leaves out are counted for the question.
    auto* kept = new CLandscapeItem;
    kept->SetFrameRect(Rect{40, 40, 120, 120});
    auto* lost = new CLandscapeItem;
    lost->SetFrameRect(Rect{40, 330, 80, 390});
    SInt32 trackCells = 0;
    SInt32 pictures = 0;
    Dialog::CountCutOff(TrackCell{10, 8}, TrackCell{8, 8}, TrackCell{0, 0}, TrackCell{10, 8}, trackCells, pictures);
    EXPECT_EQ(trackCells, 1);
    EXPECT_EQ(pictures, 1);
    // Anchored right the cut falls on the left: both pictures still reach into the grid.
    Dialog::CountCutOff(TrackCell{10, 8}, TrackCell{8, 8}, TrackCell{-2, 0}, TrackCell{8, 8}, trackCells, pictures);
    EXPECT_EQ(trackCells, 0);
    EXPECT_EQ(pictures, 0);
    delete kept;
    delete lost;
}

TEST_F(LayoutSizeDialogTest, SizesReachTheLayoutsRange) {
    Resize(150, 20);
    Rail(140, 5);
    // The same size resizes nothing, whatever the anchor.
    Answer("150", "20", msg_OK, [](LWindow*) { Anchor(0, 0); });
    EXPECT_EQ(Run(), msg_OK);
    EXPECT_TRUE(HasTrack(140, 5));
    const struct {
        const char* typed;
        SInt32 columns;
    } kCases[] = {{"0", 1}, {"5000", 999}, {"abc", 1}, {"", 1}, {"-5", 1}, {"200", 200}};
    for (const auto& c : kCases) {
        Answer(c.typed, "20", msg_Cancel, [&](LWindow* dialog) {
            SInt32 columns = 0;
            SInt32 rows = 0;
            static_cast<Dialog*>(dialog)->GetSize(columns, rows);
            EXPECT_EQ(columns, c.columns) << c.typed;
            std::string shown;
            Misc::GetDescriptor(dialog, SInt32(Dialog::kColumnsPane), shown);
            EXPECT_EQ(shown, std::to_string(c.columns)) << c.typed;
        });
        EXPECT_EQ(Run(), msg_Cancel);
    }
    EXPECT_EQ(Columns(), 150);
}

} // namespace
