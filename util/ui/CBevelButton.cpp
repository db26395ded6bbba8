// Pop-up bevel buttons by item name.
#include "util/ui/CBevelButton.h"

#include "platform/PascalString.h"

namespace {

// The longest name: a menu item holds 255 bytes, one of them the leading space.
constexpr size_t kMaxNameBytes = 254;

std::string WithoutLeadingSpace(const std::string& text) {
    return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}

} // namespace

CBevelButton::CBevelButton(LStream* stream) : LBevelButton(stream) {
    // The title shows the current item from the first draw on.
    UpdateCurrentItemName();
}

LPane* CBevelButton::CreateCBevelButtonStream(LStream* stream) {
    return new CBevelButton(stream);
}

void CBevelButton::SetValue(SInt32 value) {
    SetCurrentMenuItem(SInt16(value));
}

void CBevelButton::SetCurrentMenuItem(SInt16 item) {
    if (item == GetCurrentMenuItem()) return;
    LBevelButton::SetCurrentMenuItem(item);
    UpdateCurrentItemName();
}

void CBevelButton::UpdateCurrentItemName() {
    if (!titleFollowsItem || GetCurrentMenuItem() <= 0 || !HasMenu()) return;
    Str255 title;
    StringToPascal(GetMenuItemText(GetCurrentMenuItem()), title);
    SetDescriptor(title);
    Refresh();
}

void CBevelButton::getCurrentPopupmenuItem(std::string& name, SInt16& index) const {
    index = GetCurrentMenuItem();
    name = WithoutLeadingSpace(GetMenuItemText(index));
}

void CBevelButton::setPopupmenuItem(std::vector<std::string>& names) {
    DeleteAllMenuItems();
    for (const std::string& name : names) AppendMenuItem(" " + name.substr(0, kMaxNameBytes));
}

void CBevelButton::setCurrentPopupmenuItem(const std::string& name) {
    for (SInt16 item = 1; item <= CountMenuItems(); ++item) {
        const std::string text = GetMenuItemText(item);
        if (!text.empty() && WithoutLeadingSpace(text) == name) {
            SetCurrentMenuItem(item);
            return;
        }
    }
    SetCurrentMenuItem(1);
}

void CBevelButton::getPopupmenuItem(std::vector<std::string>& names) const {
    names.clear();
    for (SInt16 item = 1; item <= CountMenuItems(); ++item) names.push_back(WithoutLeadingSpace(GetMenuItemText(item)));
}
