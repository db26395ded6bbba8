// The layout editor window: creation, state kept across runs, layers, title, toolbar,
// control messages and scrolling.
#include "app/CMainWindow.h"

#include "app/CAppearanceApp.h"
#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CPaneControler.h"
#include "app/EditorGeometry.h"
#include "app/LayoutVersions.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LMenuController.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/UReanimator.h"
#include "util/CQuickTimeSound.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewWindow.h"
#include "windows/CControlWindow.h"
#include "windows/CLightControlWindow.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CPreferenceWindow.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr SInt16 kStringList = 1000;
// Index in kStringList of the name shown for a layout without a file name.
constexpr SInt32 kUntitledString = 2;
constexpr SInt32 kMetresPerLevel = 3;
// Popup items count from 1 and the track levels take item level + 1; this one stands for the
// landscape layer.
constexpr SInt32 kLandscapePopupItem = 7;

// Preference flag bits of the editor's four settings.
constexpr UInt32 kPrefNoSound = 0x8;
constexpr UInt32 kPrefNoOpen3DView = 0x10;
constexpr UInt32 kPrefNoATS = 0x20;
// Here a set bit turns a behaviour on, while the three bits above turn one off.
constexpr UInt32 kPrefHideLayout = 0x80;

} // namespace

// The one editor window, which the static methods work on. It is null before creation and after
// destruction, so they all test it.
CMainWindow* CMainWindow::sCMainWindow = nullptr;

CMainWindow::CMainWindow(LStream* stream) : LWindow(stream), mDocumentVersion(layoutversion::kCurrent) {
    if (sCMainWindow == nullptr) sCMainWindow = this;
}

// StoreState comes first, while the window can still report its bounds; after DoClose it has
// already run and does nothing.
CMainWindow::~CMainWindow() {
    StoreState();
    if (sCMainWindow == this) sCMainWindow = nullptr;
    // The editor goes without being deactivated first.
    if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) application->SetEnableHelp(false);
    // The 3D view disposes the layout's renderer in its own GL context, before the layout goes.
    delete C3DViewWindow::GetC3DViewWindow();
    // The panes of the layout's cells go with the document, before the window's panes.
    delete mDocument;
    mDocument = nullptr;
}

// Help follows the window's activation: on here, off in Deactivate and in the destructor.
void CMainWindow::Activate() {
    LWindow::Activate();
    if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) application->SetEnableHelp(true);
}

void CMainWindow::Deactivate() {
    LWindow::Deactivate();
    if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) application->SetEnableHelp(false);
}

// There is a single editor window: with one open, it is brought forward and returned, and both
// arguments are ignored.
CMainWindow* CMainWindow::CreateCMainWindow(ResIDT layoutID, LCommander* superCommander) {
    if (sCMainWindow != nullptr) {
        sCMainWindow->Select();
        return sCMainWindow;
    }
    auto* window = UReanimator::ReadWindowAs<CMainWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    sCMainWindow = window;
    // Runs before Show, so the window first appears with its stored bounds, grid size and title in
    // place.
    window->FinishCreateSelf();
    window->Show();
    window->Select();
    return window;
}

