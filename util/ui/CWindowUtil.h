// What the windows need beyond the framework: placing restored bounds on a screen, the
// modal message and question dialogs from window layouts, the about box, the progress
// window and the default and cancel button searches.
#pragma once

#include "platform/ui/LWindow.h"

class LPushButton;

class CWindowUtil {
public:
    CWindowUtil() = delete;

    // --- Buttons and windows ------------------------------------------------------------
    static LPushButton* FindDefaultLPushButton(LView* view);
    static LPushButton* FindCancelLPushButton(LView* view);
    // The first window among the view's super views (not the view itself), or null.
    static LWindow* FindParentLWindow(LView* view);
    static LWindow* FindFrontLWindow();
    static void UpdateFrontWindow();

    // --- Placement ----------------------------------------------------------------------
    // Limits the size to the window's minimum and maximum, then moves the rectangle onto
    // the screen that holds it and hands it to the window.
    static void DoSetBounds(LWindow* window, const Rect& wanted);
    // Does nothing: windows appear without a zoom animation.
    static void doZoomRectAnimation(LWindow* window, Rect from, Rect to);

    // --- Dialogs ------------------------------------------------------------------------
    static void ShowPpobMessageDlg(SInt16 layoutID, const unsigned char* text);
    static void ShowPpobMessageDlg(const unsigned char* text);
    static void ShowPpobMessagePlaneDlg(const unsigned char* text);
    static void ShowPpobMessageDlg(const char* text);
    static void ShowPpobCMessagePlaneDlg(const char* text, const SInt32* code);
    static void ShowPpobCMessagePlaneDlg(const char* text, const SInt16* code);
    static void ShowPpobCMessagePlaneDlg(const SInt32* code, const char* text);
    static void ShowPpobCMessagePlaneDlg(const SInt16* code, const char* text);
    static SInt32 ShowPpobMessageAskDlg(const unsigned char* text, SInt16 layoutID);
    static SInt32 ShowPpobMessageAskDlg(const char* text, SInt16 layoutID);
    static SInt32 ShowPpobDlg(SInt16 layoutID);
    static void ShowAboutBox(SInt16 layoutID, unsigned char autoClose);
    static void ShowAboutBox(unsigned char autoClose);

    // --- Progress window ----------------------------------------------------------------
    static LWindow* GetProgressBarWindow();
    static void ShowProgressBar(const unsigned char* text, SInt16 minimum, SInt16 maximum);
    static void UpdateProgressBar(SInt16 value);
    static void UpdateProgressBar();
    static void UpdateProgressBar(unsigned char* text);
    static void DisposeProgressBar();

    // The layouts of the dialogs and their panes.
    static constexpr SInt16 kPlainMessageLayout = 2000;
    static constexpr SInt16 kMessageLayout = 2001;
    static constexpr SInt16 kAskLayout = 2004;
    static constexpr SInt16 kProgressLayout = 2020;
    static constexpr SInt16 kAboutLayout = 2990;
    static constexpr PaneIDT kMessageText = 2009;
    static constexpr PaneIDT kAskText = 2006;
    static constexpr PaneIDT kProgressText = 2021;
    static constexpr PaneIDT kProgressBar = 2022;
};

// Moves the window to the middle of its screen's available area, offset down by v.
void CenterWindow(LWindow* window, SInt16 verticalOffset);
