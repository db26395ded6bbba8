// The landscape panel on X with real widgets: its controls writing into the selected
// landscape picture and the layout's environment, the texture group chosen from the stored
// or measured texture units, pictures read as new items and saved as JPEG, and the texture
// picker run as a modal dialog over a private "Texture" folder.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CLandscapeItemPane.h"
#include "app/CMainWindowCommandTable.h"
#include "app/CToolWindowTable.h"
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/CPaneControlerHook.h"
#include "model/CVantorelDocument.h"
#include "platform/Endian.h"
#include "platform/bundle/AppBundle.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LCheckBox.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/UReanimator.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScopedResourceFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "util/Misc.h"
#include "util/image/ImagePixels.h"
#include "util/ui/CResizePaneAttachment.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CPreferenceWindow.h"
#include "windows/CTexturePane.h"
#include "windows/CTextureWindow.h"

#include <QAbstractSlider>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

using Panel = CLandscapeControlWindow;
using View = CLandscapeControlView;
using Textures = CVantorelDocument::TerrainTextureInfo;

// Both picture commands are sent straight to the editor with ObeyCommand. Each opens a file
// chooser, so a FileChooserScript answer has to be set before the command is given.
constexpr CommandT kReadImage = FOUR_CHAR_CODE("ldRI");
constexpr CommandT kWriteImage = FOUR_CHAR_CODE("ldWI");
constexpr ResIDT kAccelerationDialog = 11013;
// At this side the brightest pixel of the test picture is 63 * 3 + 63 = 252, so the ramp stays
// strictly rising along each row and is never clipped.
constexpr int kPictureSide = 64;

// A PNG (or JPEG) of the picture: a grey ramp across, brighter downwards.
std::string PictureBytes(const char* format = "PNG", int width = kPictureSide,
                         int height = kPictureSide) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The clamp matters for wide pictures only: from x = 85 on, 3 * x reaches 255 and the
            // rest of the row stays white. Without it qRgb would keep just the low eight bits and
            // the ramp would start again from black.
            const int grey = std::min(255, x * 3 + y);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    // The bytes are copied out as a string of their full length, zeros included, so the result
    // does not depend on the buffer that dies here.
    return bytes.toStdString();
}

// How the texture units are measured in a test: counted, with a chosen answer.
SInt32 sUnits = 0;
// Counting the calls lets a test tell a stored count from a measured one that happens to be equal.
// SetUp sets it to zero, and a test with several rounds does so again for each.
int sProbes = 0;
SInt32 Probe() {
    ++sProbes;
    return sUnits;
}

// A missing pane and a pane of another kind both give false, because dynamic_cast of a null
// pointer is null.
template <class Kind> bool IsA(LView* view, PaneIDT id) {
    return dynamic_cast<Kind*>(view->FindPaneByID(id)) != nullptr;
}

// Reads the raw record and not the parsed count, so that a test sees whether the panel rewrote it,
// down to trailing bytes that do not belong to the count.
std::string StoredUnits() {
    std::string bytes;
    CPreferenceWindow::LoadPreferenceData(Panel::kTextureUnitsType, Panel::kTextureUnitsNumber, bytes);
    return bytes;
}

// Builds the four-byte form in which the panel keeps its count. Values above 0x7FFFFFFF stand for
// negative counts: Units(0xFFFFFFFF) reads back as -1.
std::string Units(UInt32 count) {
    std::string bytes(4, '\0');
    endian::Store32(bytes.data(), count);
    return bytes;
}

// Gives each test an active editor, a texture probe under its control and a resource folder whose
// "Texture" part may be changed or removed freely. The helpers mostly act on the one open panel,
// which they look up afresh at each call.
class LandscapePanelTest : public PanelTest {
protected:
    static constexpr const char* kTextureFolder = "Texture";