// The order matters: the grid views take their size before the document is created from it, and
// the buttons, title and scroll bars are set last because they read the document and the grids.
void CMainWindow::FinishCreateSelf() {
    std::string history;
    CPreferenceWindow::LoadPreferenceData(kRecentFilesType, kRecentFilesNumber, history);
    mRecentFiles.UnArchive(history);
    updateOpenHistoryMenu();

    Rect bounds{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, bounds);
    // An empty or inverted rectangle leaves the window at the bounds it was created with; bounds
    // starts as zeros for that reason.
    if (bounds.right > bounds.left && bounds.bottom > bounds.top) CWindowUtil::DoSetBounds(this, bounds);

    for (PaneIDT id : {kTabsPane, kLayerPopupPane, kShowLandscapePane, kHorizontalBarPane, kVerticalBarPane}) {
        // A pane that is missing or does not broadcast is skipped.
        if (auto* control = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) control->AddListener(this);
    }

    CVantorelDocument::PreferenceData preferences;
    CPreferenceWindow::LoadPreference(preferences);
    mDontUseSound = (preferences.flags & kPrefNoSound) != 0;
    mDontOpen3DView = (preferences.flags & kPrefNoOpen3DView) != 0;
    mDontUseATS = (preferences.flags & kPrefNoATS) != 0;
    mHideLayoutWhenRunning = (preferences.flags & kPrefHideLayout) != 0;

    // The grid views and the landscape layer size themselves from the preferences; the
    // document takes the grids' size.
    for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
        if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) view->FinishCreateSelf();
    }
    if (auto* landscape = dynamic_cast<CLandscapeItemView*>(FindPaneByID(kLandscapeViewPane))) {
        landscape->FinishCreateSelf();
    }
    SInt32 columns = 0;
    SInt32 rows = 0;
    GetSize(columns, rows);
    mDocument = CVantorelDocument::CreateCVantorelDocument(columns, rows);
    if (mDocument != nullptr) {
        mDocument->SetSize(columns, rows);
        mDocument->SetPreferenceDataFlg(preferences.flags);
    }
    // The train sound is loaded before its volume is set: a sound without a file keeps none.
    if (mSound == nullptr) {
        mSound = std::make_unique<CQuickTimeSound>(nullptr, nullptr);
        mSound->SetSound(kTrainSoundType, kTrainSoundID, false, true);
        mSound->SetVolume(kTrainSoundVolume);
    }
    // Idle time is what lets SpendTime delete the removed vehicles and track.
    StartIdling();
    updateButton();
    updateWindowTitle();
    CMainTrackView::SwitchCMainTrackView(mLevel);
    UpdateScrollBars();
    CLandscapeControlWindow::FollowOpenedLayout();
}

// Both DoClose and the destructor call this; the flag lets only the first call write.
void CMainWindow::StoreState() {
    if (mStateStored) return;
    mStateStored = true;
    Rect bounds;
    GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(kLayoutID, bounds);
    std::string history;
    mRecentFiles.Archive(history);
    CPreferenceWindow::SavePreferenceData(kRecentFilesType, kRecentFilesNumber, history.data(),
                                          SInt32(history.size()));
}

// In PowerPlant LWindow::DoClose deletes the window, so it comes last and no member may be used
// after it.
void CMainWindow::DoClose() {
    mHiddenWhileRunning.clear();
    Stop(true);
    mSound.reset();
    StoreState();
    LWindow::DoClose();
}

// Closing this window means quitting: the request goes to the application as a Quit event. Only
// without an application does the window ask about saving and close itself.
void CMainWindow::AttemptClose() {
    if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) {
        application->HandleAppleEvent(CAppearanceApp::ae_Quit, {});
    } else if (CheckSaveFile()) {
        DoClose();
    }
}

void CMainWindow::ChangeDocument() {
    if (sCMainWindow != nullptr) sCMainWindow->SetModified(true);
}

// Without a window or a document every flag reads as false, and SetEnvironmentControlFlg does
// nothing.
bool CMainWindow::GetEnvironmentControlFlg(UInt32 mask) {
    CVantorelDocument* document = sCMainWindow != nullptr ? sCMainWindow->mDocument : nullptr;
    return document != nullptr && document->GetEnvironmentControlFlg(mask);
}

void CMainWindow::SetEnvironmentControlFlg(UInt32 mask, bool on) {
    CVantorelDocument* document = sCMainWindow != nullptr ? sCMainWindow->mDocument : nullptr;
    if (document != nullptr) document->SetEnvironmentControlFlg(mask, on);
}

void CMainWindow::DrawSelf() {
    // The window's own ground, under the toolbar and the grid.
    SDimension16 size;
    GetFrameSize(size);
    // A Rect is top, left, bottom, right, hence height before width.
    const Rect all{0, 0, size.height, size.width};
    // EraseRect fills with the background colour, so that is set first.
    RGBBackColor(&editor::kWhite);
    EraseRect(&all);
}

