// The preferences dialog on X with real widgets: what it shows of the stored records, what
// OK, Cancel and the close box keep, and the key fields fed with real key events.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainWindowCommandTable.h"
#include "platform/ui/LCheckBox.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/UKeyboard.h"
#include "platform/ui/DialogScript.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScopedConfigHome.h"
#include "util/ui/CWindowUtil.h"
#include "util/Misc.h"
#include "windows/CPreferenceKeyControlStaticText.h"
#include "windows/CPreferenceWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

#include <unistd.h>

namespace {

using Window = CPreferenceWindow;
using KeyInfo = CVantorelDocument::KeyInfo;

// The parameter is a reference to a five-char array, so a literal must have exactly four
// characters plus the terminator. Short names are padded with spaces, as in "up  " and "run ";
// without the padding they don't compile.
constexpr PaneIDT Id(const char (&code)[5]) {
    return FOUR_CHAR_CODE(code);
}

// The check boxes, their flag bits, and whether a box sets its bit when off.
const struct {
    PaneIDT pane;
    UInt32 mask;
    // The dialog shows a box as checked when set != inverted. With 0x8 set, 'sond' compares true
    // with true and shows 0, while 'prio' with 0x1 set compares true with false and shows 1.
    bool inverted;
} kBoxes[] = {
    {Id("prio"), 0x1, false}, {Id("mous"), 0x2, false},  {Id("hwAc"), 0x4, true},   {Id("sond"), 0x8, true},
    {Id("drwS"), 0x40, true}, {Id("hd2L"), 0x80, false}, {Id("shAT"), 0x100, false}, {Id("fadO"), 0x200, true},
    {Id("drwB"), 0x800, true}, {Id("terT"), 0x1000, true},
};

// Overwrites four bytes in place, highest byte first: 40 becomes 00 00 00 28. The string must
// already reach offset + 4, because indexing doesn't grow it.
void PutBigEndian(std::string& bytes, size_t offset, UInt32 value) {
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = char(value >> (24 - 8 * i));
}

// The default bindings as stored: W, S, left, right, Shift, A, D, X, Z.
std::string DefaultKeyBytes() {
    // The order is the entry number that InUse takes and that the stored record uses, so entry 4
    // is the run key. Reordering these codes shifts the expected bytes of several tests.
    const UInt32 codes[] = {'W', 'S', 28, 29, 1, 'A', 'D', 'X', 'Z'};
    std::string bytes(Window::ControlKeyInfo::kSize, '\0');
    for (size_t entry = 0; entry < std::size(codes); ++entry) {
        PutBigEndian(bytes, entry * KeyInfo::kSize, codes[entry]);
        // Entry 4 is the one default with its modifier word set, four bytes into its record. The
        // other entries keep the zero fill there.
        if (entry == 4) PutBigEndian(bytes, entry * KeyInfo::kSize + 4, 1);
    }
    return bytes;
}

// The load's result is dropped on purpose: a type with nothing stored reads as an empty string,
// which the default keys test compares against.
std::string Stored(FourCharCode type) {
    std::string bytes;
    Window::LoadPreferenceData(type, Window::kPreferenceNumber, bytes);
    return bytes;
}

// Expected key texts are put together from string list 1000 instead of being spelled out, so the
// tests follow the resource when its wording changes.
std::string StringOf(SInt32 index) {
    std::string text;
    Misc::LoadResorceCString(1000, index, text);
    return text;
}

// The helpers act on the dialog that GetCPreferenceWindow returns, not on one passed in, so a test
// must have it open before it reads, clicks or types. Input goes through real Qt events followed
// by Pump, and results are read back from the widgets, from the bindings in use and from the
// stored records.
class PreferenceWindowTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Another suite may have left its own editor hook, or none.
        CMainWindow::RegisterWithWindows();
        // The bindings in use outlive a test: each starts from the defaults.
        Window::initControlKeyInfo(Window::GetControlKeyInfo());
    }
    void TearDown() override {
        // The held keys live in UKeyboard, outside the fixture. One left down would be seen by the
        // idle task of a later test's dialog.
        UKeyboard::ClearKeys();
        EditorTest::TearDown();
    }

    Window* Open() {
        Window* window = Window::CreateCPreferenceWindow(Window::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        // ASSERT macros need a void function, so this one records the failure and still returns
        // null. Callers assert on the result before they use the window.
        EXPECT_NE(window, nullptr) << LWindow::LastLayoutError();
        Pump();
        return window;
    }
    static std::string Text(PaneIDT pane) {
        std::string text;
        Misc::GetDescriptor(Window::GetCPreferenceWindow(), SInt32(pane), text);
        return text;
    }
    static void SetText(PaneIDT pane, const std::string& text) {
        Misc::SetDescriptor(Window::GetCPreferenceWindow(), SInt32(pane), text);
    }
    // A real click on the pane's widget (buttons; check boxes on their box).
    static void ClickWidget(PaneIDT pane) {
        auto* widget = dynamic_cast<LWidgetPane*>(Window::GetCPreferenceWindow()->FindPaneByID(pane));
        // Also catches a pane that was not found, since casting null gives null. The assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_NE(widget, nullptr);
        constexpr int kBoxMiddle = 8;
        const QWidget* button = widget->GetWidget();
        // A check box can be much wider than its box and label, so a click at its centre could
        // miss both. Eight pixels from the left edge, at half height, lands on the box itself.
        const QPoint at = dynamic_cast<LCheckBox*>(widget) != nullptr ? QPoint(kBoxMiddle, button->height() / 2)
                                                                     : button->rect().center();
        QTest::mouseClick(widget->GetWidget(), Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    static void ShowKeys() {
        // Value 2 is the tab with the key fields. They have to be showing before SelectField can
        // hit them with a click.
        Misc::SetValue(Window::GetCPreferenceWindow(), SInt32(Window::kTabsPane), 2);
        Pump();
    }
    // A real click on a key field, through the window's port.
    static void SelectField(PaneIDT pane) {
        Window* window = Window::GetCPreferenceWindow();
        Rect frame{};
        // The frame comes back in port coordinates, which are used unchanged as a position in the
        // host widget.
        ASSERT_TRUE(window->FindPaneByID(pane)->CalcPortFrameRect(frame));
        QTest::mouseClick(window->GetHostWidget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
        Pump();
        // Confirms that the click reached the field. Without a selected field a key press goes to
        // the dialog instead, where Return means OK.
        ASSERT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), window->FindPaneByID(pane));
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the window's host widget, and the dialog passes it on to the selected
        // field. A Qt::Key without Shift arrives as lower-case text, so Key_Q records 'q'.
        QTest::keyClick(Window::GetCPreferenceWindow()->GetHostWidget(), key, modifiers);
        Pump();
    }
    static KeyInfo InUse(int entry) { return Window::GetControlKeyInfo()->keys[entry]; }
};

TEST_F(PreferenceWindowTest, ShowsTheStoredBlockAndOkStoresTheEditsByteForByte) {
    CMainWindow* editor = MakeEditor();
    CVantorelDocument::PreferenceData stored;
    Window::GetDefaultPreference(stored);
    stored.flags = 0x1 | 0x8 | 0x80 | 0x200 | 0x10 | 0x400; // 0x10 and 0x400 have no box
    stored.defaultColumns = 150;
    stored.defaultRows = 0;
    // The low byte of each channel is zero because one byte per channel is stored; other values
    // would not read back equal below.
    stored.SetBackgroundColor(RGBColor{0x1200, 0x3400, 0x5600});
    ASSERT_EQ(Window::SavePreference(stored), 0);

    Window* window = Open();
    ASSERT_NE(window, nullptr);
    for (const auto& box : kBoxes) {
        const bool set = (stored.flags & box.mask) != 0;
        EXPECT_EQ(Misc::GetValue(window, SInt32(box.pane)), set != box.inverted ? 1 : 0) << box.mask;
    }
    EXPECT_EQ(Text(Window::kColumnsPane), "150");
    EXPECT_EQ(Text(Window::kRowsPane), "0");
    auto* swatch = dynamic_cast<LGAColorSwatchControl*>(window->FindPaneByID(Window::kColorPane));
    ASSERT_NE(swatch, nullptr);
    RGBColor shown;
    swatch->GetSwatchColor(shown);
    EXPECT_EQ(shown.red, 0x1200);
    EXPECT_EQ(shown.blue, 0x5600);

    // Every box clicked over by the user flips its bit; the flags without a box stay.
    for (const auto& box : kBoxes) ClickWidget(box.pane);
    SetText(Window::kColumnsPane, "40");
    SetText(Window::kRowsPane, "25");
    swatch->SetSwatchColor(RGBColor{0xABCD, 0x00FF, 0xFF00});
    // Both switches are set to the opposite of what OK should leave, so the checks at the end
    // can't pass on values that were there before.
    editor->SetDontUseSound(true);
    editor->SetHideLayoutWhen3DTrainRunning(true);
    ClickWidget(msg_OK);
    EXPECT_EQ(Window::GetCPreferenceWindow(), nullptr);

    std::string expected(CVantorelDocument::PreferenceData::kSize, '\0');
    UInt32 flags = stored.flags;
    // Clicking each box once flips each mask once: 0x699 becomes 0x1D56, and the boxless bits 0x10
    // and 0x400 are still in it.
    for (const auto& box : kBoxes) flags ^= box.mask;
    PutBigEndian(expected, 0, flags);
    // The stored colour is the high byte of each 16-bit channel: 0xABCD gives 0xAB, 0x00FF gives 0
    // and 0xFF00 gives 0xFF. Byte 7 stays zero.
    expected[4] = char(0xAB);
    expected[5] = char(0x00);
    expected[6] = char(0xFF);
    PutBigEndian(expected, 8, 10);
    PutBigEndian(expected, 12, 40);
    PutBigEndian(expected, 16, 25);
    // The bindings are stored twice, inside this block from byte 24 and as a record of their own
    // under kKeyType. OK has to write both alike.
    expected.replace(24, Window::ControlKeyInfo::kSize, DefaultKeyBytes());
    EXPECT_EQ(Stored(Window::kPreferenceType), expected);
    EXPECT_EQ(Stored(Window::kKeyType), DefaultKeyBytes());
    // Applied at once: the document's flags and the editor's switches ('sond' now on,
    // 'hd2L' now off).
    EXPECT_EQ(editor->GetDocument()->GetPreferenceDataFlg(), flags);
    EXPECT_FALSE(editor->GetDontUseSound());
    EXPECT_FALSE(editor->GetHideLayoutWhen3DTrainRunning());
    EXPECT_FALSE(editor->IsModified()) << "the layout file keeps no preference";
}

// Preferences whose file cannot be written: OK applies them for this run and says why they
// were not kept, and which file it is, in the message dialog only. The configuration folder
// lies under a file; the file is a link whose target's folder has gone; a folder stands in
// its place.
TEST_F(PreferenceWindowTest, OkWithAnUnwritablePreferenceFileAppliesAndSaysWhyAndWhere) {
    CMainWindow* editor = MakeEditor();
    ScopedConfigHome home;
    ScratchFolder::WriteFile(home.Path() + "/file", "");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home.Path() + "/linked/Vantorel")));
    ASSERT_EQ(symlink((home.Path() + "/gone/Vantorel.ini").c_str(), (home.Path() + "/linked/Vantorel/Vantorel.ini").c_str()), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home.Path() + "/taken/Vantorel/Vantorel.ini")));
    const std::string lead = "Your preferences apply until you quit, but they could not be kept: ";
    const struct {
        std::string configHome;
        std::string why;
    } cases[] = {
        {"/file/config", "its folder was not found."},
        {"/linked", "its folder was not found."},
        {"/taken", "a folder stands at that name, or a link to a folder."},
    };
    for (const auto& c : cases) {
        const std::string file = home.Path() + c.configHome + "/Vantorel/Vantorel.ini";
        // The redirection comes before Open, so the dialog is opened and confirmed with the same
        // configuration folder.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.Path() + c.configHome));
        Window* window = Open();
        ASSERT_NE(window, nullptr);
        const bool soundOn = Misc::GetValue(window, SInt32(Id("sond"))) != 0;
        // The box and the switch have opposite senses. A box that is on should leave the switch
        // false, so it starts as true here, and the change shows that OK applied the setting
        // although the file could not be written.
        editor->SetDontUseSound(soundOn);
        std::string shown;
        DialogAnswer answer;
        answer.inspect = [&](LWindow* dialog) { Misc::GetDescriptor(dialog, CWindowUtil::kMessageText, shown); };
        // The answer must be in place before OK is clicked, since the message comes up during that
        // click. The inspect callback copies its text while the dialog still exists.
        DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
        testing::internal::CaptureStderr();
        ClickWidget(msg_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        DialogScript::Clear();
        EXPECT_EQ(Window::GetCPreferenceWindow(), nullptr);
        EXPECT_EQ(shown, lead + "“" + file + "” could not be saved because " + c.why) << c.configHome;
        EXPECT_EQ(editor->GetDontUseSound(), !soundOn) << c.configHome;
    }
}