    void SetUp() override {
        PanelTest::SetUp();
        // Another suite may have left its own editor hook, or none.
        CMainWindow::RegisterWithWindows();
        // The program's resources, with a "Texture" folder of the test's own: the program's
        // own is left out, so that the files written below never reach it.
        mResources.emplace();
        // Every other entry is linked and not copied, so a test must write only below "Texture";
        // writing through a link would reach the program's own files.
        for (const auto& entry : std::filesystem::directory_iterator(testpaths::ResourcesDir())) {
            if (entry.path().filename() == kTextureFolder) continue;
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(mResources->Path()) / entry.path().filename());
        }
        // Five pictures, a number that the picker tests count on when they check GetPreviewCnt.
        // The upper-case ending of rock.PNG makes the listing prove that it takes that form too.
        for (const char* name : {"1000.png", "1001.png", "1002.png", "grass.png", "rock.PNG"})
            mResources->Add(std::string("Texture/") + name, PictureBytes());
        // Four is the smallest count in the tests below that brings up the multi-texture group;
        // three still gives the single one.
        sUnits = 4;
        sProbes = 0;
        // The probe has to be in place before a panel opens, since opening already asks for the
        // texture units.
        Panel::SetTextureUnitProbe(&Probe);
        editor = MakeActiveEditor();
        ASSERT_NE(editor, nullptr);
    }
    // Answers left over in the scripts are dropped first, so that the next test cannot receive
    // them. The resource folder goes last, after the base fixture has done its own teardown.
    void TearDown() override {
        FileChooserScript::Clear();
        ColorPickerScript::Clear();
        PanelTest::TearDown();
        DeleteMenuBar();
        Panel::SetTextureUnitProbe(nullptr);
        mResources.reset();
    }

    // The command is a toggle: given while the panel is open it closes it, and the expectation
    // below fails. Call this only with the panel closed; tests that loop close it at the end of
    // each round.
    Panel* OpenPanel() {
        editor->ObeyCommand(Panel::class_ID, nullptr);
        Pump();
        Panel* panel = Panel::GetCLandscapeControlWindow();
        EXPECT_NE(panel, nullptr) << LWindow::LastLayoutError();
        return panel;
    }
    // Null while the panel is closed. Most helpers here use the result unchecked, so they need an
    // open panel.
    static View* TheView() { return View::GetCLandscapeControlView(); }
    // The texture panes have consecutive IDs, so slot 2 is the pane kFirstTexturePane + 2. The
    // slot numbers match those of the document's texture names.
    static CTexturePane* TexturePane(SInt32 slot) {
        return dynamic_cast<CTexturePane*>(TheView()->FindPaneByID(View::kFirstTexturePane + PaneIDT(slot)));
    }
    // The name held by the pane, as opposed to DocumentTexture, which asks the document. The two
    // differ when the document changed without the panel being told, or when the named file is
    // missing.
    static std::string ShownTexture(SInt32 slot) {
        FSSpec file;
        TexturePane(slot)->GetFSSpec(file);
        return file.name;
    }
    static std::string DocumentTexture(SInt32 slot) {
        Textures textures;
        CVantorelDocument::GetCVantorelDocument()->GetTerrainTexture(textures);
        return textures.SlotName(slot);
    }
    // Whether the pane is shown on the environment tab.
    static bool Shown(PaneIDT pane) {
        // Asking has a side effect: the environment tab stays in front afterwards. The switch is
        // needed because a pane on the hidden tab would count as not visible whatever its own
        // state.
        ShowEnvironmentTab();
        LPane* found = Panel::GetCLandscapeControlWindow()->FindPaneByID(pane);
        return found != nullptr && found->IsVisible();
    }
    static void ShowEnvironmentTab() {
        // Tab values count from 1: 1 is the selected picture's tab, 2 the environment.
        Misc::SetValue(TheView(), SInt32(View::kTabsPane), 2);
        Pump();
    }
    // A picture file read by the editor's command into a new, selected landscape item.
    CLandscapeItem* ReadPicture(const std::string& bytes) {
        mFiles.Write("picture.png", bytes);
        // The answer must wait in the script before the command runs, as the command asks the
        // chooser at once.
        FileChooserScript::Choose(mFiles.Spec("picture.png"));
        editor->ObeyCommand(kReadImage, nullptr);
        Pump();
        return CLandscapeItemPane::GetSelectedItem();
    }
    // A real click on a check box's box.
    static void ClickBox(LView* view, PaneIDT id) {
        constexpr int kBoxMiddle = 8;
        QWidget* box = Widget(view, id);
        // A failed assertion leaves this helper only; the calling test runs on and fails at its
        // own checks.
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(kBoxMiddle, box->height() / 2));
        Pump();
    }
    // A real click on a pane through its window's port.
    static void ClickInPort(LPane* pane) {
        Rect frame{};
        // The mouse event goes to the window's host widget, so the pane's frame is needed in port
        // coordinates. The click lands in its middle: a frame from 20 to 70 is hit at 45.
        ASSERT_TRUE(pane->CalcPortFrameRect(frame));
        QTest::mouseClick(pane->GetWindow()->GetHostWidget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
        Pump();
    }
    // A click on texture pane slot that runs the picker with the answer.
    void PickTexture(SInt32 slot, const DialogAnswer& answer) {
        DialogScript::Answer(CTextureWindow::kLayoutID, answer);
        const UInt32 shown = DialogScript::ShownCount(CTextureWindow::kLayoutID);
        ShowEnvironmentTab();
        ClickInPort(TexturePane(slot));
        EXPECT_EQ(DialogScript::ShownCount(CTextureWindow::kLayoutID), shown + 1);
    }
    // Asks the picker's own code for the folder, so the file lies in the private "Texture" folder
    // and compares equal to what the grid lists.
    static FSSpec TextureSpec(const std::string& name) {
        FSSpec folder;
        EXPECT_TRUE(CTextureWindow::GetTextureFolderFSSpec(folder));
        FSSpec file;
        FSMakeFSSpec(folder, name, &file);
        return file;
    }

    // Optional so that the folder can be filled in SetUp and removed at a chosen point of
    // TearDown, instead of living exactly as long as the fixture.
    std::optional<ScopedResourceFolder> mResources;
    ScratchFolder mFiles;
};

