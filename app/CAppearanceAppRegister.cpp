// The class registry of the window layouts: the framework's classes, its control set and
// the program's own windows and views, each under its four-character class id.
#include "app/CAppearanceApp.h"

#include "app/CCommandToolWindow.h"
#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "platform/ui/RegisterClasses.h"
#include "platform/ui/URegistrar.h"
#include "util/ui/CBevelButton.h"
#include "util/ui/CImageView.h"
#include "util/ui/CScroller.h"
#include "util/ui/CStaticTexts.h"
#include "util/ui/CTimeScrollerView.h"
#include "util/ui/CWindow.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DItemEditIconView.h"
#include "windows/C3DItemEditTextureWindow.h"
#include "windows/C3DItemEditView.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DItemView.h"
#include "windows/C3DViewWindow.h"
#include "windows/CControlPushButton.h"
#include "windows/CControlWindow.h"
#include "windows/CLightControlSlider.h"
#include "windows/CLightControlWindow.h"
#include "windows/CCustomTrackView.h"
#include "windows/CCustomTrackWindow.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CManagementWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTexturePane.h"
#include "windows/CTextureWindow.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"
#include "windows/CLayoutSizeArrowButton.h"
#include "windows/CLayoutSizeWindow.h"
#include "windows/CPreferenceKeyControlStaticText.h"
#include "windows/CPreferenceWindow.h"

