// A dialog window: Return and Enter click its default button, Escape and Command-period
// its cancel button.
#pragma once

#include "platform/ui/LWindow.h"

class LDialogBox : public LWindow {
public:
    explicit LDialogBox(LStream* stream);
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
};