TEST_F(LandscapePanelTest, ThePanelHoldsItsControlsAndStandsBelowTheRailBrowser) {
    // The browser has to be open before the panel, which takes its place from the browser's bounds
    // as it opens: same left edge, top at the browser's bottom plus the stack gap.
    C3DItemWindow* browser = C3DItemWindow::CreateC3DItemWindow(11113, CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(browser, nullptr);
    Panel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(TheView(), nullptr);
    Rect under, own;
    browser->GetGlobalBounds(under);
    panel->GetGlobalBounds(own);
    EXPECT_EQ(own.left, under.left);
    EXPECT_EQ(own.top, under.bottom + CEditorHook::kWindowStackGap);

    // Each control the view listens to has the kind it expects.
    EXPECT_TRUE(IsA<LTabsControl>(panel, View::kTabsPane));
    EXPECT_TRUE(IsA<LSlider>(panel, View::kHeightPane));
    EXPECT_TRUE(IsA<LPopupButton>(panel, View::kSkyPane));
    for (PaneIDT box : {View::kHollowPane, View::kWaterPane, View::kFogPane}) EXPECT_TRUE(IsA<LCheckBox>(panel, box));
    // Swatches, like texture panes, are addressed as first ID plus index, so a gap in the layout's
    // numbering would show up here.
    for (SInt32 i = 0; i < View::kColorCount; ++i)
        EXPECT_TRUE(IsA<LGAColorSwatchControl>(panel, View::kFirstColorPane + PaneIDT(i)));
    for (SInt32 slot = 0; slot < View::kTexturePaneCount; ++slot) EXPECT_NE(TexturePane(slot), nullptr);
    KeepScreenshot("landscape-panel.png", panel);

    // Its bounds are kept as it closes, and the menu toggle closes it.
    editor->ObeyCommand(Panel::class_ID, nullptr);
    Pump();
    EXPECT_EQ(Panel::GetCLandscapeControlWindow(), nullptr);
    EXPECT_EQ(TheView(), nullptr);
    // The panel was not moved after its bounds were taken above, so the stored corner must equal
    // the one it opened with.
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(Panel::kLayoutID, stored);
    EXPECT_EQ(stored.top, own.top);
    EXPECT_EQ(stored.left, own.left);
}

TEST_F(LandscapePanelTest, TheToolWindowTableOpensThePanelAfterTheBrowsers) {
    const auto& rows = CToolWindowTable::Rows();
    std::vector<ResIDT> order;
    for (const ToolWindowRow& row : rows) order.push_back(row.layoutID);
    const std::vector<ResIDT> first{11113, 11112, 11114, Panel::kLayoutID};
    // Guards the begin() + 4 below: with fewer rows the range would run past the end of the
    // vector.
    ASSERT_GE(order.size(), first.size());
    EXPECT_EQ(std::vector<ResIDT>(order.begin(), order.begin() + 4), first);
    const ToolWindowRow* row = CToolWindowTable::FindCommand(Panel::class_ID);
    ASSERT_NE(row, nullptr);
    // For this row the flag is the bit with the hide number, 1 << 4 = 0x10, so the two values must
    // be changed together.
    EXPECT_EQ(row->hideNumber, 4u);
    EXPECT_EQ(row->flagsBit, 0x10u);
    EXPECT_TRUE(row->reopened);
    EXPECT_TRUE(row->inDefaultSet);
    EXPECT_FALSE(row->panel);
}

TEST_F(LandscapePanelTest, TheTextureGroupFollowsTheStoredOrMeasuredUnits) {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    ASSERT_NE(document, nullptr);
    // Each row gives the record before, the measured answer and the expected outcome. A stored
    // count above 0 is taken without measuring; anything else is measured and written back. Three
    // units or fewer select the single-texture group, and the preference flag forces that group
    // even with four.
    const struct {
        const char* what;
        std::optional<std::string> stored; // none: no record
        SInt32 measured;
        bool singleFlag;
        bool single;
        // Usually at most one, because the first measurement is stored and the next update finds
        // it. With 0 measured the stored 0 still counts as unknown, so opening and update each
        // measure, which makes two.
        int probes;                // measurements at opening and one update
        std::string storedAfter;
    } kCases[] = {
        {"no record, 2 units", std::nullopt, 2, false, true, 1, Units(2)},
        {"2 units stored", Units(2), 4, false, true, 0, Units(2)},
        {"4 units stored", Units(4), 2, false, false, 0, Units(4)},
        {"4 units, single textures asked for", Units(4), 4, true, true, 0, Units(4)},
        {"0 stored: measured at every update", Units(0), 0, false, true, 2, Units(0)},
        {"a negative count", Units(0xFFFFFFFF), 6, false, false, 1, Units(6)},
        {"a short record", std::string("\0\0", 2), 5, false, false, 1, Units(5)},
        {"an empty record", std::string(), 3, false, true, 1, Units(3)},
        {"a longer record", Units(8) + "rest", 1, false, false, 0, Units(8) + "rest"},
    };
    for (const auto& c : kCases) {
        // The record is written before the panel opens, since opening already reads it. The length
        // is passed explicitly, so records with zero bytes or an odd size arrive unchanged.
        if (c.stored) CPreferenceWindow::SavePreferenceData(Panel::kTextureUnitsType, Panel::kTextureUnitsNumber,
                                                           c.stored->data(), SInt32(c.stored->size()));
        else CPreferenceWindow::SavePreferenceData(Panel::kTextureUnitsType, Panel::kTextureUnitsNumber, nullptr, 0);
        if (!c.stored) {
            // A record of no bytes stands for a missing one.
            EXPECT_EQ(StoredUnits(), "");
        }
        sUnits = c.measured;
        sProbes = 0;
        // Set in every round, also to false, so that the row asking for single textures does not
        // affect the rows after it.
        document->SetPreferenceDataFlg(Panel::kPrefSingleTexture, c.singleFlag);
        Panel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        // A second look at the units after the one made by opening; it shows whether the first
        // result was kept.
        panel->UpdateTerrainTexture();
        // Both groups are checked, because exactly one may be visible: showing both or neither is
        // an error too.
        EXPECT_EQ(Shown(Panel::kSingleTexturePane), c.single) << c.what;
        EXPECT_EQ(Shown(Panel::kMultiTexturePane), !c.single) << c.what;
        EXPECT_EQ(sProbes, c.probes) << c.what;
        EXPECT_EQ(StoredUnits(), c.storedAfter) << c.what;
        // Closing is required before the next round, where OpenPanel would otherwise toggle the
        // panel away.
        panel->DoClose();
        Pump();
    }
    document->SetPreferenceDataFlg(Panel::kPrefSingleTexture, false);

    // Records of any length and value: a count above 0 is taken, anything else measured.
    ByteMutator mutator(3);
    sUnits = 2;
    for (int round = 0; round < 16; ++round) {
        // The starting values spread over high and low bytes, and up to two extra bytes vary the
        // length: round 5 starts from 0x0F000005 followed by "xx". The mutation then changes this
        // further, so the expected value is computed from the bytes actually saved.
        const std::string bytes = mutator.Mutate(Units(UInt32(round * 0x3000001)) + std::string(size_t(round % 3), 'x'));
        CPreferenceWindow::SavePreferenceData(Panel::kTextureUnitsType, Panel::kTextureUnitsNumber, bytes.data(),
                                              SInt32(bytes.size()));
        // The same rule written out independently: fewer than four bytes count as 0, and 0 or a
        // negative value falls back to the measured 2. Bytes after the fourth are ignored.
        const SInt32 count = bytes.size() >= 4 ? SInt32(endian::Load32(bytes.data())) : 0;
        EXPECT_EQ(Panel::GetTextureUnitCount(), count > 0 ? count : 2) << round;
    }
}

TEST_F(LandscapePanelTest, ThePanelDrivesTheSelectedItemAndTheEnvironment) {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    Panel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    View* view = TheView();
    auto* slider = dynamic_cast<QAbstractSlider*>(Widget(view, View::kHeightPane));
    ASSERT_NE(slider, nullptr);

    // Without a selected picture the item controls are off and the slider changes nothing.
    EXPECT_FALSE(Enabled(view, View::kItemGroup));
    // Moving the slider through its widget checks more than the disabled look: no item is
    // selected, so the value has nowhere to go and the layout must stay unmodified.
    slider->setValue(80);
    Pump();
    EXPECT_FALSE(editor->IsModified());

    CLandscapeItem* item = ReadPicture(PictureBytes());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    EXPECT_TRUE(editor->IsModified());
    // Reading a picture also brings the landscape layer to the front, whatever layer the editor
    // showed before.
    EXPECT_EQ(editor->GetLevel(), CMainWindow::kLandscapeLayer);
    // The model's update reaches the panel through the pane controller.
    CPaneControlerHook::Get().UpdateCLandscapeControlButton(nullptr);
    EXPECT_TRUE(Enabled(view, View::kItemGroup));
    // The slider shows hundredths, truncated: the new item's 0.35f is 34.999...
    EXPECT_EQ(Misc::GetValue(view, SInt32(View::kHeightPane)), 34);

    slider->setValue(60);
    Pump();
    // The comparison is at double precision, so the height must come from 60 hundredths computed
    // as a double. A value passed through float would be 0.60000002 and fail.
    EXPECT_DOUBLE_EQ(item->GetHeight(), 0.6);
    ClickBox(view, View::kHollowPane);
    Pump();
    EXPECT_TRUE(item->IsHollow());

    // The environment tab: water, fog, sky and a landscape colour.
    ShowEnvironmentTab();
    EXPECT_TRUE(Shown(View::kEnvironmentGroup));
    EXPECT_FALSE(Shown(View::kItemGroup));
    // The flag says "no water", the opposite of the check box: a ticked box means a cleared flag.
    // Fog is stored the straight way round, so one click sets either flag, but for water it
    // unticks the box.
    const bool water = !document->GetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater);
    ASSERT_TRUE(water) << "a new layout has water";
    ClickBox(view, View::kWaterPane);
    Pump();
    EXPECT_TRUE(document->GetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater));
    ClickBox(view, View::kFogPane);
    Pump();
    EXPECT_TRUE(document->GetEnvironmentControlFlg(CVantorelDocument::kEnvFog));
    // The popup counts from 1 and the document from 0, so entry 3 is sky type 2. The way back is
    // checked further down, where type 4 shows as entry 5.
    Misc::SetValue(view, SInt32(View::kSkyPane), 3);
    Pump();
    EXPECT_EQ(document->GetEnvironmentSkyType(), 2);
    // The components are 16 bits wide and differ from each other, so a colour cut to eight bits or
    // with red and blue exchanged would not pass.
    const RGBColor chosen{0x1234, 0x5678, 0x9ABC};
    ColorPickerScript::Choose(chosen);
    Click(view, View::kFirstColorPane + 2);
    Pump();
    RGBColor colors[4];
    // The colours come back in swatch order: the pane at offset 2 belongs to colors[2].
    document->GetEnvironmentLandscapeColor(colors[0], colors[1], colors[2], colors[3]);
    EXPECT_EQ(colors[2].red, chosen.red);
    EXPECT_EQ(colors[2].blue, chosen.blue);
    KeepScreenshot("landscape-panel-environment.png", panel);

    // What the document holds comes back into the controls.
    document->SetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater | CVantorelDocument::kEnvFog, false);
    document->SetEnvironmentSkyType(4);
    view->UpdateControl(nullptr);
    EXPECT_EQ(Misc::GetValue(view, SInt32(View::kWaterPane)), 1);
    EXPECT_EQ(Misc::GetValue(view, SInt32(View::kFogPane)), 0);
    EXPECT_EQ(Misc::GetValue(view, SInt32(View::kSkyPane)), 5);

    // Deleting the selected picture's item leaves the item controls off.
    View::doDelete();
    EXPECT_TRUE(CLandscapeItem::GetsCLandscapeItemMap().empty());
    EXPECT_FALSE(Enabled(view, View::kItemGroup));
}

