// Finding the first pane of a kind in a view: depth-first in sub pane order, also inside
// nested views; views themselves are never taken.
#pragma once

#include "platform/ui/LView.h"

template <class Kind, class Fits> Kind* FindFirstPane(LView* view, Fits fits) {
    if (view == nullptr) return nullptr;
    for (LPane* pane : view->GetSubPanes()) {
        if (pane == nullptr) continue;
        if (auto* sub = dynamic_cast<LView*>(pane)) {
            if (Kind* found = FindFirstPane<Kind>(sub, fits)) return found;
        } else if (auto* found = dynamic_cast<Kind*>(pane); found != nullptr && fits(*found)) {
            return found;
        }
    }
    return nullptr;
}