// --- Layers, size and title -------------------------------------------------------------

void CMainWindow::SetLevel(SInt32 level) {
    // The landscape layer is a valid value too, next above the track levels. Other values leave
    // everything unchanged.
    if (level < 0 || level > kLandscapeLayer) return;
    char label[32] = "";
    SInt32 popupItem = kLandscapePopupItem;
    if (level < kLandscapeLayer) {
        popupItem = level + 1;
        if (level == 0) {
            std::snprintf(label, sizeof label, "%dm", 0);
        } else {
            // Level 1 reads "0m - 3m" and level 2 "3m - 6m"; the landscape layer keeps the empty
            // label.
            std::snprintf(label, sizeof label, "%dm - %dm", int(kMetresPerLevel * level - kMetresPerLevel),
                          int(kMetresPerLevel * level));
        }
    }
    // Setting the popup and the tabs would otherwise broadcast, and ListenToMessage would switch
    // the view again.
    StopListening();
    if (auto* popup = dynamic_cast<LMenuController*>(FindPaneByID(kLayerPopupPane))) {
        popup->SetCurrentMenuItem(SInt16(popupItem));
    }
    if (LPane* tabs = FindPaneByID(kTabsPane)) tabs->SetValue(level + 1);
    StartListening();
    mLevel = level;
    Misc::SetDescriptor(this, kHeightTextPane, std::string(label));
}

// Level 0 speaks for all grids, since InitTrackView sizes them alike. Without that view both
// results are 0.
void CMainWindow::GetSize(SInt32& columns, SInt32& rows) {
    columns = 0;
    rows = 0;
    if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(0)) {
        columns = view->GetColumns();
        rows = view->GetRows();
    }
}

void CMainWindow::InitTrackView(SInt32 columns, SInt32 rows) {
    // Sizes outside 1 to 999 take the preferences' size, as zero does.
    const bool given = editor::IsGridSize(columns) && editor::IsGridSize(rows);
    for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
        CMainTrackView* view = CMainTrackView::GetCMainTrackView(level);
        if (view == nullptr) continue;
        given ? view->InitTrackView(columns, rows) : view->InitTrackView();
    }
    // Reads back the size really in use, because the arguments may have been refused: for 0 by 0
    // the landscape and the document get the preferences' size.
    GetSize(columns, rows);
    if (auto* landscape = dynamic_cast<CLandscapeItemView*>(FindPaneByID(kLandscapeViewPane))) {
        landscape->ChangeSize(columns, rows);
    }
    if (mDocument != nullptr) mDocument->SetSize(columns, rows);
    UpdateScrollBars();
}

void CMainWindow::GetBackgroundColor(RGBColor& color) {
    CVantorelDocument::PreferenceData preferences;
    CPreferenceWindow::LoadPreference(preferences);
    color = preferences.GetBackgroundColor();
}

// The name is empty until the layout has a file; the stored string takes its place then.
void CMainWindow::getDocumentName(std::string& name) {
    name = mCurrentFile.name;
    if (name.empty()) Misc::LoadResorceCString(kStringList, kUntitledString, name);
}

void CMainWindow::updateWindowTitle() {
    std::string title;
    getDocumentName(title);
    if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(0)) {
        char size[48];
        std::snprintf(size, sizeof size, " : (%d*%d)", int(view->GetColumns()), int(view->GetRows()));
        title += size;
    }
    Str255 text;
    const size_t length = std::min<size_t>(title.size(), 255);
    // A Str255 holds its length in the first byte and at most 255 bytes of text, so a title of 300
    // bytes is cut to 255.
    text[0] = UInt8(length);
    std::copy_n(title.data(), length, text + 1);
    SetDescriptor(text);
}

