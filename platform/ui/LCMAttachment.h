// The contextual-menu attachment of a pane: a right-click, a control-click (Meta) or a
// long press on the host opens a menu built as data (PopulateMenu, then FinalizeMenu
// drops extra dividers and asks the command target about each command) and shown at the
// pointer; the chosen command goes to the target. Such a click does not reach the host.
#pragma once

#include "platform/ui/LAttachment.h"
#include "platform/ui/UContextMenu.h"

#include <memory>

class LCommander;
class LStream;

// How a menu ended: nothing chosen, or an item.
enum : UInt32 { kCMNothingSelected = 0, kCMMenuItemSelected = 1 };

class LCMAttachment : public LAttachment {
public:
    static constexpr ResIDT kDefaultMenuID = 12345;

    // A null target stands for the commander on duty when the menu opens.
    explicit LCMAttachment(LCommander* target = nullptr, ResIDT menuID = kDefaultMenuID,
                           Boolean executeHost = true);
    // Reads "menu" (the menu id).
    explicit LCMAttachment(LStream* stream);
    ~LCMAttachment() override;

    void SetCommandTarget(LCommander* target) { mTarget = target; }
    LCommander* GetCommandTarget() const;

    // Builds, shows and dispatches the menu for the event (where: port coordinates of the
    // host's window); true when a command was chosen.
    virtual Boolean DoCMMClick(const EventRecord& event);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

    virtual std::unique_ptr<ContextMenu> CreateMenu();
    virtual void PopulateMenu(MenuRef) {}
    // Drops extra dividers; disables, marks and renames each command as the target reports.
    virtual void FinalizeMenu(MenuRef menu);
    virtual void DispatchCommand(UInt32 selectionType, CommandT command);

    // Whether the click asks for the menu: the right button or the control key.
    static Boolean IsContextualClick(const EventRecord& event);

private:
    Point GlobalPointOf(Point portPoint) const;

    LCommander* mTarget = nullptr;
    ResIDT mMenuID = kDefaultMenuID;
    Boolean mHostExecutes = true;
};
