// The reusable window: Return and Enter click its default push button, Escape and
// Command-period its cancel button.
#pragma once

#include "platform/ui/LWindow.h"

class CWindow : public LWindow {
public:
    explicit CWindow(LStream* stream);
    static LPane* CreateCWindowStream(LStream* stream);

    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
};
