// A pop-up bevel button whose title shows the chosen item's name and whose items are set
// and read by name. Items carry one leading space that the button adds and every read by
// name removes.
#pragma once

#include "platform/ui/LBevelButton.h"

#include <string>
#include <vector>

class CBevelButton : public LBevelButton {
public:
    explicit CBevelButton(LStream* stream);
    static LPane* CreateCBevelButtonStream(LStream* stream);

    // The item index; the control's own value is left alone and nothing is broadcast.
    void SetValue(SInt32 value) override;
    // A new index becomes current and the title follows; the same index does nothing.
    void SetCurrentMenuItem(SInt16 item) override;
    void UpdateCurrentItemName();

    void getCurrentPopupmenuItem(std::string& name, SInt16& index) const;
    void setPopupmenuItem(std::vector<std::string>& names);
    void setCurrentPopupmenuItem(const std::string& name);
    void getPopupmenuItem(std::vector<std::string>& names) const;

private:
    bool titleFollowsItem = true;
};
