// Sub pane order and hiding all windows.
#include "util/ui/CViewUtil.h"

namespace {

// The common super view of two panes when both are in it, else null.
LView* CommonSuperView(LPane* first, LPane* second, size_t& firstIndex, size_t& secondIndex) {
    if (first == nullptr || second == nullptr) return nullptr;
    LView* view = first->GetSuperView();
    if (view == nullptr || view != second->GetSuperView()) return nullptr;
    // Indexes count from 1 here; 0 means the pane is not in the list.
    firstIndex = view->IndexOfSubPane(first);
    secondIndex = view->IndexOfSubPane(second);
    return firstIndex != 0 && secondIndex != 0 ? view : nullptr;
}

} // namespace

LPane* CViewUtil::FindTopSubPane(LView* view) {
    return view != nullptr && !view->GetSubPanes().empty() ? view->GetSubPanes().back() : nullptr;
}

void CViewUtil::SwapSubPane(LPane* first, LPane* second) {
    size_t a = 0;
    size_t b = 0;
    // Null panes, or panes of different super views, change nothing and cause no refresh.
    if (LView* view = CommonSuperView(first, second, a, b)) {
        view->SwapSubPanes(a, b);
        view->Refresh();
    }
}

void CViewUtil::MoveSubPane(LPane* pane, LPane* placeOf) {
    size_t from = 0;
    size_t to = 0;
    if (LView* view = CommonSuperView(pane, placeOf, from, to)) {
        // The index is the one placeOf had before the move.
        view->MoveSubPane(pane, to);
        view->Refresh();
    }
}

StWindowUtil::~StWindowUtil() {
    RestorAllPPWindow();
}

void StWindowUtil::HideAllPPWindow() {
    for (LWindow* window : LWindow::GetWindowList()) {
        // Windows already hidden are not recorded, so restoring does not reveal them, and a second
        // call adds only windows shown since the first.
        if (!window->IsVisible()) continue;
        mHidden.push_back({LWindow::RefOf(window), true});
        window->Hide();
    }
}

void StWindowUtil::RestorAllPPWindow() {
    for (const Hidden& hidden : mHidden) {
        LWindow* window = LWindow::FindWindow(hidden.window);
        // A window closed in the meantime is no longer found by its reference and is skipped.
        if (window == nullptr) continue;
        if (hidden.wasVisible) window->Show();
        else window->Hide();
    }
    // Emptying the list makes a further restore do nothing, including the destructor's after an
    // explicit call.
    mHidden.clear();
}
