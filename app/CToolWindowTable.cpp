// The table of tool windows and what the application and the editor do over it.
#include "app/CToolWindowTable.h"

#include "app/CCommandToolWindow.h"
#include "app/CMainWindow.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/Desktop.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/CControlWindow.h"
#include "windows/CLightControlWindow.h"
#include "windows/CCustomTrackWindow.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CManagementWindow.h"
#include "windows/CPreferenceWindow.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlWindow.h"

namespace {

// Describes each tool window by one row and does the start-up, lookup and closing by walking those
// rows. The small templates wrap the windows' differing getters and creators as plain functions of
// one type, which a row can hold. FlagsOfOpenWindows folds the open windows into a word that
// OpenFromFlags can read back; a word without the valid bit opens the default set instead, after
// the editor has made room for it. Whether a window is open is always asked of its getter, so the
// table itself holds no window state.
template <UInt32 kind>
LWindow* ItemBrowser() {
    return C3DItemWindow::GetC3DItemWindow(kind);
}

// No kind is needed here, unlike in the getter: the row's layout ID alone tells the browsers
// apart.
LWindow* MakeItemBrowser(ResIDT layoutID, LCommander* superCommander) {
    return C3DItemWindow::CreateC3DItemWindow(layoutID, superCommander);
}

// The getter is a template argument, so each panel gets its own function returning LWindow*; a
// pointer to a function returning Panel* would not fit the row's field.
template <class Panel, Panel* (*getter)()>
LWindow* PanelWindow() {
    return getter();
}

template <class Panel, Panel* (*creator)(ResIDT, LCommander*)>
LWindow* MakePanel(ResIDT layoutID, LCommander* superCommander) {
    return creator(layoutID, superCommander);
}

// The default set stands in two columns right of the editor, each as wide as an item
// browser (its layouts' width) with the gap beside it.
constexpr SInt16 kItemBrowserWidth = 230;
constexpr SInt16 kBesideGap = 2;
// Two columns of 230 + 2 make 464 pixels.
constexpr SInt16 kDefaultSetWidth = 2 * (kItemBrowserWidth + kBesideGap);

// At first start the editor keeps its layout's size where the screen has room for the
// default set beside it, and is narrowed so that the set fits where it has not; bounds
// the user stored are kept as they are.
void NarrowEditorForDefaultSet() {
    CMainWindow* editor = CMainWindow::GetCMainWindow();
    if (editor == nullptr) return;
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(CMainWindow::kLayoutID, stored);
    // The rectangle starts empty, so one with an area means that bounds were stored, and the
    // editor is left alone.
    if (!EmptyRect(&stored)) return;
    Rect bounds;
    editor->GetGlobalBounds(bounds);
    const Rect screen = AvailableScreenArea(bounds);
    // With a screen ending at 1440 the limit is 976: an editor reaching to 1200 is cut back to
    // 976, one ending at 900 stays. Only the right edge moves.
    const SInt16 right = SInt16(screen.right - kDefaultSetWidth);
    if (bounds.right <= right) return;
    bounds.right = right;
    CWindowUtil::DoSetBounds(editor, bounds);
}

} // namespace