TEST_F(PreferenceWindowTest, SizesAreHeldToTheLayoutRangeWhenShownAndStored) {
    CVantorelDocument::PreferenceData stored;
    Window::GetDefaultPreference(stored);
    stored.defaultColumns = 5000;
    stored.defaultRows = -3;
    ASSERT_EQ(Window::SavePreference(stored), 0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(Window::kColumnsPane), "999");
    EXPECT_EQ(Text(Window::kRowsPane), "0");
    ClickWidget(msg_Cancel);

    const struct {
        const char* typed;
        SInt32 stored;
    } kCases[] = {{"", 0}, {"12abc", 12}, {"-5", 0}, {"99999999999999999999", 999}, {"1000", 999},
                  {"999", 999}, {"abc", 0}, {" 7", 7}};
    for (const auto& typed : kCases) {
        ASSERT_NE(Open(), nullptr);
        SetText(Window::kColumnsPane, typed.typed);
        SetText(Window::kRowsPane, typed.typed);
        // Calling doOK directly stores the values but leaves the dialog open, unlike a click on
        // OK, so the corrected text can still be read. The Cancel that follows closes the dialog
        // without undoing what was stored.
        Window::GetCPreferenceWindow()->doOK();
        // The field shows what is stored.
        EXPECT_EQ(Text(Window::kColumnsPane), std::to_string(typed.stored)) << typed.typed;
        ClickWidget(msg_Cancel);
        CVantorelDocument::PreferenceData read;
        Window::LoadPreference(read);
        EXPECT_EQ(read.defaultColumns, typed.stored) << typed.typed;
        EXPECT_EQ(read.defaultRows, typed.stored) << typed.typed;
    }
}

