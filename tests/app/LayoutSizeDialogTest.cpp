// The layout size dialog on X: the size check's offsets, the question before cutting off
// track or landscape pictures, the resize of a layout with track on every level, vehicles,
// switches and landscape pictures around an anchor, and random texts in the size fields.
#include "tests/app/EditorFixture.h"

#include "app/CLandscapeItemPane.h"
#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"
#include "model/TrackPt.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UScrap.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ui/UITestSupport.h"
#include "util/Misc.h"
#include "windows/CControlWindow.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CLightControlWindow.h"
#include "windows/CLayoutSizeArrowButton.h"
#include "windows/CLayoutSizeWindow.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <climits>
#include <iterator>
#include <set>

namespace {

using Dialog = CLayoutSizeWindow;
constexpr ResIDT kQuestion = 2004;

// Scripts the reply to the question about cutting off contents. Like the size dialog's answers, it
// has to be in place before Run opens the dialog.
void AnswerQuestion(MessageT message) {
    DialogAnswer answer;
    answer.message = message;
    DialogScript::Answer(kQuestion, answer);
}

// The anchor is -1 for left or top, 0 for the centre and 1 for right or bottom. The offset is the
// share of the change put before the old contents, and half cells round away from zero: 11 to 14
// gives 2, 4 to 1 gives -2. The end is the offset plus the old size and is not cut to the new one,
// so 4 to 1 ends at -2 + 4 = 2.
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

// Only the flag of the axis the button lies on matters for a straight arrow. A button above the
// anchor with growing rows and one below it with shrinking rows both point up, hence 907 twice. A
// button two steps away has no arrow of its own and gets kAnchorIcon.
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

// A plain TEST without the editor fixture, so no editor is made here: the resize reports false and
// the dialog call returns 0 instead of a message.
TEST(LayoutSizeResize, WithoutTheEditorNothingRuns) {
    EXPECT_FALSE(Dialog::ResizeLayout(12, 12, TrackCell{0, 0}, TrackCell{10, 10}));
    EXPECT_EQ(Dialog::CreateCLayoutSizeWindow(), 0);
}

// Runs the real dialog from a script: a test sets a start size with Resize, queues replies with
// Answer, calls Run and then looks at the document. An answer queued after Run would come too
// late.
class LayoutSizeDialogTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Another suite may have left its own editor hook, or none.
        CMainWindow::RegisterWithWindows();
        CLandscapeItemPane::RegisterWithModel();
        // Paired with DisposeCTrainControler in TearDown; the vehicle tests read their trains from
        // this controller.
        CTrainControler::InitCTrainControler();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
    }
    void TearDown() override {
        // The clipboard outlives a single test, so it is emptied here to keep scraps set by one
        // test out of the next.
        UScrap::ClearData();
        EditorTest::TearDown();
        DeleteMenuBar();
        CTrainControler::DisposeCTrainControler();
        CLandscapeItemPaneHook::Register(nullptr);
    }
    // The dialog runs only while the application is in front: the editor is brought back
    // to the front after each dialog.
    SInt32 Run() {
        // Returns the message that closed the dialog. The wait uses EXPECT because an ASSERT
        // cannot stand in a function that returns a value.
        mWindow->Select();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mWindow->GetHostWidget()->window(), UITest::kPatienceMs));
        return Dialog::CreateCLayoutSizeWindow();
    }
    // Sets the start size directly on the track view, without the dialog, and lets pending events
    // run so that the window has caught up before the test goes on.
    void Resize(SInt32 columns, SInt32 rows) {
        mWindow->InitTrackView(columns, rows);
        Pump();
    }
    // Queues one reply for one showing of the dialog. The texts are in the fields before inspect
    // runs, and inspect runs before the message takes effect; so inspect can read the size the
    // dialog made of the texts, and an anchor chosen there counts for the resize.
    static void Answer(const std::string& columns, const std::string& rows, MessageT message = msg_OK,
                       std::function<void(LWindow*)> inspect = {}) {
        DialogAnswer answer;
        answer.message = message;
        answer.fields = {{Dialog::kColumnsPane, columns}, {Dialog::kRowsPane, rows}};
        answer.inspect = std::move(inspect);
        DialogScript::Answer(Dialog::kLayoutID, answer);
    }
    // A switch: a straight and a quarter curve leaving the cell by one port.
    static CTrackItem* Switch(SInt32 column, SInt32 row) {
        // Starts from a straight rail and adds the curve's points to the same track.
        // GenerateTrackRailControl has to come last, since the switch control follows from the
        // finished track.
        CTrackItem* item = Rail(column, row);
        std::vector<Pt> curve;
        InitPtList(kTrackQuarterCurve, curve);
        item->GetCTrack()->AppnedPtList(curve, LineItem::kLineRail);
        item->GenerateTrackRailControl();
        return item;
    }
    // Picks the anchor button by column and row from 0 to 2, so (0, 0) is top left, (1, 1) the
    // centre and (2, 2) bottom right. It works only while the dialog is open, which is why the
    // tests call it from inspect.
    static void Anchor(SInt32 column, SInt32 row) {
        Dialog* dialog = Dialog::GetCLayoutSizeWindow();
        ASSERT_NE(dialog, nullptr);
        dialog->SelectArrowButton(column, row);
    }
    // Reads the document rather than the dialog, so it shows what the resize really did. GetSize
    // fills both values, and the rows are dropped here.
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

