// The train and switch panels on X, opened before a layout as the start-up opens them:
// they show the trains and switches of every layout the editor opens, and none after New;
// the switch buttons throw the opened layout's switches, marking it changed, and follow a
// switch thrown in the editor. Every open panel follows the layout opened after the demo
// through the Open command, whether its reading ended part-way or completely, and New.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "platform/Errors.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LBevelButton.h"
#include "tests/support/ScratchFolder.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CControlWindow.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CLightControlWindow.h"
#include "windows/CManagementWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"

#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

constexpr SInt32 kJunctionColumn = 9;
constexpr SInt32 kJunctionRow = 2;
constexpr SInt32 kCell = 40;
constexpr MessageT kDontSave = FOUR_CHAR_CODE("dont");
// How much of the demo a damaged copy keeps: its header and part of its first chunk.
constexpr size_t kDamagedLength = 1000;

std::string DemoBytes() {
    std::ifstream file(std::string(VANTOREL_APP_FOLDER) + "/Samples/Demo Layout.vnl", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

template <class Window> Window* OpenPanel(Window* (*create)(ResIDT, LCommander*), ResIDT layout) {
    Window* window = create(layout, CAppearanceApp::GetCAppearanceApp());
    EXPECT_NE(window, nullptr) << LWindow::LastLayoutError();
    return window;
}

class PanelsFollowLayoutTest : public PanelTest {
protected:
    void TearDown() override {
        PanelTest::TearDown();
        CLandscapeItemPaneHook::Register(nullptr);
    }

    void ExpectShown(SInt32 trainCount, SInt32 switchCount) {
        auto* trainList = dynamic_cast<CTrainControlView*>(mTrains->FindPaneByID(CTrainControlWindow::kListPane));
        auto* switchGrid = dynamic_cast<CSwitchControlView*>(mSwitches->FindPaneByID(CSwitchControlWindow::kGridPane));
        ASSERT_NE(trainList, nullptr);
        ASSERT_NE(switchGrid, nullptr);
        EXPECT_EQ(trainList->GetTrainCount(), trainCount);
        EXPECT_EQ(Misc::IsVisible(mTrains, CTrainControlWindow::kNoRowsHeader), trainCount == 0);
        EXPECT_EQ(switchGrid->GetSwitchCount(), switchCount);
        EXPECT_EQ(Misc::IsVisible(mSwitches, CSwitchControlWindow::kNoSwitchPane), switchCount == 0);
    }

    CTrainControlWindow* mTrains = nullptr;
    CSwitchControlWindow* mSwitches = nullptr;
    ScratchFolder mFolder;
};

TEST_F(PanelsFollowLayoutTest, PanelsShowTheLayoutTheEditorOpens) {
    // A layout of two trains and a junction on a cell of its own, saved; the editor then
    // starts afresh. The locomotives show a library item: a layout's reader drops
    // locomotives whose item the library lacks.
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    EditorWithTwoTrains("Locomotive01.vn3");
    CTrackItem* junction = Rail(kJunctionColumn, kJunctionRow);
    junction->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    CTrackControlItem::ReCalcControlIndexNumber();
    ASSERT_EQ(CTrackControlItem::GetControlIndexNumberCount(), 1);
    FSSpec file = mFolder.Spec("two trains.vnl");
    ASSERT_EQ(editor->SaveFile(file), noErr);
    NewWithoutSaving(editor);

    mTrains = CTrainControlWindow::CreateCTrainControlWindow(CTrainControlWindow::kLayoutID,
                                                             CAppearanceApp::GetCAppearanceApp());
    mSwitches = CSwitchControlWindow::CreateCSwitchControlWindow(CSwitchControlWindow::kLayoutID,
                                                                 CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(mTrains, nullptr);
    ASSERT_NE(mSwitches, nullptr);
    ServeAll();
    ExpectShown(0, 0);

    ASSERT_EQ(editor->LoadFile(file), noErr);
    ServeAll();
    ExpectShown(2, 1);
    KeepScreenshot("panels-after-open.png");
    // Its button throws the switch of the layout just opened, and throws it back; the
    // thrown switch is a change that closing the layout asks to save.
    auto* grid = dynamic_cast<CSwitchControlView*>(mSwitches->FindPaneByID(CSwitchControlWindow::kGridPane));
    ASSERT_NE(grid, nullptr);
    const SInt32 before = CTrackControlItem::GetControlIndexNumberValue(1);
    ASSERT_FALSE(editor->IsModified());
    Click(grid, CSwitchControlView::class_ID + 1);
    EXPECT_NE(CTrackControlItem::GetControlIndexNumberValue(1), before);
    EXPECT_TRUE(editor->IsModified());
    Click(grid, CSwitchControlView::class_ID + 1);
    EXPECT_EQ(CTrackControlItem::GetControlIndexNumberValue(1), before);
    // The switch thrown in the editor shows on its button at the panel's next idle pass.
    CTrackItem* cell = CTrackItem::FindTrackCell(0, TrackCell{kJunctionColumn, kJunctionRow});
    ASSERT_NE(cell, nullptr);
    CTrackControlItem* junctionSwitch = cell->HasControl(CTrackControlItem::kSwitch);
    ASSERT_NE(junctionSwitch, nullptr);
    Rect frame;
    junctionSwitch->GetFrame(frame);
    SPoint32 at;
    CMainTrackView::GetCMainTrackView(0)->ImageToPortPoint(
        SPoint32{kJunctionColumn * kCell + (frame.left + frame.right) / 2,
                 kJunctionRow * kCell + (frame.top + frame.bottom) / 2},
        at);
    QTest::mouseClick(editor->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.h, at.v));
    ASSERT_NE(CTrackControlItem::GetControlIndexNumberValue(1), before) << "the click missed the switch";
    ServeAll();
    auto* button = dynamic_cast<LBevelButton*>(grid->FindPaneByID(CSwitchControlView::class_ID + 1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetValue(), CTrackControlItem::GetControlIndexNumberValue(1));

    NewWithoutSaving(editor);
    ServeAll();
    ExpectShown(0, 0);
}

// Whether each open panel shows what the open layout holds: its trains, switches, light,
// environment and selected landscape picture (none after a load).
struct PanelAgreement {
    const char* panel;
    std::function<bool()> agrees;
};

std::vector<PanelAgreement> PanelAgreements() {
    // A train list of a window shows a row per train led by a locomotive.
    const auto listsTheTrains = [](LWindow* window, PaneIDT list) {
        std::vector<CTrainItem*> trains;
        CTrainControler::GetLocomotiveTrainList(trains);
        return dynamic_cast<CTrainControlView*>(window->FindPaneByID(list))->GetTrainCount() == SInt32(trains.size());
    };
    const auto document = [] { return CVantorelDocument::GetCVantorelDocument(); };
    return {
        {"landscape panel, picture controls",
         [] {
             LView* view = CLandscapeControlView::GetCLandscapeControlView();
             LPane* group = view->FindPaneByID(CLandscapeControlView::kItemGroup);
             return group->IsEnabled() == (CLandscapeItemPane::GetSelectedItem() != nullptr);
         }},
        {"landscape panel, environment",
         [document] {
             LView* view = CLandscapeControlView::GetCLandscapeControlView();
             return Misc::GetValue(view, SInt32(CLandscapeControlView::kSkyPane)) ==
                        document()->GetEnvironmentSkyType() + 1 &&
                    Misc::GetValue(view, SInt32(CLandscapeControlView::kWaterPane)) ==
                        (document()->GetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater) ? 0 : 1) &&
                    Misc::GetValue(view, SInt32(CLandscapeControlView::kFogPane)) ==
                        (document()->GetEnvironmentControlFlg(CVantorelDocument::kEnvFog) ? 1 : 0);
         }},
        {"train panel",
         [listsTheTrains] {
             return listsTheTrains(CTrainControlWindow::GetCTrainControlWindow(), CTrainControlWindow::kListPane);
         }},
        {"switch panel",
         [] {
             auto* grid = dynamic_cast<CSwitchControlView*>(
                 CSwitchControlWindow::GetCSwitchControlWindow()->FindPaneByID(CSwitchControlWindow::kGridPane));
             return grid->GetSwitchCount() == CTrackControlItem::GetControlIndexNumberCount();
         }},
        {"management window",
         [listsTheTrains] {
             return listsTheTrains(CManagementWindow::GetCManagementWindow(), CTrainControlView::class_ID);
         }},
        {"control panel",
         [] {
             LPane* start = CControlWindow::GetCControlWindow()->FindPaneByID(CControlWindow::kStartPane);
             return start->IsEnabled() == (CTrainControler::GetCTrainControler()->GetTrainCount() > 0);
         }},
        {"light panel",
         [document] {
             const bool night = document()->GetEnvironmentControlFlg(CLightControlWindow::kNightFlag);
             return Misc::GetValue(CLightControlWindow::GetCLightControlWindow(),
                                   SInt32(CLightControlWindow::kDayNightPane)) == (night ? 0 : 1);
         }},
    };
}

TEST_F(PanelsFollowLayoutTest, OpenPanelsFollowTheLayoutOpenedAfterTheDemoHoweverItsReadingEnded) {
    // Landscape pictures as panes, as the program shows them (until the fixture ends).
    CLandscapeItemPane::RegisterWithModel();
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    editor = MakeEditor();
    ASSERT_NE(editor, nullptr);
    const std::string demo = DemoBytes();
    ASSERT_GT(demo.size(), kDamagedLength);
    mFolder.Write("demo.vnl", demo);
    mFolder.Write("damaged.vnl", demo.substr(0, kDamagedLength));
    Rail(1, 1);
    FSSpec plain = mFolder.Spec("plain.vnl");
    ASSERT_EQ(editor->SaveFile(plain), noErr);

    ASSERT_NE(OpenPanel(CLandscapeControlWindow::CreateCLandscapeControlWindow, CLandscapeControlWindow::kLayoutID),
              nullptr);
    ASSERT_NE(OpenPanel(CTrainControlWindow::CreateCTrainControlWindow, CTrainControlWindow::kLayoutID), nullptr);
    ASSERT_NE(OpenPanel(CSwitchControlWindow::CreateCSwitchControlWindow, CSwitchControlWindow::kLayoutID), nullptr);
    ASSERT_NE(OpenPanel(CManagementWindow::CreateCManagementWindow, CManagementWindow::kLayoutID), nullptr);
    ASSERT_NE(OpenPanel(CControlWindow::CreateCControlWindow, CControlWindow::kLayoutID), nullptr);
    ASSERT_NE(OpenPanel(CLightControlWindow::CreateCLightControlWindow, CLightControlWindow::kLayoutID), nullptr);

    // The Open command with the file chosen in its dialog, the changes of the layout open
    // before not saved; a message about the file is answered.
    const auto open = [this](const std::string& name) {
        DialogAnswer dontSave;
        dontSave.message = kDontSave;
        DialogScript::Answer(CMainWindow::kSaveChangesLayout, dontSave);
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        FileChooserScript::Choose(mFolder.Spec(name));
        editor->ObeyCommand(CMainWindowCommandTable::kOpen, nullptr);
        DialogScript::Clear();
        FileChooserScript::Clear();
        ServeAll();
    };
    const struct {
        const char* name;
        std::function<void()> replaceDemo;
    } cases[] = {
        {"the demo's first 1000 bytes, read in part",
         [&] {
             open("damaged.vnl");
             KeepScreenshot("panels-after-damaged-layout.png");
         }},
        {"a whole layout of one rail", [&] { open("plain.vnl"); }},
        {"New", [this] {
             NewWithoutSaving(editor);
             ServeAll();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The demo with one of its landscape pictures selected by a click on the
        // landscape layer: every panel shows something of it.
        open("demo.vnl");
        editor->ObeyCommand(CMainWindow::cmd_LayerLast, nullptr);
        ASSERT_FALSE(CLandscapeItem::GetsCLandscapeItemMap().empty());
        CLandscapeItemPane* picture = CLandscapeItem::GetsCLandscapeItemMap().begin()->second->GetLPane();
        ASSERT_NE(picture, nullptr);
        Rect frame{};
        ASSERT_TRUE(picture->CalcPortFrameRect(frame));
        QTest::mouseClick(editor->GetHostWidget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
        Pump();
        ASSERT_NE(CLandscapeItemPane::GetSelectedItem(), nullptr) << "the click selected no picture";
        std::vector<CTrainItem*> trains;
        CTrainControler::GetLocomotiveTrainList(trains);
        ASSERT_FALSE(trains.empty());
        ASSERT_GT(CTrackControlItem::GetControlIndexNumberCount(), 0);
        for (const PanelAgreement& row : PanelAgreements()) EXPECT_TRUE(row.agrees()) << "with the demo: " << row.panel;

        c.replaceDemo();
        EXPECT_EQ(CLandscapeItemPane::GetSelectedItem(), nullptr);
        CTrainControler::GetLocomotiveTrainList(trains);
        EXPECT_TRUE(trains.empty());
        for (const PanelAgreement& row : PanelAgreements()) EXPECT_TRUE(row.agrees()) << row.panel;
    }
}

} // namespace
