// Bevel buttons: push, toggle (value 0 or 1) or pop-up (a menu whose current item is the
// choice; choosing broadcasts the value message with the item).
#pragma once

#include "platform/ui/LControl.h"
#include "platform/ui/LMenuController.h"

class QMenu;
class QComboBox;
class QToolButton;

class LBevelButton : public LControl, public LMenuController {
public:
    // Reads "text", "behavior" ("push", "toggle"), "menu" (item texts), "menuItem" (the
    // current item) and "icon" (a PNG under resources/icons).
    explicit LBevelButton(LStream* stream);

    StringPtr GetDescriptor(Str255 outTitle) const override;
    void SetDescriptor(ConstStringPtr title) override;
    void SetCurrentMenuItem(SInt16 item) override;
    void SimulateHotSpotClick(SInt16 hotSpot) override;
    Boolean IsToggle() const { return mToggle; }
    // Chooses a menu item as the user does: current item, then the value message.
    void ChooseMenuItem(SInt16 item);
    // Shows icon <id> (icons/<id>.png); false, unchanged, when there is no such icon.
    bool SetIconID(ResIDT id);
    ResIDT GetIconID() const { return mIconID; }

protected:
    void ValueChanged() override;
    void MenuChanged() override;

private:
    QToolButton* mButton;
    QMenu* mMenu = nullptr;
    bool mToggle = false;
    ResIDT mIconID = 0;
};

class LPopupButton : public LControl, public LMenuController {
public:
    // Reads "menu" (item texts); the value is the current item.
    explicit LPopupButton(LStream* stream);
    void SetCurrentMenuItem(SInt16 item) override;

protected:
    void ValueChanged() override;
    void MenuChanged() override;

private:
    QComboBox* mBox;
};