// Going from 10 by 8 to 12 by 9 with the bottom right corner held puts the new cells at the left
// and top, an offset of (2, 1). The rail at (level, 3) must then stand at (level + 2, 4).
TEST_F(LayoutSizeDialogTest, AResizeMovesTrackOnEveryLevelAndPicturesByTheOffset) {
    Resize(10, 8);
    for (SInt32 level = 0; level < 5; ++level) Rail(level, 3, level);
    mWindow->GetDocument()->SetEnvironmentLightPos(vertex{0.25, 0.1, -0.2});
    Answer("12", "9", msg_OK, [](LWindow*) { Anchor(2, 2); });
    EXPECT_EQ(Run(), msg_OK);
    EXPECT_EQ(Columns(), 12);
    EXPECT_EQ(Rows(), 9);
    // The moved track lies in row 4, so the old cells in row 3 must all be empty; a copy left
    // behind on any level would show up here.
    for (SInt32 level = 0; level < 5; ++level) {
        EXPECT_TRUE(HasTrack(level + 2, 4, level)) << level;
        EXPECT_FALSE(HasTrack(level, 3, level)) << level;
    }
    vertex light;
    mWindow->GetDocument()->GetEnvironmentLightPos(light);
    EXPECT_EQ(light.x, 0.0);
    EXPECT_EQ(light.y, 0.0);
    EXPECT_EQ(light.z, 0.0);
    // A resize leaves no undo step and brings the editor back to level 0.
    EXPECT_FALSE(mWindow->HasUndo());
    EXPECT_EQ(mWindow->GetLevel(), 0);
}

// The resize clears the layout, which sets its environment to the defaults: the layout keeps
// its sky, flags, colours and ground textures, and the open panels show them.
TEST_F(LayoutSizeDialogTest, AResizeKeepsTheEnvironmentAndGroundTexturesThePanelsShow) {
    Resize(10, 8);
    CAppearanceApp* app = CAppearanceApp::GetCAppearanceApp();
    // Both panels are opened before the resize, so the values checked at the end can be right only
    // if the panels follow the layout and are not just freshly filled.
    LWindow* landscape = CLandscapeControlWindow::CreateCLandscapeControlWindow(CLandscapeControlWindow::kLayoutID, app);
    LWindow* light = CLightControlWindow::CreateCLightControlWindow(CLightControlWindow::kLayoutID, app);
    ASSERT_NE(landscape, nullptr);
    ASSERT_NE(light, nullptr);
    CVantorelDocument* document = mWindow->GetDocument();
    document->SetEnvironmentSkyType(2);
    for (UInt32 flag : {CVantorelDocument::kEnvFog, CVantorelDocument::kEnvNoWater, CVantorelDocument::kEnvLandscapeView,
                        CLightControlWindow::kNightFlag}) {
        mWindow->SetEnvironmentControlFlg(flag, true);
    }
    const RGBColor red{0xFFFF, 0, 0};
    document->SetEnvironmentLandscapeColor(red, red, red, red);
    CVantorelDocument::TerrainTextureInfo textures;
    document->GetTerrainTexture(textures);
    textures.SetSlotName(0, "0002.png");
    document->SetTerrainTexture(textures);
    document->SetEnvironmentLightPos(vertex{0.25, 0.1, -0.2});
    CVantorelDocument::EnvironmentInfo before;
    // The snapshot is taken after all settings are made. The light position is the one part of it
    // that is not expected to come back.
    document->GetEnvironmentInfo(before);

    Answer("12", "9");
    EXPECT_EQ(Run(), msg_OK);
    CVantorelDocument::EnvironmentInfo after;
    document->GetEnvironmentInfo(after);
    EXPECT_EQ(after.skyType, before.skyType);
    EXPECT_EQ(after.controlFlg, before.controlFlg);
    // Colours are compared by their three components, as RGBColor is a plain struct without a
    // comparison of its own.
    EXPECT_TRUE(std::equal(std::begin(after.landscapeColor), std::end(after.landscapeColor),
                           std::begin(before.landscapeColor), [](const RGBColor& a, const RGBColor& b) {
                               return a.red == b.red && a.green == b.green && a.blue == b.blue;
                           }));
    EXPECT_EQ(after.lightPos[0], 0.0f) << "the light returns to the centre of the new extent";
    CVantorelDocument::TerrainTextureInfo kept;
    document->GetTerrainTexture(kept);
    EXPECT_EQ(kept.SlotName(0), "0002.png");

    LView* view = CLandscapeControlView::GetCLandscapeControlView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Misc::GetValue(view, SInt32(CLandscapeControlView::kFogPane)), 1);
    // Some controls do not show the stored value as it is: the water box is off because the flag
    // means no water, the sky control counts from 1 and so shows 3 for type 2, and day and night
    // reads 0 when the night flag is set.
    EXPECT_EQ(Misc::GetValue(view, SInt32(CLandscapeControlView::kWaterPane)), 0);
    EXPECT_EQ(Misc::GetValue(view, SInt32(CLandscapeControlView::kSkyPane)), 3);
    EXPECT_EQ(Misc::GetValue(light, SInt32(CLightControlWindow::kDayNightPane)), 0) << "night";
    EXPECT_EQ(Misc::GetValue(mWindow, SInt32(CMainWindow::kShowLandscapePane)), 1);
    delete light;
    delete landscape;
}