// Each setting of the panel that the layout file keeps, changed through its widget, marks
// the layout changed, so that quitting asks to save it; a choice the user cancels or a tab
// marks nothing, and neither does the panel filling its controls as the layout opens and
// its picture gets selected.
TEST_F(LandscapePanelTest, TheUsersSettingsMarkTheLayoutChangedAndALoadDoesNot) {
    // The demo layout, with its hill as a landscape picture; the program's hook gives the
    // pictures of a layout read their panes.
    struct LoadedPictures {
        LoadedPictures() { CLandscapeItemPane::RegisterWithModel(); }
        ~LoadedPictures() { CLandscapeItemPaneHook::Register(nullptr); }
    } pictures;
    FSSpec demo{std::string(VANTOREL_APP_FOLDER) + "/Samples", "Demo Layout.vnl"};
    OpenPanel();
    View* view = TheView();
    ASSERT_NE(view, nullptr);
    auto* slider = dynamic_cast<QAbstractSlider*>(Widget(view, View::kHeightPane));
    ASSERT_NE(slider, nullptr);
    // The texture picker of slot 1 answered with the message, rock chosen in it.
    const auto pickRock = [&](MessageT message) {
        DialogAnswer answer;
        answer.message = message;
        answer.inspect = [](LWindow* picker) {
            auto* grid = dynamic_cast<CTextureView*>(picker->FindPaneByID(CTextureWindow::kGridPane));
            ASSERT_NE(grid, nullptr);
            EXPECT_TRUE(grid->SetSelectPreview(TextureSpec("rock.PNG")));
        };
        PickTexture(1, answer);
    };
    // The second landscape colour's picker answered with a colour or a cancel.
    const auto chooseColour = [&](bool chosen) {
        ShowEnvironmentTab();
        if (chosen) ColorPickerScript::Choose(RGBColor{0x1234, 0x5678, 0x9ABC});
        else ColorPickerScript::Cancel();
        Click(view, View::kFirstColorPane + 1);
        Pump();
    };
    const auto showItemTab = [&] {
        Misc::SetValue(view, SInt32(View::kTabsPane), 1);
        Pump();
    };
    // The changes are stored as functions and run only after each round has loaded the demo layout
    // afresh; they capture by reference, so they use the widgets of the panel opened above.
    const struct {
        const char* what;
        std::function<void()> change;
        bool changes;
    } kCases[] = {
        {"fog", [&] { ShowEnvironmentTab(); ClickBox(view, View::kFogPane); }, true},
        {"water", [&] { ShowEnvironmentTab(); ClickBox(view, View::kWaterPane); }, true},
        {"sky", [&] {
             ShowEnvironmentTab();
             // A real key press on the popup's widget, so that the change goes the user's way and
             // not through a value set by the program.
             QTest::keyClick(Widget(view, View::kSkyPane), Qt::Key_Down);
             Pump();
         }, true},
        {"a landscape colour", [&] { chooseColour(true); }, true},
        {"a landscape colour cancelled", [&] { chooseColour(false); }, false},
        {"a ground texture", [&] { pickRock(msg_OK); }, true},
        {"a ground texture cancelled", [&] { pickRock(msg_Cancel); }, false},
        {"height", [&] {
             showItemTab();
             // Moved relative to where it stands, since the demo picture's height decides the
             // starting value and a fixed target might be no change at all.
             slider->setValue(slider->value() + 10);
             Pump();
         }, true},
        {"hollow", [&] { showItemTab(); ClickBox(view, View::kHollowPane); }, true},
        {"the tabs", [&] { ShowEnvironmentTab(); showItemTab(); }, false},
    };
    for (const auto& c : kCases) {
        // Loading again in every round discards the previous change, so each case starts from an
        // unmodified layout. The panel stays open throughout, and each load therefore also tests
        // that refilling the controls marks nothing.
        ASSERT_EQ(editor->LoadFile(demo), noErr) << c.what;
        EXPECT_FALSE(editor->IsModified()) << c.what << ": the opening";
        const auto& items = CLandscapeItem::GetsCLandscapeItemMap();
        ASSERT_EQ(items.size(), 1u) << c.what;
        // Fetched anew in each round, as the load replaces the layout's items and a pointer from
        // the round before must not be used.
        CLandscapeItem* item = items.begin()->second;
        // Kept to compare exactly after the selection. The slider shows truncated hundredths, so
        // writing its value back while it is being filled would turn a height of 0.35f into 0.34
        // and also mark the layout.
        const double height = item->GetHeight();
        // The landscape layer's tab, then the picture selected.
        Misc::SetValue(editor, SInt32(CMainWindow::kTabsPane), CMainWindow::kLandscapeLayer + 1);
        CResizePaneAttachment::SelectCResizePane(item->GetLPane());
        Pump();
        // If the item controls were still off, the height and hollow cases would fail for the
        // wrong reason, so the round stops here.
        ASSERT_TRUE(Enabled(view, View::kItemGroup)) << c.what;
        EXPECT_FALSE(editor->IsModified()) << c.what << ": the selection";
        EXPECT_EQ(item->GetHeight(), height) << c.what << ": the selection";

        c.change();
        EXPECT_EQ(editor->IsModified(), c.changes) << c.what;
        // The quit's save check asks exactly when the layout changed; Cancel keeps it open.
        DialogAnswer cancel;
        cancel.message = msg_Cancel;
        // The answer is set in every case, even where no question is expected, so that a wrongly
        // opened dialog is closed and shows up in the count instead of waiting for the user.
        DialogScript::Answer(CMainWindow::kSaveChangesLayout, cancel);
        const UInt32 asked = DialogScript::ShownCount(CMainWindow::kSaveChangesLayout);
        // True means that quitting may go on. With a changed layout the scripted Cancel makes it
        // false; without a change it is true and nothing is asked.
        EXPECT_EQ(editor->CheckSaveFile(), !c.changes) << c.what;
        EXPECT_EQ(DialogScript::ShownCount(CMainWindow::kSaveChangesLayout), asked + (c.changes ? 1 : 0)) << c.what;
        // Removes the answer that went unused in the cases without a question, which the next
        // round would otherwise still have waiting.
        DialogScript::Clear();
    }
}

