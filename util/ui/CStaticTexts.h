// Static texts of the layouts: one that opens itself as a URL when clicked, and one that
// shows the application's version.
#pragma once

#include "platform/ui/LStaticText.h"

class CURLStaticText : public LStaticText {
public:
    explicit CURLStaticText(LStream* stream);
    void ClickSelf(const SMouseDownEvent& event) override;
};

class CVersionStaticText : public LStaticText {
public:
    explicit CVersionStaticText(LStream* stream);
    static LPane* CreateCVersionStaticTextStream(LStream* stream);
};