TEST_F(LayoutSizeDialogTest, AResizeMovesVehiclesAndPicturesNumbersSwitchesAndEmptiesOurClipboard) {
    Resize(10, 8);
    CTrackItem* first = Switch(3, 2);
    CTrackItem* second = Switch(5, 2);
    // A built-in vehicle: one without its item in the library would not be read back.
    new CTrainItem(first, CTrainItem::kBuiltInSteam, "");
    // The command adds a landscape picture and leaves its pane selected, which is how the test
    // gets hold of it to give it a known frame.
    mWindow->ObeyCommand(FOUR_CHAR_CODE("ldAC"), nullptr);
    CLandscapeItemPane* pane = CLandscapeItemPane::GetSelected();
    ASSERT_NE(pane, nullptr);
    pane->PlaceOnLayoutFrame(Rect{40, 40, 140, 140});
    // Switches read without numbers are numbered after the resize.
    for (CTrackItem* item : {first, second}) item->HasControl(CTrackControlItem::kSwitch)->SetControlIndexNumber(0);
    const char kBytes[] = "track";
    // Two kinds of data go on the clipboard. The resize must remove the editor's own track scrap
    // but leave the text, which may belong to something else.
    UScrap::SetData(CMainWindow::kTrackScrapType, kBytes, sizeof kBytes);
    UScrap::SetData(FOUR_CHAR_CODE("TEXT"), kBytes, sizeof kBytes, false);

    Answer("12", "9", msg_OK, [](LWindow*) { Anchor(2, 2); });
    EXPECT_EQ(Run(), msg_OK);
    // The vehicle is read back as a new one, on the moved cell.
    const std::vector<CTrainItem*>& vehicles = CTrainControler::GetCTrainControler()->GetCTrainItemList();
    ASSERT_EQ(vehicles.size(), 1u);
    // The offset is (2, 1) again, so the vehicle placed on (3, 2) is expected on (5, 3).
    EXPECT_EQ(vehicles.front()->GetCTrackItem()->GetTrackCell(), (TrackCell{5, 3}));
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    Rect frame{};
    CLandscapeItem::GetsCLandscapeItemMap().begin()->second->GetFrameRect(frame);
    // The picture's frame is in pixels, so it moves by whole cells times kCellPixels: two to the
    // right and one down.
    EXPECT_EQ(frame.left, 40 + 2 * TrackCell::kCellPixels);
    EXPECT_EQ(frame.top, 40 + TrackCell::kCellPixels);
    std::set<SInt32> numbers;
    // The switches from (3, 2) and (5, 2) are looked up anew at their moved cells; the pointers
    // first and second belong to the layout before the resize and are not used again.
    for (TrackCell cell : {TrackCell{5, 3}, TrackCell{7, 3}}) {
        CTrackItem* item = CTrackItem::FindTrackCell(0, cell);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->HasControl(CTrackControlItem::kSwitch), nullptr);
        numbers.insert(item->HasControl(CTrackControlItem::kSwitch)->GetControlIndexNumber());
    }
    // Two entries in the set mean the numbers differ, and no 0 among them means both switches were
    // really numbered.
    EXPECT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers.count(0), 0u);
    EXPECT_FALSE(UScrap::HasData(CMainWindow::kTrackScrapType));
    EXPECT_TRUE(UScrap::HasData(FOUR_CHAR_CODE("TEXT")));
}