TEST_F(LandscapePanelTest, AFileThatGivesNoPictureChangesNothingAndSaysWhy) {
    const std::string png = PictureBytes();
    ByteMutator mutator(7);
    // Different stages of failure: no PNG signature, no bytes at all, a cut just behind the header
    // and a cut at half the file. A PNG's signature and header chunk take 33 bytes, so 40 bytes
    // give a valid size but no pixels.
    const std::string kFiles[] = {"not a picture", "", png.substr(0, 40), png.substr(0, png.size() / 2)};
    for (const std::string& bytes : kFiles) {
        const UInt32 shown = DialogScript::ShownCount(CWindowUtil::kMessageLayout);
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        ReadPicture(bytes);
        // One message for each failed file, not none and not two. The item map, the selection and
        // the modified state below must all be as before the attempt.
        EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), shown + 1) << bytes.size();
        EXPECT_TRUE(CLandscapeItem::GetsCLandscapeItemMap().empty()) << bytes.size();
        EXPECT_EQ(CResizePaneAttachment::FindSelectCResizePane(), nullptr) << bytes.size();
        EXPECT_FALSE(editor->IsModified()) << bytes.size();
    }
    // Mutated pictures give an item or a message, never a half-made one.
    for (int round = 0; round < 12; ++round) {
        // Whether a message comes depends on which bytes the mutation hit, so an answer is always
        // ready and cleared again if it was not needed.
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        const size_t before = CLandscapeItem::GetsCLandscapeItemMap().size();
        CLandscapeItem* item = ReadPicture(mutator.Mutate(png, 8));
        DialogScript::Clear();
        const size_t after = CLandscapeItem::GetsCLandscapeItemMap().size();
        ASSERT_TRUE(after == before || after == before + 1);
        // When an item was added, its pane must be the selected one, refer back to that same item
        // and already hold its picture.
        if (after == before + 1) {
            auto* pane = dynamic_cast<CLandscapeItemPane*>(CResizePaneAttachment::FindSelectCResizePane());
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->GetCLandscapeItem(), item);
            EXPECT_NE(pane->GetOrgPhotoGWorld(), nullptr);
        }
    }
    // A cancelled chooser does nothing at all.
    const size_t before = CLandscapeItem::GetsCLandscapeItemMap().size();
    // No message answer is set here: cancelling is not an error.
    FileChooserScript::Cancel();
    editor->ObeyCommand(kReadImage, nullptr);
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), before);
}

