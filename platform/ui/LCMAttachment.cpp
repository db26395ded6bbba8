// Contextual menus on panes.
#include "platform/ui/LCMAttachment.h"

#include "platform/PascalString.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LStream.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/UMouseTracking.h"

// Opens a contextual menu for a press on the host and sends the chosen command to a commander. A
// press with the control modifier opens it at once and withholds the click from the host; another
// press registers a long-press action that opens it later. Both ways meet in DoCMMClick, which
// creates, populates, finalizes, presents and dispatches in that order. The target is looked up
// separately for finalizing and for dispatching, so a null mTarget follows the commander on duty
// at each moment.
LCMAttachment::LCMAttachment(LCommander* target, ResIDT menuID, Boolean executeHost)
    : LAttachment(msg_Click, executeHost), mTarget(target), mMenuID(menuID), mHostExecutes(executeHost) {}

LCMAttachment::LCMAttachment(LStream* stream)
    : LCMAttachment(nullptr, ResIDT(stream->ReadNumber("menu", kDefaultMenuID, INT16_MIN, INT16_MAX))) {}

LCMAttachment::~LCMAttachment() {
    // The registered action captures this, so it must not outlive the attachment.
    UMouseTracking::ForgetLongPressAction(this);
}

LCommander* LCMAttachment::GetCommandTarget() const {
    return mTarget != nullptr ? mTarget : LCommander::GetTarget();
}

Boolean LCMAttachment::IsContextualClick(const EventRecord& event) {
    return (event.modifiers & controlKey) != 0;
}

void LCMAttachment::ExecuteSelf(MessageT message, void* ioParam) {
    // Execute returns mExecuteHost after this call. Restoring it undoes the false that an earlier
    // contextual click left behind.
    mExecuteHost = mHostExecutes;
    if (message != msg_Click || ioParam == nullptr) return;
    const SMouseDownEvent& click = *static_cast<const SMouseDownEvent*>(ioParam);
    if (IsContextualClick(click.macEvent)) {
        // The host is skipped even when the menu turns out empty or nothing is chosen.
        mExecuteHost = false;
        DoCMMClick(click.macEvent);
        return;
    }
    // Copied because the action runs after this call has returned; only the position is replaced
    // by the one at that time.
    const EventRecord pressed = click.macEvent;
    UMouseTracking::SetLongPressAction(this, [this, pressed](Point portPoint) {
        EventRecord event = pressed;
        event.where = portPoint;
        DoCMMClick(event);
    });
}

Boolean LCMAttachment::DoCMMClick(const EventRecord& event) {
    std::unique_ptr<ContextMenu> menu = CreateMenu();
    PopulateMenu(menu.get());
    FinalizeMenu(menu.get());
    if (menu->CountItems() == 0) return false;
    const CommandT chosen = UContextMenu::Present(*menu, GlobalPointOf(event.where));
    // The menu took the rest of the press: its release never reaches the window.
    if (StillDown()) UMouseTracking::Release(UMouseTracking::LastPortPoint(), 0);
    // Called for a dismissed menu too, so an override can react to it; an empty menu returned
    // earlier and dispatches nothing.
    DispatchCommand(chosen != cmd_Nothing ? kCMMenuItemSelected : kCMNothingSelected, chosen);
    return chosen != cmd_Nothing;
}

std::unique_ptr<ContextMenu> LCMAttachment::CreateMenu() {
    return std::make_unique<ContextMenu>(mMenuID);
}

void LCMAttachment::FinalizeMenu(MenuRef menu) {
    menu->RemoveExtraDividers();
    LCommander* target = GetCommandTarget();
    // Without a target the items keep the state PopulateMenu gave them.
    if (target == nullptr) return;
    for (SInt16 number = 1; number <= menu->CountItems(); ++number) {
        ContextMenuItem& item = *menu->Item(number);
        // Items that open a submenu are skipped, and the commands inside them are not asked about
        // here.
        if (item.IsDivider() || item.submenu != nullptr) continue;
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        target->ProcessCommandStatus(item.command, enabled, usesMark, mark, name);
        // The target can disable an item but not enable one that PopulateMenu disabled.
        item.enabled = item.enabled && enabled;
        if (usesMark) item.mark = mark;
        // An empty name, length byte 0, keeps the item's own text.
        if (name[0] != 0) item.text = PascalToString(name);
    }
}

void LCMAttachment::DispatchCommand(UInt32 selectionType, CommandT command) {
    LCommander* target = GetCommandTarget();
    if (selectionType == kCMMenuItemSelected && target != nullptr) target->ProcessCommand(command, nullptr);
}

Point LCMAttachment::GlobalPointOf(Point portPoint) const {
    const auto* pane = dynamic_cast<const LPane*>(GetOwnerHost());
    // A host that isn't a pane falls back to the window of the press. With no window at all the
    // point is returned unconverted.
    LWindow* window = pane != nullptr ? pane->GetWindow() : UMouseTracking::PressWindow();
    if (window != nullptr) window->PortToGlobalPoint(portPoint);
    return portPoint;
}