// The resize clears the layout before its vehicles come back: the run panel offers Start
// for the standing trains afterwards, not the empty layout's greyed buttons.
TEST_F(LayoutSizeDialogTest, AfterAResizeTheRunPanelOffersToStartTheStandingTrains) {
    Resize(10, 8);
    new CTrainItem(Rail(3, 2), CTrainItem::kBuiltInSteam, "");
    CControlWindow* panel = CControlWindow::CreateCControlWindow(CControlWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(panel, nullptr);
    // A pane that cannot be found counts as not enabled.
    const auto enabled = [panel](PaneIDT id) {
        LPane* pane = panel->FindPaneByID(id);
        return pane != nullptr && pane->IsEnabled();
    };
    // Start must be offered before the resize already, otherwise the same check afterwards would
    // say nothing about the resize.
    ASSERT_TRUE(enabled(CControlWindow::kStartPane));
    Answer("12", "30", msg_OK, [](LWindow*) { Anchor(1, 1); });
    EXPECT_EQ(Run(), msg_OK);
    ASSERT_EQ(CTrainControler::GetCTrainControler()->GetTrainCount(), 1);
    EXPECT_TRUE(enabled(CControlWindow::kStartPane));
    EXPECT_FALSE(enabled(CControlWindow::kStopPane));
    EXPECT_FALSE(enabled(CControlWindow::kZoomPane)) << "no 3D view";
    delete panel;
}

// Growing around the anchor scrolls the grid to where the old contents went; the scroll
// bars show that place, so a step on a bar moves on from there instead of jumping back.
TEST_F(LayoutSizeDialogTest, AfterAResizeTheScrollBarsShowWhereTheGridStands) {
    Resize(10, 8);
    Answer("999", "999", msg_OK, [](LWindow*) { Anchor(1, 1); });
    EXPECT_EQ(Run(), msg_OK);
    SInt16 column = 0;
    SInt16 row = 0;
    SInt16 end = 0;
    // The dialog's centre button (1, 1) is anchor 0 for CalcAxis. Growing from 10 to 999 adds 989
    // columns and gives an offset of 495; 8 to 999 adds 991 rows and gives 496. The end is needed
    // only to make the call.
    Dialog::CalcAxis(10, 999, 0, column, end);
    Dialog::CalcAxis(8, 999, 0, row, end);
    auto* base = dynamic_cast<CMainTrackViewBase*>(mWindow->FindPaneByID(CMainTrackViewBase::kID));
    ASSERT_NE(base, nullptr);
    const SPoint32 scroll = base->GetLayerScroll();
    EXPECT_EQ(scroll.h, column * TrackCell::kCellPixels);
    EXPECT_EQ(scroll.v, row * TrackCell::kCellPixels);

    QScrollBar* horizontal = nullptr;
    // Each scroll bar under the window must agree with the grid's scroll position on its axis. The
    // horizontal one is kept for the step below.
    for (QScrollBar* bar : mWindow->GetHostWidget()->findChildren<QScrollBar*>()) {
        EXPECT_EQ(bar->value(), bar->orientation() == Qt::Horizontal ? scroll.h : scroll.v);
        if (bar->orientation() == Qt::Horizontal) horizontal = bar;
    }
    ASSERT_NE(horizontal, nullptr);
    // Acts like one click on the bar's arrow. Had the bar kept its old value, the grid would jump
    // back near the start instead of moving on by one step.
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Pump();
    EXPECT_EQ(base->GetLayerScroll().h, scroll.h + horizontal->singleStep());
    EXPECT_EQ(base->GetLayerScroll().v, scroll.v);
}

TEST_F(LayoutSizeDialogTest, RandomSizeTextsWithOKResizeToTheSizesShown) {
    Resize(10, 8);
    // The fixed seed gives the same texts on each run, so a failure can be repeated. In 24 rounds
    // each of the six seed texts is used four times per field, with rows one seed ahead of
    // columns.
    ByteMutator mutator(38);
    const std::string kSeeds[] = {"12", "9", "150", "-5", "12abc", ""};
    for (int i = 0; i < 24; ++i) {
        const std::string columns = mutator.Mutate(kSeeds[size_t(i) % std::size(kSeeds)]);
        const std::string rows = mutator.Mutate(kSeeds[size_t(i + 1) % std::size(kSeeds)]);
        SInt32 shownColumns = 0;
        SInt32 shownRows = 0;
        // Records the size the dialog made of the texts, which the layout must have after OK. Each
        // round starts from the size the last one left; the grid holds no track or pictures, so no
        // question needs an answer.
        Answer(columns, rows, msg_OK, [&](LWindow* dialog) { static_cast<Dialog*>(dialog)->GetSize(shownColumns, shownRows); });
        EXPECT_EQ(Run(), msg_OK) << columns << " x " << rows;
        EXPECT_GE(shownColumns, Dialog::kMinSize);
        EXPECT_LE(shownColumns, Dialog::kMaxSize);
        EXPECT_EQ(Columns(), shownColumns) << columns;
        EXPECT_EQ(Rows(), shownRows) << rows;
    }
}

// The anchor buttons' pane ids end in two spaces.
constexpr PaneIDT kTwoSpaces = 0x2020;

// The nine anchor buttons as shown, cut from the dialog.
QImage ArrowGrid(LWindow* dialog) {
    // Starts inside out, with the largest values at top and left and the smallest at bottom and
    // right, so the first button's frame replaces all four sides and later ones widen it.
    Rect grid{SHRT_MAX, SHRT_MAX, SHRT_MIN, SHRT_MIN};
    for (char column = '0'; column <= '2'; ++column) {
        for (char row = '0'; row <= '2'; ++row) {
            // The id is made of the column digit, the row digit and two spaces: column 2, row 0
            // gives 0x32302020.
            LPane* button = dialog->FindPaneByID(PaneIDT(column) << 24 | PaneIDT(row) << 16 | kTwoSpaces);
            Rect frame{};
            // A button that is missing or has no frame yields a null image, which the test reports
            // through isNull.
            if (button == nullptr || !button->CalcPortFrameRect(frame)) return {};
            grid = Rect{std::min(grid.top, frame.top), std::min(grid.left, frame.left), std::max(grid.bottom, frame.bottom),
                        std::max(grid.right, frame.right)};
        }
    }
    return dialog->GetHostWidget()
        ->grab(QRect(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top))
        .toImage()
        .convertToFormat(QImage::Format_RGBA8888);
}

TEST_F(LayoutSizeDialogTest, TheArrowsMatchTheirGoldenImages) {
    Resize(10, 8);
    // Growing from the top-left corner; shrinking the columns toward the centre.
    const struct {
        const char* columns;
        SInt32 anchorColumn, anchorRow;
        const char* name;
    } kCases[] = {{"12", 0, 0, "layout-size-arrows-grow-top-left"}, {"8", 1, 1, "layout-size-arrows-shrink-centre"}};
    for (const auto& c : kCases) {
        QImage grid;
        // Each case is cancelled, so the layout is still 10 by 8 for the next one. The anchor has
        // to be chosen before the grab, because the arrows depend on it.
        Answer(c.columns, "9", msg_Cancel, [&](LWindow* dialog) {
            Anchor(c.anchorColumn, c.anchorRow);
            grid = ArrowGrid(dialog);
        });
        EXPECT_EQ(Run(), msg_Cancel);
        ASSERT_FALSE(grid.isNull()) << c.name;
        // This format takes four bytes per pixel, so the rows have no padding and the whole image
        // can be copied in one piece.
        const std::vector<std::uint8_t> rgba(grid.constBits(), grid.constBits() + grid.sizeInBytes());
        EXPECT_EQ(CompareRgbaWithGolden(rgba, grid.width(), grid.height(),
                                        testpaths::SourceDir() / "tests/app/golden" / (std::string(c.name) + ".png"), c.name),
                  "");
    }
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
    // Rect lists top, left, bottom, right, so this picture runs from 330 to 390 across and lies
    // wholly beyond the eighth column.
    auto* lost = new CLandscapeItem;
    lost->SetFrameRect(Rect{40, 330, 80, 390});
    SInt32 trackCells = 0;
    SInt32 pictures = 0;
    // Takes the old size, the new size, the offset and the end of the old contents, as CalcAxis
    // gives them. Both counts are set afresh by each call: the second one below brings them from 1
    // back to 0.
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
    // Numbers are held to the range 1 to 999, and text without a usable number counts as 1.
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
            // The field itself must show the corrected number too, so that the user sees the size
            // OK would apply: 5000 turns into 999.
            std::string shown;
            Misc::GetDescriptor(dialog, SInt32(Dialog::kColumnsPane), shown);
            EXPECT_EQ(shown, std::to_string(c.columns)) << c.typed;
        });
        EXPECT_EQ(Run(), msg_Cancel);
    }
    EXPECT_EQ(Columns(), 150);
}

} // namespace