// Fills the table that lets a window layout name its classes: a TRegistrar line ties a
// four-character id to one C++ class, so that a window or pane read from a layout is built as the
// right type. The constructor of CAppearanceApp calls this first, ahead of the splash, the dialogs
// and the editor window, which come from layouts. The framework's own classes go in before the
// program's, which are grouped by the window they serve. A new class used in a layout needs its
// line here as well as its id in the layout.
void CAppearanceApp::RegisterClasses() {
    // This call and the next cover the framework's classes and its control set, so the lines below
    // deal only with what the program adds.
    RegisterFrameworkClasses();
    UControlRegistry::RegisterAMClasses();
    // The utility library's panes and windows.
    TRegistrar<CVersionStaticText>::Register(FOUR_CHAR_CODE("VTxt"));
    TRegistrar<CURLStaticText>::Register(FOUR_CHAR_CODE("URLt"));
    // An id written out at the call has to match the layouts letter for letter, including case and
    // any trailing space; a mismatch leaves the pane without its class.
    TRegistrar<CBevelButton>::Register(FOUR_CHAR_CODE("Bbut"));
    // This id and the next differ only in the case of their last letter, 'SclV' and 'Sclv', yet
    // they name two classes. The codes are compared as whole numbers, so a slip in case would
    // build the other view.
    TRegistrar<CTimeScrollerView>::Register(FOUR_CHAR_CODE("SclV"));
    TRegistrar<CScrollerView>::Register(FOUR_CHAR_CODE("Sclv"));
    TRegistrar<CWindow>::Register(FOUR_CHAR_CODE("Wind"));
    TRegistrar<CScroller>::Register(FOUR_CHAR_CODE("Scrl"));
    // Where the id comes from class_ID it is defined once, in the class. Changing it there changes
    // the registration too, and the layouts must then follow.
    TRegistrar<CImageView>::Register(CImageView::class_ID);
    // The layout editor. Each tool window's class is added with the window.
    TRegistrar<CMainWindow>::Register(FOUR_CHAR_CODE("MaiW"));
    TRegistrar<CMainTrackView>::Register(FOUR_CHAR_CODE("TrkV"));
    // CMainTrackView, CMainTrackViewBase and CMainTrackViewBaseItem have separate ids, so
    // registering one does not cover the others.
    TRegistrar<CMainTrackViewBase>::Register(FOUR_CHAR_CODE("TrBV"));
    TRegistrar<CMainTrackViewBaseItem>::Register(FOUR_CHAR_CODE("TrBP"));
    TRegistrar<CMainTrainItemInfoView>::Register(FOUR_CHAR_CODE("TrIV"));
    TRegistrar<CLandscapeItemView>::Register(FOUR_CHAR_CODE("LnIV"));
    // The command palette.
    TRegistrar<CCommandToolWindow>::Register(CCommandToolWindow::class_ID);
    // CCommandToolView adds nothing to LView except its id. It still needs this line, or 'CmdV' in
    // a layout would have no class to build.
    TRegistrar<CCommandToolView>::Register(CCommandToolView::class_ID);
    TRegistrar<CCommandToolCmdBevelButton>::Register(CCommandToolCmdBevelButton::class_ID);
    // The item browsers.
    TRegistrar<C3DItemWindow>::Register(C3DItemWindow::class_ID);
    // The rail, train and structure browsers are registered one by one beside C3DItemWindow,
    // because an id stands for one exact class.
    TRegistrar<C3DItemRailWindow>::Register(C3DItemRailWindow::class_ID);
    TRegistrar<C3DItemTrainWindow>::Register(C3DItemTrainWindow::class_ID);
    TRegistrar<C3DItemStructureWindow>::Register(C3DItemStructureWindow::class_ID);
    TRegistrar<C3DItemView>::Register(C3DItemView::class_ID);
    // The item editor and its texture window.
    TRegistrar<C3DItemEditWindow>::Register(C3DItemEditWindow::class_ID);
    TRegistrar<C3DItemEditView>::Register(C3DItemEditView::class_ID);
    TRegistrar<C3DItemEditTextureWindow>::Register(C3DItemEditTextureWindow::class_ID);
    TRegistrar<C3DItemEditTextureView>::Register(C3DItemEditTextureView::class_ID);
    TRegistrar<C3DItemEditIconView>::Register(C3DItemEditIconView::class_ID);
    // This window registers its classes itself, so additions for it belong in its own function.
    C3DViewWindow::RegisterClasses();
    // The run panels.
    TRegistrar<CControlWindow>::Register(CControlWindow::class_ID);
    // The push button is the program's own class, so the framework's control set above does not
    // supply it; the same goes for the light panel's slider below.
    TRegistrar<CControlPushButton>::Register(CControlPushButton::class_ID);
    TRegistrar<CSwitchControlWindow>::Register(CSwitchControlWindow::class_ID);
    TRegistrar<CManagementWindow>::Register(CManagementWindow::class_ID);
    TRegistrar<CSwitchControlView>::Register(CSwitchControlView::class_ID);
    TRegistrar<CTrainControlWindow>::Register(CTrainControlWindow::class_ID);
    TRegistrar<CTrainControlView>::Register(CTrainControlView::class_ID);
    TRegistrar<CTrainControlItemView>::Register(CTrainControlItemView::class_ID);
    TRegistrar<CLightControlWindow>::Register(CLightControlWindow::class_ID);
    TRegistrar<CLightControlSlider>::Register(CLightControlSlider::class_ID);
    // The custom track palette.
    TRegistrar<CCustomTrackWindow>::Register(CCustomTrackWindow::class_ID);
    TRegistrar<CCustomTrackView>::Register(CCustomTrackView::class_ID);
    // The preferences dialog.
    TRegistrar<CPreferenceWindow>::Register(CPreferenceWindow::class_ID);
    TRegistrar<CPreferenceKeyControlStaticText>::Register(CPreferenceKeyControlStaticText::class_ID);
    // The layout size dialog.
    TRegistrar<CLayoutSizeWindow>::Register(CLayoutSizeWindow::class_ID);
    TRegistrar<CLayoutSizeArrowButton>::Register(CLayoutSizeArrowButton::class_ID);
    // The landscape panel and its texture picker.
    TRegistrar<CLandscapeControlWindow>::Register(CLandscapeControlWindow::class_ID);
    TRegistrar<CLandscapeControlView>::Register(CLandscapeControlView::class_ID);
    // The texture picker's pane, window and view are other classes than the item editor's
    // C3DItemEditTextureWindow and C3DItemEditTextureView above, so neither set can stand in for
    // the other.
    TRegistrar<CTexturePane>::Register(CTexturePane::class_ID);
    TRegistrar<CTextureWindow>::Register(CTextureWindow::class_ID);
    TRegistrar<CTextureView>::Register(CTextureView::class_ID);
}
