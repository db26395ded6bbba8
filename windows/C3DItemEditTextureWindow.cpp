// The item editor's texture window and its slot views.
#include "windows/C3DItemEditTextureWindow.h"

#include "items3d/C3DItemObject.h"
#include "items3d/CPixelTexture.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/UReanimator.h"
#include "util/Misc.h"
#include "util/ui/CNavServicesDialogs.h"
#include "windows/C3DItemEditView.h"
#include "windows/C3DItemEditWindow.h"

#include <array>

namespace {

// Edits the texture slots of the item open in the item editor. A control's message reaches its
// slot view, which sends it on with itself as the parameter; the window derives the slot from that
// view's pane id and reads the new value from the control. The change goes into mSlots, then the
// item's display list is disposed of and the editor refreshed. A static pointer holds the one
// registered window.
C3DItemEditTextureWindow* sTextureWindow = nullptr;

// The control ids also serve as messages: ListenToMessage and update compare what they receive
// with these same constants.
constexpr PaneIDT kUse = FOUR_CHAR_CODE("use ");
constexpr PaneIDT kColor = FOUR_CHAR_CODE("cswt");
constexpr PaneIDT kPicture = FOUR_CHAR_CODE("text");
constexpr PaneIDT kBlend = FOUR_CHAR_CODE("blen");
constexpr PaneIDT kFirstSlot = FOUR_CHAR_CODE("vie1");
constexpr PaneIDT kZoom = FOUR_CHAR_CODE("zoom");
constexpr UInt32 kPictureDialogFlags = 0xE5;
constexpr std::array<PaneIDT, 4> kSlotControls{kUse, kColor, kPicture, kBlend};

} // namespace

void C3DItemEditTextureView::FinishCreateSelf() {
    for (PaneIDT id : kSlotControls) {
        // A control that is missing from the layout, or is no broadcaster, is passed over.
        if (auto* control = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) control->AddListener(this);
    }
}

void C3DItemEditTextureView::ListenToMessage(MessageT message, void*) {
    // The control's own parameter is replaced by this view, because update needs to know which
    // slot the message came from.
    BroadcastMessage(message, this);
}

C3DItemEditTextureWindow::C3DItemEditTextureWindow(LStream* stream) : LWindow(stream) {
    if (sTextureWindow == nullptr) sTextureWindow = this;
}

C3DItemEditTextureWindow::~C3DItemEditTextureWindow() {
    // Just the registered window clears the pointer; one built while another was registered leaves
    // it alone.
    if (sTextureWindow == this) sTextureWindow = nullptr;
}

C3DItemEditTextureWindow* C3DItemEditTextureWindow::CreateC3DItemEditTextureWindow(ResIDT layoutID,
                                                                                  LCommander* superCommander) {
    // With a window already open, that one is returned as it stands and both arguments are
    // ignored.
    if (sTextureWindow != nullptr) return sTextureWindow;
    LCommander::SetDefaultCommander(superCommander);
    auto* window = UReanimator::ReadWindowAs<C3DItemEditTextureWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    window->FinishCreateSelf();
    window->Show();
    return window;
}

C3DItemEditTextureWindow* C3DItemEditTextureWindow::GetC3DItemEditTextureWindow() {
    return sTextureWindow;
}

void C3DItemEditTextureWindow::FinishCreateSelf() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The slot number is added to the last character of the id, so slot 0 is 'vie1' and slot 2
        // is 'vie3'.
        if (auto* view = dynamic_cast<C3DItemEditTextureView*>(FindPaneByID(PaneIDT(kFirstSlot + slot)))) {
            view->FinishCreateSelf();
            view->AddListener(this);
        }
    }
    if (auto* zoom = dynamic_cast<LBroadcaster*>(FindPaneByID(kZoom))) zoom->AddListener(this);
    if (C3DItemEditView* preview = C3DItemEditView::GetC3DItemEditView()) preview->mSnapshotFrame = 1;
}

void C3DItemEditTextureWindow::ListenToMessage(MessageT message, void* param) {
    // Listening is off during the update, so a message set off by the update itself does not enter
    // here again.
    StopListening();
    if (message == kColor || message == kBlend || message == kPicture || message == kUse) update(message, param);
    StartListening();
}

void C3DItemEditTextureWindow::update(MessageT message, void* param) {
    C3DItemEditWindow* editor = C3DItemEditWindow::GetC3DItemEditWindow();
    if (editor == nullptr) return;
    C3DItemObject* item = editor->GetC3DItemObject();
    // The cast is unchecked and relies on the sender being a slot view, which passes itself as the
    // parameter.
    auto* view = static_cast<C3DItemEditTextureView*>(param);
    // Only the five slot views carry a slot; a message of any other view changes none.
    const SInt32 index = view != nullptr ? SInt32(view->GetPaneID() - kFirstSlot) : -1;
    if (item != nullptr && index >= 0 && index < kSlotCount) {
        TextureSlot& slot = mSlots[size_t(index)];
        if (message == kColor) {
            if (auto* swatch = dynamic_cast<LGAColorSwatchControl*>(view->FindPaneByID(kColor))) {
                RGBColor color;
                swatch->GetSwatchColor(color);
                slot.color = CPixelTexture::RGBColor2CPixelTextureColor(color);
            }
        } else if (message == kBlend) {
            slot.blend = Misc::GetValue(view, kBlend) == 1 ? 1 : 0;
        } else if (message == kPicture) {
            CNavServicesDialogs::AskOpenGraphicOneFile(slot.picture, kPictureDialogFlags);
        } else if (message == kUse && Misc::GetValue(view, kUse) == 0) {
            // Switching "use" off resets the whole slot, its colour, blend and picture included;
            // switching it on changes nothing in the slot.
            slot = TextureSlot{};
        }
    }
    // Disposed of before the refresh, so that the redraw does not reuse the list built from the
    // earlier state.
    if (item != nullptr) item->disposeDisplayList();
    editor->Refresh();
}