void CMainWindow::updateButton() {
    // The control windows are brought up to date even without a document; only the checkbox below
    // needs one.
    CControlWindow::UpdateButtons();
    CLightControlWindow::UpdateButtons();
    if (mDocument == nullptr) return;
    // With listening on, setting the checkbox could come back as a click, and ListenToMessage
    // would mark the layout as changed.
    StopListening();
    Misc::SetValue(this, kShowLandscapePane,
                   mDocument->GetEnvironmentControlFlg(CVantorelDocument::kEnvLandscapeView) ? 1 : 0);
    StartListening();
}

void CMainWindow::updateLandscapeView() {
    LPane* landscape = FindPaneByID(kLandscapeViewPane);
    if (landscape == nullptr) return;
    // While the landscape layer is being edited its view shows whatever the flag says; on a track
    // level the flag decides.
    if (mLevel == kLandscapeLayer) {
        landscape->Show();
    } else if (mDocument != nullptr) {
        landscape->SetVisible(mDocument->GetEnvironmentControlFlg(CVantorelDocument::kEnvLandscapeView));
    }
}

void CMainWindow::initEnvironmentInfo() {
    if (mDocument == nullptr) return;
    mDocument->InitEnvironmentInfo();
    mDocument->InitTerrainTexture();
    // The document's flags may have changed, and the buttons show them.
    updateButton();
}

// --- Toolbar and scrolling -------------------------------------------------------------

void CMainWindow::ShowhHideToolbar() {
    LPane* head = FindPaneByID(kToolbarPane);
    LPane* area = FindPaneByID(kGridAreaPane);
    LPane* scroller = FindPaneByID(kScrollerPane);
    if (head == nullptr || area == nullptr || scroller == nullptr) return;
    // Both heights are read before anything moves, because resizing the area can change the
    // scroller's frame.
    SDimension16 headSize;
    head->GetFrameSize(headSize);
    SDimension16 scrollerSize;
    scroller->GetFrameSize(scrollerSize);
    Rect bounds;
    GetGlobalBounds(bounds);
    Rect limits;
    GetMinMaxSize(limits);
    const SInt16 toolbar = headSize.height;
    SInt16 height = 0;
    if (head->IsShown()) {
        head->Hide();
        // Moving up and growing by the same amount keeps the area's bottom edge in place while its
        // top takes over the toolbar's space.
        area->MoveBy(0, -toolbar, false);
        area->ResizeFrameBy(0, toolbar, false);
        height = scrollerSize.height;
    } else {
        head->Show();
        area->MoveBy(0, toolbar, false);
        area->ResizeFrameBy(0, SInt16(-toolbar), false);
        // With a toolbar of 50 and a scroller of 400 the window becomes 450 high; hiding the
        // toolbar makes it 400.
        height = SInt16(toolbar + scrollerSize.height);
    }
    // The top of the limits is the least height. It is set before the bounds, so that the new
    // height agrees with it.
    limits.top = height;
    SetMinMaxSize(limits);
    bounds.bottom = SInt16(bounds.top + height);
    CWindowUtil::DoSetBounds(this, bounds);
    Refresh();
}

void CMainWindow::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    LWindow::ResizeFrameTo(width, height, refresh);
    // The bars' ranges depend on the visible frame, so they follow once the new size is in place.
    UpdateScrollBars();
}

