// Registers the utility library's pane classes once.
#include "UtilUITest.h"

#include "platform/ui/URegistrar.h"
#include "util/ui/CBevelButton.h"
#include "util/ui/CImageView.h"
#include "util/ui/CScroller.h"
#include "util/ui/CStaticTexts.h"
#include "util/ui/CTimeScrollerView.h"
#include "util/ui/CWindow.h"

void UtilUITest::SetUpTestSuite() {
    UITest::SetUpTestSuite();
    TRegistrar<CVersionStaticText>::Register(FOUR_CHAR_CODE("VTxt"));
    TRegistrar<CURLStaticText>::Register(FOUR_CHAR_CODE("URLt"));
    TRegistrar<CBevelButton>::Register(FOUR_CHAR_CODE("Bbut"));
    TRegistrar<CScrollerView>::Register(FOUR_CHAR_CODE("Sclv"));
    TRegistrar<CWindow>::Register(FOUR_CHAR_CODE("Wind"));
    TRegistrar<CScroller>::Register(FOUR_CHAR_CODE("Scrl"));
    TRegistrar<CTimeScrollerView>::Register(FOUR_CHAR_CODE("SclV"));
    TRegistrar<CImageView>::Register(CImageView::class_ID);
}