// Pictures wider than the largest offscreen image become items, scaled to the item's
// picture; pictures too large to read say so and name the largest size, never that the
// file is damaged, and change nothing.
TEST_F(LandscapePanelTest, ALargePictureIsReadAndATooLargeOneIsSaidSo) {
    struct Case {
        const char* format;
        int width;
        int height;
        bool read;
    };
    // The limit applies to each side by itself: 8192 is read and 8193 refused, in width as in
    // height, for both formats. The refused pictures have few pixels in all, so it is the side and
    // not the area that decides.
    const Case cases[] = {{"PNG", 5000, 40, true},  {"JPEG", 5000, 40, true},
                          {"PNG", 8192, 8, true},   {"PNG", 8193, 8, false},
                          {"JPEG", 8, 8193, false}, {"PNG", 40000, 1, false}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.format) + " " + std::to_string(c.width) + " x " +
                                 std::to_string(c.height);
        std::string shown;
        // Answers a message dialog if one comes and leaves its text in the string, which stays
        // empty when there was none. The string must therefore outlive the read below.
        AnswerNotingMessage(shown);
        const size_t before = CLandscapeItem::GetsCLandscapeItemMap().size();
        CLandscapeItem* item = ReadPicture(PictureBytes(c.format, c.width, c.height));
        DialogScript::Clear();
        if (c.read) {
            EXPECT_EQ(shown, "") << name;
            ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), before + 1) << name;
            ASSERT_NE(item, nullptr) << name;
            const ImagePixels photo(CLandscapeItemPane::GetSelected()->GetOrgPhotoGWorld());
            // The item's picture is square whatever the file's shape, so 5000 x 40 is scaled by
            // different factors across and down.
            EXPECT_EQ(photo.Width(), CLandscapeItemPane::kPictureSide) << name;
            EXPECT_EQ(photo.Height(), CLandscapeItemPane::kPictureSide) << name;
            // The whole ramp, squeezed: dark on the left, bright on the right.
            EXPECT_LT(photo.LoadColor(0, 0).green, photo.LoadColor(photo.Width() - 1, 0).green)
                << name;
        } else {
            EXPECT_EQ(shown, "The picture is too large to be read: pictures of up to 8192 × 8192 "
                             "pixels can be read.")
                << name;
            EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), before) << name;
        }
    }
    // A small picture in a file larger than a reader takes into memory (stored sparse).
    std::string shown;
    AnswerNotingMessage(shown);
    const size_t before = CLandscapeItem::GetsCLandscapeItemMap().size();
    mFiles.Write("vast.png", PictureBytes("PNG", 8, 8));
    // Lengthens the file to 300 MB by a gap of zeros, above the limit of 256 MB. The 8 x 8 picture
    // at its start stays whole, so the refusal can come from the file's size alone.
    ASSERT_EQ(truncate(mFiles.PathOf("vast.png").c_str(), off_t(300) << 20), 0);
    FileChooserScript::Choose(mFiles.Spec("vast.png"));
    editor->ObeyCommand(kReadImage, nullptr);
    Pump();
    DialogScript::Clear();
    EXPECT_EQ(shown, "The picture could not be read: the file is too large. Picture files of up to 256 MB can be read.");
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), before);
}

// The grey levels of a PGM or PPM file as djpeg writes it, one value a pixel.
std::vector<int> DecodedGreys(const std::string& jpegPath, int& width, int& height) {
    QProcess djpeg;
    djpeg.start("djpeg", {"-grayscale", "-pnm", QString::fromStdString(jpegPath)});
    EXPECT_TRUE(djpeg.waitForFinished(view_test::kPatienceMs));
    const QImage image = QImage::fromData(djpeg.readAllStandardOutput(), "PGM");
    width = image.width();
    height = image.height();
    // Stored row by row, so the pixel at x, y is found at y * width + x.
    std::vector<int> greys;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) greys.push_back(qGray(image.pixel(x, y)));
    return greys;
}

