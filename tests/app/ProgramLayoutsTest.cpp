// Every window layout of the program builds with the program's classes, and holds the
// panes its code names, with the kinds the code expects.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "platform/ui/LPicture.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/UReanimator.h"
#include "tests/support/TestPaths.h"
#include "windows/CSwitchControlView.h"
#include "windows/CTrainControlView.h"

#include <filesystem>
#include <set>

namespace {

// A new enumerator needs its own case in IsKind; without one, each table row using it would fail
// as the wrong kind.
enum class Kind { Picture, StaticText, EditText, TextView, PushButton, ProgressBar };

// A pane that is missing arrives as null, and dynamic_cast turns null into null, so absent and
// wrong kind both give false. Classes derived from the expected one are accepted.
bool IsKind(LPane* pane, Kind kind) {
    switch (kind) {
    case Kind::Picture: return dynamic_cast<LPicture*>(pane) != nullptr;
    case Kind::StaticText: return dynamic_cast<LStaticText*>(pane) != nullptr;
    case Kind::EditText: return dynamic_cast<LEditText*>(pane) != nullptr;
    case Kind::TextView: return dynamic_cast<LTextEditView*>(pane) != nullptr;
    case Kind::PushButton: return dynamic_cast<LPushButton*>(pane) != nullptr;
    case Kind::ProgressBar: return dynamic_cast<LProgressBar*>(pane) != nullptr;
    }
    return false;
}

// Layout files numbered below this are skipped, so a table row naming one would fail as not built.
constexpr ResIDT kFirstProgramLayout = 11000;

// One row for each pane looked up by number. Its layout must be among those the directory loop
// reaches, which leaves out the editor's own kLayoutID.
const struct {
    ResIDT layout;
    PaneIDT pane;
    Kind kind;
} kPanes[] = {
    {CAppearanceApp::kAboutLayout, FOUR_CHAR_CODE("img0"), Kind::Picture},
    {CAppearanceApp::kAboutLayout, FOUR_CHAR_CODE("img1"), Kind::Picture},
    {CAppearanceApp::kAboutLayout, FOUR_CHAR_CODE("wait"), Kind::StaticText},
    {CAppearanceApp::kAboutLayout, FOUR_CHAR_CODE("ok  "), Kind::PushButton},
    {CAppearanceApp::kSystemInfoLayout, FOUR_CHAR_CODE("info"), Kind::TextView},
    {CAppearanceApp::kSystemInfoLayout, 900, Kind::PushButton},
    {CMainWindow::kSaveChangesLayout, FOUR_CHAR_CODE("file"), Kind::StaticText},
    {CMainWindow::kSaveChangesLayout, FOUR_CHAR_CODE("mess"), Kind::StaticText},
    {CMainWindow::kSaveChangesLayout, FOUR_CHAR_CODE("dont"), Kind::PushButton},
    {CMainWindow::kSaveChangesLayout, 900, Kind::PushButton},
    {CMainWindow::kSaveChangesLayout, 901, Kind::PushButton},
    {CMainWindow::kProgressLayout, FOUR_CHAR_CODE("mess"), Kind::StaticText},
    {CMainWindow::kProgressLayout, FOUR_CHAR_CODE("pbar"), Kind::ProgressBar},
    {CMainWindow::kOverwritePieceLayout, FOUR_CHAR_CODE("mess"), Kind::StaticText},
    {CMainWindow::kOverwritePieceLayout, 900, Kind::PushButton},
    {CMainWindow::kOverwritePieceLayout, 901, Kind::PushButton},
    {CMainWindow::kSwitchNumberLayout, FOUR_CHAR_CODE("numb"), Kind::EditText},
    {CMainWindow::kSwitchNumberLayout, 900, Kind::PushButton},
    {CMainWindow::kSwitchNumberLayout, 901, Kind::PushButton},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("pyC0"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("pyC1"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("pyC2"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("pyCA"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("itC0"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("itC1"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, FOUR_CHAR_CODE("itCA"), Kind::StaticText},
    {CMainWindow::kLayoutInfoLayout, 900, Kind::PushButton},
};

TEST_F(EditorTest, EveryProgramLayoutBuildsWithThePanesTheCodeNames) {
    // The editor's own layout is built as the editor (its tests check its panes).
    ASSERT_NE(MakeEditor(), nullptr);
    // The editor is removed before the other layouts are built, so they are created without it.
    delete CMainWindow::GetCMainWindow();
    std::set<ResIDT> built;
    for (const auto& entry : std::filesystem::directory_iterator(testpaths::ResourcesDir() / "layouts")) {
        // The number comes from the file name, so the stem must start with digits. A file named
        // otherwise makes std::stoi throw and ends the test.
        const ResIDT id = ResIDT(std::stoi(entry.path().stem().string()));
        if (id < kFirstProgramLayout || id == CMainWindow::kLayoutID) continue;
        // Rows and buttons that views build into themselves.
        if (id == CTrainControlView::kRowLayoutID || id == CSwitchControlView::kButtonLayoutID) {
            LView view;
            // These layouts have no window of their own, so CreateWindow doesn't suit them. Their
            // panes are read into a bare view, which must not be empty afterwards.
            EXPECT_TRUE(UReanimator::ReadPanesInto(id, &view)) << id << ": " << UReanimator::LastError();
            EXPECT_FALSE(view.GetSubPanes().empty()) << id;
            built.insert(id);
            continue;
        }
        LWindow* window = LWindow::CreateWindow(id, CAppearanceApp::GetCAppearanceApp());
        // An expectation rather than an assertion, so that one broken layout doesn't hide the
        // others in the same run. Deleting the null window that results does nothing.
        EXPECT_NE(window, nullptr) << id << ": " << LWindow::LastLayoutError();
        delete window;
        // The number is recorded even when the build failed. The set therefore tells that the file
        // was found, and the second loop checks for itself that its window can be built.
        built.insert(id);
    }
    for (const auto& expected : kPanes) {
        ASSERT_TRUE(built.count(expected.layout) == 1) << expected.layout;
        // Each row gets a fresh window and deletes it again, so no row depends on what an earlier
        // one left behind.
        LWindow* window = LWindow::CreateWindow(expected.layout, CAppearanceApp::GetCAppearanceApp());
        // This must stop the test, because the next statement uses the window.
        ASSERT_NE(window, nullptr) << LWindow::LastLayoutError();
        EXPECT_TRUE(IsKind(window->FindPaneByID(expected.pane), expected.kind))
            << "layout " << expected.layout << " pane " << expected.pane;
        delete window;
    }
}

} // namespace
