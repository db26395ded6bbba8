// What the floating tool panels share: building one from its layout, placing it, and
// storing its bounds as it closes.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/UReanimator.h"

#include <type_traits>

class LWindow;

namespace tool_panels {

// The panel of the layout under the super commander, finished (FinishCreateSelf) and,
// when it is a listener, linked to its controls; hidden. Null when the layout gives no T.
template <class T> T* Build(ResIDT layoutID, LCommander* superCommander) {
    auto* panel = UReanimator::ReadWindowAs<T>(layoutID, superCommander);
    if (panel == nullptr) return nullptr;
    panel->FinishCreateSelf();
    if constexpr (std::is_base_of_v<LListener, T>) UReanimator::LinkListenerToControls(panel, panel);
    return panel;
}

// Applies the panel's stored bounds; without any, stands it below the window above (when
// one is given), left edges aligned, the tool windows' gap apart.
void RestoreBounds(LWindow* panel, ResIDT layoutID, LWindow* above);

// Stores the panel's global bounds as the window record of the layout, and lets the menus
// show that it closed.
void SaveBoundsAndUpdateMenus(LWindow* panel, ResIDT layoutID);

} // namespace tool_panels
