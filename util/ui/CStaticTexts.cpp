// URL and version texts.
#include "util/ui/CStaticTexts.h"

#include "platform/PascalString.h"
#include "util/CMiscUtil.h"
#include "util/CVersionUtil.h"

// A click launches whatever text the pane holds at that moment, while the version text replaces
// its layout text during construction.
CURLStaticText::CURLStaticText(LStream* stream) : LStaticText(stream) {
    ShowLinkCursor();
}

void CURLStaticText::ClickSelf(const SMouseDownEvent&) {
    Str255 text;
    GetDescriptor(text);
    CMiscUtil::LaunchURL(PascalToString(text).c_str());
}

CVersionStaticText::CVersionStaticText(LStream* stream) : LStaticText(stream) {
    // Zeroed so that a lookup writing nothing leaves a zero length byte.
    Str255 version = {};
    CVersionUtil::getCurrentAppVersionStr(version);
    SetDescriptor(version);
}

LPane* CVersionStaticText::CreateCVersionStaticTextStream(LStream* stream) {
    return new CVersionStaticText(stream);
}