TEST_F(LandscapePanelTest, TheSavedJpegDecodesToTheItemsGreyPicture) {
    ASSERT_NE(ReadPicture(PictureBytes()), nullptr);
    auto* pane = CLandscapeItemPane::GetSelected();
    ASSERT_NE(pane, nullptr);
    GWorldPtr photo = pane->GetOrgPhotoGWorld();
    ASSERT_NE(photo, nullptr);
    FileChooserScript::Choose(mFiles.Spec("height.jpg"));
    editor->ObeyCommand(kWriteImage, nullptr);
    // The name offered in the chooser, as opposed to height.jpg, which the script answers with.
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "untitled.jpg");
    ASSERT_TRUE(mFiles.Exists("height.jpg"));

    int width = 0, height = 0;
    const std::vector<int> greys = DecodedGreys(mFiles.PathOf("height.jpg"), width, height);
    const ImagePixels pixels(photo);
    ASSERT_EQ(width, pixels.Width());
    ASSERT_EQ(height, pixels.Height());
    // JPEG at normal quality: each pixel within a few levels, the mean within one.
    long total = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Colour components have 16 bits and the decoded greys 8, so the low byte is dropped:
            // 0x5A5A becomes 0x5A. Green alone is enough, as all three are equal in a grey
            // picture.
            const int expected = pixels.LoadColor(x, y).green >> 8;
            const int difference = greys[size_t(y * width + x)] - expected;
            // Summed with its sign, so the scattered errors of JPEG cancel out while a general
            // shift in brightness adds up. The largest single error is tracked separately, because
            // the mean would hide it.
            total += difference;
            worst = std::max(worst, std::abs(difference));
        }
    }
    EXPECT_LE(worst, 12);
    EXPECT_LE(std::abs(total) / (width * height), 1);

    // A file that cannot be written is said so, with the reason.
    std::string shown;
    AnswerNotingMessage(shown);
    // Only the folder is missing; the name itself is valid, so the message has to name the folder
    // as the reason.
    FileChooserScript::Choose(FSSpec{mFiles.PathOf("missing-folder"), "height.jpg"});
    editor->ObeyCommand(kWriteImage, nullptr);
    DialogScript::Clear();
    EXPECT_EQ(shown, "“height.jpg” could not be saved because its folder was not found.");

    // Without a selected picture the command is off.
    CResizePaneAttachment::UnSelectCResizePane(nullptr);
    // Starts as true so that the check passes only if the editor really writes false.
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    editor->FindCommandStatus(kWriteImage, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

TEST_F(LandscapePanelTest, ThePickerSetsTheClickedTextureOnOkOnly) {
    OpenPanel();
    ASSERT_NE(TheView(), nullptr);
    const std::string before = DocumentTexture(1);
    const std::string first = DocumentTexture(0);
    // The pane and the document must agree at the start, or the comparisons after Cancel would say
    // nothing about the picker.
    ASSERT_EQ(ShownTexture(1), before);

    // Cancel with a choice made, then OK: only OK takes it.
    DialogAnswer cancel;
    cancel.message = msg_Cancel;
    cancel.inspect = [](LWindow* picker) {
        auto* grid = dynamic_cast<CTextureView*>(picker->FindPaneByID(CTextureWindow::kGridPane));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->SetSelectPreview(TextureSpec("rock.PNG")));
    };
    PickTexture(1, cancel);
    EXPECT_EQ(ShownTexture(1), before);
    EXPECT_EQ(DocumentTexture(1), before);

    // Taken before the picker opens; the inspection below captures it by reference to work out
    // where the dialog should stand.
    Rect panelBounds;
    Panel::GetCLandscapeControlWindow()->GetGlobalBounds(panelBounds);
    DialogAnswer ok;
    ok.message = msg_OK;
    // Runs while the dialog is open, before the OK takes effect. The choice made at its end is
    // therefore the one that OK hands over.
    ok.inspect = [&](LWindow* picker) {
        auto* grid = dynamic_cast<CTextureView*>(picker->FindPaneByID(CTextureWindow::kGridPane));
        ASSERT_NE(grid, nullptr);
        FSSpec preselected;
        ASSERT_TRUE(grid->GetSelectPreview(preselected));
        EXPECT_EQ(preselected.name, before) << "the clicked pane's texture comes preselected";
        // The five files written in SetUp.
        EXPECT_EQ(grid->GetPreviewCnt(), 5);
        // Centred over the panel, halves truncated, unless that would leave the screen.
        Rect own;
        picker->GetGlobalBounds(own);
        const Rect screen = AvailableScreenArea(panelBounds);
        const int width = own.right - own.left, height = own.bottom - own.top;
        // Integer division drops the fraction towards zero. With a panel from 100 to 300 and a
        // picker 261 wide this is 100 + (-61) / 2 = 70, not 69, so rounding down would fail by a
        // pixel when the picker is the wider one.
        const int left = panelBounds.left + (panelBounds.right - panelBounds.left - width) / 2;
        const int top = panelBounds.top + (panelBounds.bottom - panelBounds.top - height) / 2;
        // The far edge is limited first and the near edge last, so a picker larger than the screen
        // would keep its top left corner visible.
        EXPECT_EQ(own.left, std::max<int>(screen.left, std::min<int>(left, screen.right - width)));
        EXPECT_EQ(own.top, std::max<int>(screen.top, std::min<int>(top, screen.bottom - height)));
        EXPECT_LE(own.right, screen.right);
        EXPECT_TRUE(grid->SetSelectPreview(TextureSpec("rock.PNG")));
        KeepScreenshot("texture-picker.png", picker);
    };
    PickTexture(1, ok);
    EXPECT_EQ(ShownTexture(1), "rock.PNG");
    EXPECT_EQ(DocumentTexture(1), "rock.PNG");
    EXPECT_EQ(DocumentTexture(0), first) << "other slots keep theirs";

    // OK without a choice: a texture that is not in the folder comes preselected as none,
    // and a cell selected in another window does not count.
    const std::string third = DocumentTexture(2);
    // Removes the file while the document goes on naming it, which is the state of a layout that
    // uses a texture not at hand.
    std::filesystem::remove(std::filesystem::path(mResources->Path()) / "Texture" / third);
    // The panes look for their files only when told to, so without this call slot 2 would still
    // show the removed texture.
    TheView()->UpdateTerrainTexture();
    EXPECT_EQ(ShownTexture(2), "") << "a missing file leaves the pane empty";
    PickTexture(2, DialogAnswer{});
    EXPECT_EQ(ShownTexture(2), "");
    // The name in the document survives an OK without a choice; an empty pane must not wipe it.
    EXPECT_EQ(DocumentTexture(2), third);
}

TEST_F(LandscapePanelTest, TheEditorReloadsTheTexturesOfANewLayout) {
    OpenPanel();
    const std::string shown = ShownTexture(0);
    Textures textures;
    CVantorelDocument::GetCVantorelDocument()->GetTerrainTexture(textures);
    textures.SetSlotName(0, "grass.png");
    // Changes the document behind the panel's back: nothing tells the panel, so its pane still has
    // the old name at the next check.
    CVantorelDocument::GetCVantorelDocument()->SetTerrainTexture(textures);
    EXPECT_EQ(ShownTexture(0), shown) << "the panel keeps no copy: it shows what it read";
    NewWithoutSaving(editor);
    // The two checks belong together. Agreeing with the document shows that the pane was read
    // again, and differing from the first name rules out that it merely kept what it had.
    EXPECT_EQ(ShownTexture(0), DocumentTexture(0));
    EXPECT_NE(ShownTexture(0), shown);
}

TEST_F(LandscapePanelTest, PreferencesOkClosesThe3DViewOnlyWithThePanelOpen) {
    // The round without the panel has to come first, because the panel opened in the second round
    // is left open until teardown.
    for (bool withPanel : {false, true}) {
        // Answered before the 3D view is created, in case its opening brings up this dialog, and
        // set anew for each round.
        DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
        ASSERT_NE(C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, editor), nullptr);
        if (withPanel) OpenPanel();
        CPreferenceWindow* preferences =
            CPreferenceWindow::CreateCPreferenceWindow(CPreferenceWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        ASSERT_NE(preferences, nullptr);
        Pump();
        Click(preferences, 900);
        Pump();
        EXPECT_EQ(CPreferenceWindow::GetCPreferenceWindow(), nullptr);
        // Compares two truths: the view must be gone exactly when the panel was open. In the round
        // without it the view survives and is closed below.
        EXPECT_EQ(C3DViewWindow::GetC3DViewWindow() == nullptr, withPanel) << withPanel;
        CloseView();
        Pump();
    }
}

// --- The picker's grid ------------------------------------------------------------------------

class TexturePickerTest : public LandscapePanelTest {
protected:
    // Creates the picker as an ordinary window and not as a modal dialog, so that a test can
    // resize and refill it between steps. The pointer returned is good only until the next call,
    // which closes that window.
    CTextureWindow* Picker() {
        // The one before goes first; the last goes with the other windows at the end.
        if (mPicker != nullptr) mPicker->DoClose();
        Pump();
        mPicker = UReanimator::ReadWindowAs<CTextureWindow>(CTextureWindow::kLayoutID, editor);
        EXPECT_NE(mPicker, nullptr) << LWindow::LastLayoutError();
        return mPicker;
    }
    static CTextureView* Grid(LWindow* picker) {
        return dynamic_cast<CTextureView*>(picker->FindPaneByID(CTextureWindow::kGridPane));
    }
    // Does not own the window; it just remembers which one Picker has to close.
    CTextureWindow* mPicker = nullptr;
};