TEST_F(PreferenceWindowTest, KeyFieldsRecordKeysAndHeldModifiersFromKeyEvents) {
    ASSERT_NE(Open(), nullptr);
    ShowKeys();
    const std::string left = StringOf(100);
    const std::string orText = StringOf(111);
    EXPECT_EQ(Text(Id("up  ")), "W" + orText + StringOf(98));
    EXPECT_EQ(Text(Id("left")), left);
    EXPECT_EQ(Text(Id("run ")), StringOf(103));

    // The arrow of a move field shows alone; a letter shows with the arrow.
    SelectField(Id("left"));
    Press(Qt::Key_Left);
    EXPECT_EQ(Text(Id("left")), left);
    EXPECT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), nullptr);
    SelectField(Id("left"));
    Press(Qt::Key_Q);
    EXPECT_EQ(InUse(2).code, UInt32('q'));
    EXPECT_EQ(InUse(2).modifier, 0);
    EXPECT_EQ(Text(Id("left")), "q" + orText + left);
    // A capital is its own key; Shift pressed first is taken as the binding.
    SelectField(Id("stpl"));
    // The char overload sends the text "K" without a Shift press. Asking for Key_K with the Shift
    // modifier would bind Shift instead, as the next field shows.
    QTest::keyClick(Window::GetCPreferenceWindow()->GetHostWidget(), 'K');
    Pump();
    EXPECT_EQ(InUse(5).code, UInt32('K'));
    SelectField(Id("stpr"));
    // QTest presses Shift ahead of J. The field takes that first event as code 1 with its flag,
    // and J arrives after the wait has ended.
    Press(Qt::Key_J, Qt::ShiftModifier);
    EXPECT_EQ(InUse(6).code, 1u);
    EXPECT_EQ(InUse(6).modifier, 1);
    SelectField(Id("croD"));
    Press(Qt::Key_PageDown);
    EXPECT_EQ(InUse(8).code, 12u);
    EXPECT_EQ(Text(Id("croD")), StringOf(107));

    // Ctrl pressed alone is the Command bit, sign-extended.
    SelectField(Id("stdU"));
    Press(Qt::Key_Control, Qt::ControlModifier);
    // The byte 0x80 read as a signed char is -128, which widens to 0xFFFFFF80. The stored record
    // therefore holds FF FF FF 80.
    EXPECT_EQ(InUse(7).code, 0xFFFFFF80u);
    EXPECT_EQ(InUse(7).modifier, 1);
    EXPECT_EQ(Text(Id("stdU")), StringOf(108));

    // Shift held while the field waits: the idle task records {1, 1}.
    SelectField(Id("run "));
    // An idle pass with no key down must leave the field waiting. The second pass differs only in
    // the held key, which is polled from UKeyboard with no key event sent.
    Window::GetCPreferenceWindow()->SpendTime(EventRecord{});
    EXPECT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), Window::GetCPreferenceWindow()->FindPaneByID(Id("run ")));
    UKeyboard::KeyDown(56);
    Window::GetCPreferenceWindow()->SpendTime(EventRecord{});
    UKeyboard::KeyUp(56);
    EXPECT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), nullptr);
    EXPECT_EQ(InUse(4).code, 1u);
    EXPECT_EQ(InUse(4).modifier, 1);
    EXPECT_EQ(Text(Id("run ")), StringOf(103));

    // A key of no binding leaves the field waiting; the tab switch ends the wait.
    SelectField(Id("down"));
    Press(Qt::Key_F5);
    EXPECT_NE(CPreferenceKeyControlStaticText::GetSelectControlText(), nullptr);
    EXPECT_EQ(InUse(1).code, UInt32('S'));
    Misc::SetValue(Window::GetCPreferenceWindow(), SInt32(Window::kTabsPane), 1);
    EXPECT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), nullptr);

    // Without a selected field Return is OK, and OK stores the bindings.
    Press(Qt::Key_Return);
    EXPECT_EQ(Window::GetCPreferenceWindow(), nullptr);
    std::string expected = DefaultKeyBytes();
    // Records are 16 bytes apart with the modifier word at + 4, so entry 6 has its code at byte 96
    // and its flag at byte 100. Plain keys such as 'q' leave that word zero.
    PutBigEndian(expected, 2 * 16, 'q');
    PutBigEndian(expected, 5 * 16, 'K');
    PutBigEndian(expected, 6 * 16, 1);
    PutBigEndian(expected, 6 * 16 + 4, 1);
    PutBigEndian(expected, 7 * 16, 0xFFFFFF80u);
    PutBigEndian(expected, 7 * 16 + 4, 1);
    PutBigEndian(expected, 8 * 16, 12);
    EXPECT_EQ(Stored(Window::kKeyType), expected);
}

