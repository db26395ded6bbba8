// The class registry of the window layouts: the framework's classes, its control set and
// the program's own windows and views, each under its four-character class id.
#include "app/CAppearanceApp.h"

#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "platform/ui/RegisterClasses.h"
#include "platform/ui/URegistrar.h"
#include "util/ui/CBevelButton.h"
#include "util/ui/CImageView.h"
#include "util/ui/CScroller.h"
#include "util/ui/CStaticTexts.h"
#include "util/ui/CWindow.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DItemView.h"
#include "windows/C3DViewWindow.h"
#include "windows/CLayoutSizeArrowButton.h"
#include "windows/CLayoutSizeWindow.h"
#include "windows/CPreferenceKeyControlStaticText.h"
#include "windows/CPreferenceWindow.h"

void CAppearanceApp::RegisterClasses() {
    RegisterFrameworkClasses();
    UControlRegistry::RegisterAMClasses();
    // The utility library's panes and windows.
    TRegistrar<CVersionStaticText>::Register(FOUR_CHAR_CODE("VTxt"));
    TRegistrar<CURLStaticText>::Register(FOUR_CHAR_CODE("URLt"));
    TRegistrar<CBevelButton>::Register(FOUR_CHAR_CODE("Bbut"));
    TRegistrar<CScrollerView>::Register(FOUR_CHAR_CODE("Sclv"));
    TRegistrar<CWindow>::Register(FOUR_CHAR_CODE("Wind"));
    TRegistrar<CScroller>::Register(FOUR_CHAR_CODE("Scrl"));
    TRegistrar<CImageView>::Register(CImageView::class_ID);
    // The layout editor. Each tool window's class is added with the window.
    TRegistrar<CMainWindow>::Register(FOUR_CHAR_CODE("MaiW"));
    TRegistrar<CMainTrackView>::Register(FOUR_CHAR_CODE("TrkV"));
    TRegistrar<CMainTrackViewBase>::Register(FOUR_CHAR_CODE("TrBV"));
    TRegistrar<CMainTrackViewBaseItem>::Register(FOUR_CHAR_CODE("TrBP"));
    TRegistrar<CMainTrainItemInfoView>::Register(FOUR_CHAR_CODE("TrIV"));
    TRegistrar<CLandscapeItemView>::Register(FOUR_CHAR_CODE("LnIV"));
    // The item browsers.
    TRegistrar<C3DItemWindow>::Register(C3DItemWindow::class_ID);
    TRegistrar<C3DItemRailWindow>::Register(C3DItemRailWindow::class_ID);
    TRegistrar<C3DItemTrainWindow>::Register(C3DItemTrainWindow::class_ID);
    TRegistrar<C3DItemStructureWindow>::Register(C3DItemStructureWindow::class_ID);
    TRegistrar<C3DItemView>::Register(C3DItemView::class_ID);
    C3DViewWindow::RegisterClasses();
    // The preferences dialog.
    TRegistrar<CPreferenceWindow>::Register(CPreferenceWindow::class_ID);
    TRegistrar<CPreferenceKeyControlStaticText>::Register(CPreferenceKeyControlStaticText::class_ID);
    // The layout size dialog.
    TRegistrar<CLayoutSizeWindow>::Register(CLayoutSizeWindow::class_ID);
    TRegistrar<CLayoutSizeArrowButton>::Register(CLayoutSizeArrowButton::class_ID);
}