TEST_F(TexturePickerTest, OnlyPngFilesAreListedByName) {
    ScratchFolder folder;
    // The files hold no picture, so only the names can decide. The listing takes "png" and "PNG"
    // but not the mixed "Png", and it skips hidden names, names without a dot and names where the
    // ending is not last.
    for (const char* name : {"sand.Png", "notes.txt", "rock.PNG", "grass.png", ".hidden.png", "png", "a.png.txt",
                             "odd name \xC3\xA9.png", "new\nline.png"})
        folder.Write(name, "x");
    std::filesystem::create_directory(folder.PathOf("folder.png"));
    // A link is judged by its target: the one to a file is listed under its own name, the one to a
    // folder is left out like the folder itself, despite the ending.
    std::filesystem::create_symlink(folder.PathOf("grass.png"), folder.PathOf("link.png"));
    std::filesystem::create_symlink(folder.PathOf("folder.png"), folder.PathOf("linked-folder.png"));
    CTextureWindow* picker = Picker();
    ASSERT_NE(picker, nullptr);
    // Starts with an entry that is not in the folder, to show that the list is replaced and not
    // added to.
    std::vector<FSSpec> files{FSSpec{"", "stale"}};
    Grid(picker)->createDirFileFSSpecList(FSSpec{folder.Path(), ""}, files, true, true);
    std::vector<std::string> names;
    for (const FSSpec& file : files) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"grass.png", "link.png", "new\nline.png", "odd name \xC3\xA9.png",
                                               "rock.PNG"}));
    // The list still holds five files from the call above, so a missing folder has to empty it
    // actively.
    Grid(picker)->createDirFileFSSpecList(FSSpec{folder.Path(), "missing"}, files, true, true);
    EXPECT_TRUE(files.empty());
}

TEST_F(TexturePickerTest, TheGridHoldsAsManyFiftyPixelCellsAsItsFrame) {
    const struct {
        SInt16 width, height;
        // Whole cells only, but at least one each way: 210 / 50 gives 4 columns with 10 pixels
        // left over, 160 / 50 gives 3 rows, and 40 x 30 still holds one cell although both
        // divisions give 0.
        SInt32 columns, rows;
    } kCases[] = {{210, 160, 4, 3}, {40, 30, 1, 1}, {49, 120, 1, 2}, {260, 220, 5, 4}};
    for (const auto& c : kCases) {
        CTextureWindow* picker = Picker();
        ASSERT_NE(picker, nullptr);
        Grid(picker)->ResizeFrameTo(c.width, c.height, false);
        // Run again after the resize, because the columns and rows are worked out from the frame
        // here. The number of files does not depend on the frame and stays at five.
        picker->FinishCreateSelf();
        EXPECT_EQ(Grid(picker)->GetPreviewCol(), c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(Grid(picker)->GetPreviewRow(), c.rows) << c.width << " x " << c.height;
        EXPECT_EQ(Grid(picker)->GetPreviewCnt(), 5);
    }
}

TEST_F(TexturePickerTest, AFolderOfThousandsOfFilesFillsTheGrid) {
    constexpr int kFiles = 3000;
    // Starting at 10000 keeps all names the same length. The content is no picture, so the drawing
    // below also meets cells whose files cannot be decoded.
    for (int i = 0; i < kFiles; ++i) mResources->Add("Texture/t" + std::to_string(10000 + i) + ".png", "no picture");
    CTextureWindow* picker = Picker();
    ASSERT_NE(picker, nullptr);
    picker->FinishCreateSelf();
    // The five from SetUp are still there beside the new ones.
    EXPECT_EQ(Grid(picker)->GetPreviewCnt(), kFiles + 5);
    picker->Show();
    picker->Draw();
    Pump();
}

TEST_F(TexturePickerTest, NamesThatLeaveTheFolderGiveNoFile) {
    FSSpec file;
    // A plain name must work first, which shows that the refusals below come from the names. It
    // also leaves a name in the file record, which the first refusal then has to clear.
    EXPECT_TRUE(CTextureWindow::GetTextureFileFSSpec("grass.png", file));
    EXPECT_EQ(file.name, "grass.png");
    // Empty and dot names, a way up, an absolute path, a subfolder and a name without a file: all
    // give false and an empty name, so a caller that ignores the result gets no usable file.
    for (const char* name : {"", ".", "..", "../layouts/11115.json", "/etc/passwd", "sub/grass.png", "missing.png"}) {
        EXPECT_FALSE(CTextureWindow::GetTextureFileFSSpec(name, file)) << name;
        EXPECT_TRUE(file.name.empty()) << name;
    }
}

TEST_F(TexturePickerTest, CutAndOddPicturesDrawAsEmptyCells) {
    // A "Texture" folder of cut and mutated PNGs, and files that are no PNG at all.
    const std::string png = PictureBytes();
    ByteMutator mutator(11);
    // Removes the private folder only. SetUp made it as a real folder of the test and did not link
    // the program's own one.
    std::filesystem::remove_all(std::filesystem::path(mResources->Path()) / "Texture");
    for (int i = 0; i < 24; ++i) {
        // Every third file is a growing front part of the PNG, from no bytes at i = 0 over half at
        // 12 to seven eighths at 21. The next is a mutated copy, and the third repeats a single
        // byte, such as 14 bytes of value 2 at i = 2.
        const std::string bytes = i % 3 == 0 ? png.substr(0, png.size() * size_t(i) / 24)
                                 : i % 3 == 1 ? mutator.Mutate(png, 8)
                                              : std::string(size_t(i) * 7, char(i));
        mResources->Add("Texture/" + std::to_string(1000 + i) + ".png", bytes);
    }
    Panel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The panel is drawn before the picker opens, so its texture panes meet the damaged files as
    // well as the grid does.
    panel->Draw();
    DialogAnswer ok;
    ok.afterPasses = 2;
    ok.inspect = [](LWindow* picker) {
        // Files are counted by name, so all 24 have a cell even when their content gives no
        // picture.
        EXPECT_EQ(Grid(picker)->GetPreviewCnt(), 24);
        picker->Draw();
        KeepScreenshot("texture-picker-cut.png", picker);
    };
    PickTexture(0, ok);
    EXPECT_EQ(CVantorelDocument::GetCVantorelDocument() != nullptr, true);
}

} // namespace