TEST_F(PreferenceWindowTest, CancelRevertsTheKeysAndTheCloseBoxKeepsThemUnstored) {
    // Puts the defaults in the store first. Otherwise the key record would be empty and the
    // comparison after the close box would have nothing to match.
    Window::saveControlKeyInfo(Window::GetControlKeyInfo());
    ASSERT_NE(Open(), nullptr);
    ShowKeys();
    SelectField(Id("up  "));
    Press(Qt::Key_I);
    ClickWidget(msg_Cancel);
    EXPECT_EQ(Window::GetCPreferenceWindow(), nullptr);
    EXPECT_EQ(InUse(0).code, UInt32('W'));

    ASSERT_NE(Open(), nullptr);
    ShowKeys();
    SelectField(Id("up  "));
    Press(Qt::Key_I);
    Window::GetCPreferenceWindow()->AttemptClose();
    EXPECT_EQ(Window::GetCPreferenceWindow(), nullptr);
    EXPECT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), nullptr);
    EXPECT_EQ(InUse(0).code, UInt32('i'));
    EXPECT_EQ(Stored(Window::kKeyType), DefaultKeyBytes());
    // The next opening drops the edit.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(InUse(0).code, UInt32('W'));
}

TEST_F(PreferenceWindowTest, DefaultKeysLeaveAModifierFlagOnTheRunEntryOnly) {
    ASSERT_NE(Open(), nullptr);
    ShowKeys();
    SelectField(Id("up  "));
    Press(Qt::Key_Alt, Qt::AltModifier);
    // Gives entry 0 a flag that the defaults don't have, so the loop below proves that the button
    // clears old flags as well as restoring codes.
    EXPECT_EQ(InUse(0).modifier, 1);
    EXPECT_EQ(Text(Id("up  ")), StringOf(109) + StringOf(111) + StringOf(98));
    // A field is left waiting on purpose: the defaults button must also end the wait.
    SelectField(Id("down"));
    ClickWidget(Window::kDefaultKeysPane);
    EXPECT_EQ(CPreferenceKeyControlStaticText::GetSelectControlText(), nullptr);
    for (int entry = 0; entry < CVantorelDocument::PreferenceData::kKeyCount; ++entry) {
        EXPECT_EQ(InUse(entry).modifier, entry == 4 ? 1 : 0) << entry;
    }
    EXPECT_EQ(InUse(0).code, UInt32('W'));
    // Nothing is stored before OK.
    EXPECT_EQ(Stored(Window::kKeyType), "");
}