// Built on the first call and shared from then on. Hide numbers and flag bits do not follow a
// row's position: the first row has hide number 7 and bit 0x8. Changing a bit would make flags
// words stored earlier open the wrong windows.
std::vector<ToolWindowRow>& CToolWindowTable::Rows() {
    // In start-up order: each browser is placed beside the one before it.
    static std::vector<ToolWindowRow> sRows{
        {7, C3DItemRailWindow::class_ID, 0x8, 11113, false, true, true, ItemBrowser<C3DItemRailWindow::class_ID>,
         MakeItemBrowser},
        {6, C3DItemTrainWindow::class_ID, 0x4, 11112, false, true, true, ItemBrowser<C3DItemTrainWindow::class_ID>,
         MakeItemBrowser},
        {5, C3DItemStructureWindow::class_ID, 0x2, 11114, false, true, true,
         ItemBrowser<C3DItemStructureWindow::class_ID>, MakeItemBrowser},
        {4, CLandscapeControlWindow::class_ID, 0x10, CLandscapeControlWindow::kLayoutID, false, true, true,
         PanelWindow<CLandscapeControlWindow, CLandscapeControlWindow::GetCLandscapeControlWindow>,
         MakePanel<CLandscapeControlWindow, CLandscapeControlWindow::CreateCLandscapeControlWindow>},
        {2, CLightControlWindow::class_ID, 0x20, CLightControlWindow::kLayoutID, true, true, true,
         PanelWindow<CLightControlWindow, CLightControlWindow::GetCLightControlWindow>,
         MakePanel<CLightControlWindow, CLightControlWindow::CreateCLightControlWindow>},
        // The run panel stands under the structure browser.
        {1, FOUR_CHAR_CODE("cntW"), 0x40, CControlWindow::kLayoutID, true, true, true,
         PanelWindow<CControlWindow, CControlWindow::GetCControlWindow>,
         MakePanel<CControlWindow, CControlWindow::CreateCControlWindow>},
        {9, CSwitchControlWindow::class_ID, 0x80, CSwitchControlWindow::kLayoutID, true, true, false,
         PanelWindow<CSwitchControlWindow, CSwitchControlWindow::GetCSwitchControlWindow>,
         MakePanel<CSwitchControlWindow, CSwitchControlWindow::CreateCSwitchControlWindow>},
        {3, CManagementWindow::class_ID, 0x200, CManagementWindow::kLayoutID, true, false, false,
         PanelWindow<CManagementWindow, CManagementWindow::GetCManagementWindow>,
         MakePanel<CManagementWindow, CManagementWindow::CreateCManagementWindow>},
        {8, CTrainControlWindow::class_ID, 0x100, CTrainControlWindow::kLayoutID, true, true, false,
         PanelWindow<CTrainControlWindow, CTrainControlWindow::GetCTrainControlWindow>,
         MakePanel<CTrainControlWindow, CTrainControlWindow::CreateCTrainControlWindow>},
        {10, CCustomTrackWindow::class_ID, 0x400, CCustomTrackWindow::kLayoutID, false, true, false,
         PanelWindow<CCustomTrackWindow, CCustomTrackWindow::GetCCustomTrackWindow>,
         MakePanel<CCustomTrackWindow, CCustomTrackWindow::CreateCCustomTrackWindow>},
        {11, CCommandToolWindow::class_ID, 0x800, CCommandToolWindow::kLayoutID, false, true, false,
         PanelWindow<CCommandToolWindow, CCommandToolWindow::GetCCommandToolWindow>,
         MakePanel<CCommandToolWindow, CCommandToolWindow::CreateCCommandToolWindow>},
    };
    return sRows;
}

const ToolWindowRow* CToolWindowTable::FindCommand(CommandT command) {
    for (const ToolWindowRow& row : Rows()) {
        // Points into the shared table, so it holds only while no rows are added or removed.
        if (row.command == command) return &row;
    }
    return nullptr;
}

UInt32 CToolWindowTable::FlagsOfOpenWindows() {
    // Starting from the valid bit keeps "no window open" (0x1) apart from "nothing stored" (0).
    // The rail browser and run panel together give 0x1 + 0x8 + 0x40 = 0x49.
    UInt32 flags = kFlagsValid;
    for (const ToolWindowRow& row : Rows()) {
        if (row.getter() != nullptr) flags |= row.flagsBit;
    }
    return flags;
}

void CToolWindowTable::OpenFromFlags(UInt32 flags, LCommander* superCommander) {
    const bool stored = (flags & kFlagsValid) != 0;
    // Has to come before the loop, as the windows made there take up the space it frees.
    if (!stored) NarrowEditorForDefaultSet();
    for (const ToolWindowRow& row : Rows()) {
        // A set bit is not enough: the management row is not reopened, so 0x201 opens nothing.
        const bool wanted = stored ? row.reopened && (flags & row.flagsBit) != 0 : row.inDefaultSet;
        // The getter test prevents a second copy of a window that is already open.
        if (wanted && row.getter() == nullptr) row.creator(row.layoutID, superCommander);
    }
}

void CToolWindowTable::CloseAll() {
    for (const ToolWindowRow& row : Rows()) {
        // Each getter is asked only when its turn comes, so a window that went away with an
        // earlier one is skipped.
        if (LWindow* window = row.getter()) window->DoClose();
    }
}
