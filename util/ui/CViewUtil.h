// The order of a view's sub panes (the last is drawn on top), and hiding every window
// for a while.
#pragma once

#include "platform/ui/LWindow.h"

#include <vector>

class CViewUtil {
public:
    CViewUtil() = delete;
    // The last sub pane of the view, or null.
    static LPane* FindTopSubPane(LView* view);
    // Exchanges two sub panes of one super view and refreshes it.
    static void SwapSubPane(LPane* first, LPane* second);
    // Moves the pane to the other pane's place (those between shift by one).
    static void MoveSubPane(LPane* pane, LPane* placeOf);
};

// Hides every shown window and shows them again as they were (at the latest when it goes).
class StWindowUtil {
public:
    StWindowUtil() = default;
    ~StWindowUtil();
    StWindowUtil(const StWindowUtil&) = delete;
    StWindowUtil& operator=(const StWindowUtil&) = delete;

    void HideAllPPWindow();
    void RestorAllPPWindow();

private:
    struct Hidden {
        LWindow::Ref window; // a window may close while hidden
        bool wasVisible;
    };
    std::vector<Hidden> mHidden;
};
