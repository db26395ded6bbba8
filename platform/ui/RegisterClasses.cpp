// Registration of the framework's classes.
#include "platform/ui/RegisterClasses.h"

#include "platform/ui/LBevelButton.h"
#include "platform/ui/LCMAttachment.h"
#include "platform/ui/LCmdBevelButton.h"
#include "platform/ui/LCheckBox.h"
#include "platform/ui/LDialogBox.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/LKeyScrollAttachment.h"
#include "platform/ui/LPaintAttachment.h"
#include "platform/ui/LPicture.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/LUndoer.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/URegistrar.h"

// Ties the four-character ids used in layouts to the classes made for them, in two sets that are
// registered by separate calls. The sets have no id in common, so neither call replaces an entry
// of the other. Panes and windows go through TRegistrar, attachments through TAttachmentRegistrar.
void RegisterFrameworkClasses() {
    TRegistrar<LDialogBox>::Register(FOUR_CHAR_CODE("dlog"));
    TRegistrar<LWindow>::Register(FOUR_CHAR_CODE("wind"));
    // Several ids share LView: 'prnt', 'plac', 'tabg', 'view', 'offv' and 'scrl' here, 'rgpv' in
    // the control set. The class of the finished object does not tell which id it came from.
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("prnt"));
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("plac"));
    TAttachmentRegistrar<LKeyScrollAttachment>::Register(FOUR_CHAR_CODE("ksca"));
    TAttachmentRegistrar<LColorEraseAttachment>::Register(FOUR_CHAR_CODE("cers"));
    TAttachmentRegistrar<LPaintAttachment>::Register(FOUR_CHAR_CODE("pnta"));
    TAttachmentRegistrar<LUndoer>::Register(FOUR_CHAR_CODE("undo"));
    // The same class as 'bbut' in the control set, so a change to LBevelButton reaches the records
    // of both ids.
    TRegistrar<LBevelButton>::Register(FOUR_CHAR_CODE("cicn"));
    // A plain view, not to be confused with 'tabs', the tabs control itself.
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("tabg"));
    TRegistrar<LPicture>::Register(FOUR_CHAR_CODE("pict"));
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("view"));
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("offv"));
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("scrl"));
    TRegistrar<LPane>::Register(FOUR_CHAR_CODE("pane"));
    TRegistrar<LTextEditView>::Register(FOUR_CHAR_CODE("txtv"));
    TAttachmentRegistrar<LCMAttachment>::Register(FOUR_CHAR_CODE("cmat"));
    TRegistrar<LCmdBevelButton>::Register(FOUR_CHAR_CODE("cbbt"));
}

// The control set. A layout that uses one of these ids needs this call made before it is built, as
// RegisterFrameworkClasses covers none of them.
void UControlRegistry::RegisterAMClasses() {
    TRegistrar<LPushButton>::Register(FOUR_CHAR_CODE("pbut"));
    TRegistrar<LCheckBox>::Register(FOUR_CHAR_CODE("cbox"));
    TRegistrar<LRadioButton>::Register(FOUR_CHAR_CODE("rdbt"));
    TRegistrar<LEditText>::Register(FOUR_CHAR_CODE("etxt"));
    TRegistrar<LStaticText>::Register(FOUR_CHAR_CODE("stxt"));
    TRegistrar<LBevelButton>::Register(FOUR_CHAR_CODE("bbut"));
    TRegistrar<LPopupButton>::Register(FOUR_CHAR_CODE("popb"));
    TRegistrar<LSlider>::Register(FOUR_CHAR_CODE("slid"));
    TRegistrar<LProgressBar>::Register(FOUR_CHAR_CODE("pbar"));
    TRegistrar<LScrollBar>::Register(FOUR_CHAR_CODE("sbar"));
    TRegistrar<LTabsControl>::Register(FOUR_CHAR_CODE("tabs"));
    TRegistrar<LGAColorSwatchControl>::Register(FOUR_CHAR_CODE("gcsw"));
    TRegistrar<LView>::Register(FOUR_CHAR_CODE("rgpv"));
}