TEST_F(PreferenceWindowTest, TheEditorsPreferencesCommandOpensTheDialogWhileTheEditorIsInFront) {
    CMainWindow* editor = MakeActiveEditor();
    ASSERT_NE(editor, nullptr);
    for (CommandT command : {CMainWindowCommandTable::kPreferences, CommandT(FOUR_CHAR_CODE("Pref"))}) {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        editor->FindCommandStatus(command, enabled, usesMark, mark, nullptr);
        EXPECT_TRUE(enabled);
        editor->ObeyCommand(command, nullptr);
        Window* window = Window::GetCPreferenceWindow();
        ASSERT_NE(window, nullptr);
        // The dialog hands commands to the editor: a second opening brings the same one.
        window->ObeyCommand(command, nullptr);
        EXPECT_EQ(Window::GetCPreferenceWindow(), window);
        // Removes the dialog so that the second command number has to open one itself.
        delete window;
    }
    DeleteMenuBar();
}

TEST_F(PreferenceWindowTest, AnyStoredRecordsOpenADialogWithinRange) {
    // The fixed seed makes each run go through the same mutations, so a failing round can be
    // repeated.
    ByteMutator mutator(0x5eed);
    const std::string validBlock = [] {
        CVantorelDocument::PreferenceData data;
        Window::GetDefaultPreference(data);
        Window::SavePreference(data);
        return Stored(Window::kPreferenceType);
    }();
    for (int round = 0; round < 40; ++round) {
        const std::string block = mutator.Mutate(validBlock);
        const std::string keys = mutator.Mutate(DefaultKeyBytes());
        Window::SavePreferenceData(Window::kPreferenceType, Window::kPreferenceNumber, block.data(), SInt32(block.size()));
        Window::SavePreferenceData(Window::kKeyType, Window::kPreferenceNumber, keys.data(), SInt32(keys.size()));
        ASSERT_NE(Open(), nullptr);
        // std::stoi throws when the text has no number, so an empty or garbled field fails the
        // test here too.
        const SInt32 columns = std::stoi(Text(Window::kColumnsPane));
        EXPECT_GE(columns, 0);
        EXPECT_LE(columns, Window::kMaxGridSize);
        ShowKeys();
        ClickWidget(msg_OK);
        ASSERT_EQ(Window::GetCPreferenceWindow(), nullptr);
        // Whatever the damaged record looked like, OK must write back a block of full size.
        EXPECT_EQ(Stored(Window::kPreferenceType).size(), CVantorelDocument::PreferenceData::kSize);
    }
}

} // namespace