void CMainWindow::UpdateScrollBars() {
    auto* base = dynamic_cast<CMainTrackViewBase*>(FindPaneByID(CMainTrackViewBase::kID));
    CMainTrackView* grid = CMainTrackView::GetCMainTrackView(0);
    if (base == nullptr || grid == nullptr) return;
    SDimension16 frame;
    base->GetFrameSize(frame);
    SDimension32 image;
    grid->GetImageSize(image);
    // An image of 800 in a frame of 500 can scroll by 300; one that fits entirely gives 0.
    const SInt32 maxH = std::max<SInt32>(image.width - frame.width, 0);
    const SInt32 maxV = std::max<SInt32>(image.height - frame.height, 0);
    // A larger window may show the grid's end: the layers scroll back so that no more
    // than the grid lies beyond it.
    const SPoint32& scroll = base->GetLayerScroll();
    if (scroll.h > maxH || scroll.v > maxV) {
        // Only an axis beyond its maximum moves: a scroll of 300 with a maximum of 200 gives -100,
        // and one within range gives 0.
        base->ScrollImageBy(std::min(scroll.h, maxH) - scroll.h, std::min(scroll.v, maxV) - scroll.v, true);
    }
    // An arrow moves the grid one cell, a click in the trough the visible part less one cell.
    SPoint32 unit;
    base->GetScrollUnit(unit);
    // The bars only report the position here; a broadcast from SetValue would make ListenToMessage
    // scroll again.
    StopListening();
    if (auto* bar = dynamic_cast<LScrollBar*>(FindPaneByID(kHorizontalBarPane))) {
        // The maximum goes in before the value, so that the value falls within the new range.
        bar->SetMaxValue(maxH);
        // With a frame of 500 and a unit of 40 a page is 460, and one column stays in sight for
        // orientation.
        bar->SetSteps(unit.h, frame.width - unit.h);
        bar->SetValue(scroll.h);
    }
    if (auto* bar = dynamic_cast<LScrollBar*>(FindPaneByID(kVerticalBarPane))) {
        bar->SetMaxValue(maxV);
        bar->SetSteps(unit.v, frame.height - unit.v);
        bar->SetValue(scroll.v);
    }
    StartListening();
}

// --- Control messages -------------------------------------------------------------------

void CMainWindow::ListenToMessage(MessageT message, void*) {
    // Handling one message sets other controls, whose own broadcasts must not start a second
    // round.
    StopListening();
    if (message == msg_Quit) {
        if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) application->DoQuit();
    } else if (message == kLayerPopupPane) {
        if (auto* popup = dynamic_cast<LMenuController*>(FindPaneByID(kLayerPopupPane))) {
            // Popup items count from 1, levels from 0: item 1 is level 0, and an item past the
            // landscape layer is held to it.
            CMainTrackView::SwitchCMainTrackView(std::min<SInt32>(popup->GetCurrentMenuItem() - 1, kLandscapeLayer));
        }
    } else if (message == kTabsPane) {
        CMainTrackView::SwitchCMainTrackView(Misc::GetValue(this, kTabsPane) - 1);
    } else if (message == kShowLandscapePane) {
        SetEnvironmentControlFlg(CVantorelDocument::kEnvLandscapeView, Misc::GetValue(this, kShowLandscapePane) == 1);
        updateLandscapeView();
        ChangeDocument();
    } else if (message == kHorizontalBarPane || message == kVerticalBarPane) {
        if (auto* base = dynamic_cast<CMainTrackViewBase*>(FindPaneByID(CMainTrackViewBase::kID))) {
            const SPoint32& scroll = base->GetLayerScroll();
            // The bars hold absolute positions while ScrollImageBy takes a distance. Both axes are
            // read for either bar, and the one that did not move adds 0.
            base->ScrollImageBy(Misc::GetValue(this, kHorizontalBarPane) - scroll.h,
                                Misc::GetValue(this, kVerticalBarPane) - scroll.v, true);
        }
    }
    StartListening();
}

// Asks for idle time only while removed vehicles or track wait for deletion.
Boolean CMainWindow::WantsTick() const {
    return CTrainItem::GetAutoReleaseCount() > 0 || CTrackItem::GetAutoReleaseCount() > 0;
}

void CMainWindow::SpendTime(const EventRecord&) {
    // What the editor removed is deleted here, outside any drawing or command.
    const bool vehicles = CTrainItem::ExecuteAutoReleaseCTrainItem();
    // Both calls are made before the test, since joining them with || would skip the track
    // whenever a vehicle went. Vehicles go first because they refer to the track they stand on.
    const bool track = CTrackItem::ExecuteAutoReleaseCTrackItem();
    if (vehicles || track) {
        // The list and the modified mark change only when something was really deleted, so plain
        // idling does not mark the layout.
        CPaneControler::UpdateCManagementWindow();
        ChangeDocument();
    }
}
