// The switch grid: buttons built from one parsed button layout, each titled with its
// switch's number.
#include "windows/CSwitchControlView.h"

#include "model/CTrackControlItem.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/UReanimator.h"
#include "util/Misc.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The button layout, read and parsed once.
const UReanimator::ParsedLayout* ButtonLayout() {
    // Stays for the whole run. A null result is kept too, so a layout that failed to parse is not
    // tried again and the grid stays empty.
    static std::shared_ptr<const UReanimator::ParsedLayout> sLayout =
        UReanimator::ParseLayoutFile(CSwitchControlView::kButtonLayoutID);
    return sLayout.get();
}

// The switch number a button carries as its title; 0 when it carries none.
SInt32 NumberOf(LBevelButton* button) {
    Str255 title{};
    button->GetDescriptor(title);
    // The title is a Pascal string: byte 0 is the length and the text starts at byte 1.
    const std::string text(reinterpret_cast<const char*>(title + 1), title[0]);
    SInt32 number = 0;
    for (char c : text) {
        // The limit is checked before the next digit is added, so the result is at most
        // 999,999,999 and fits SInt32. A longer number or any other character gives 0, as does an
        // empty title.
        if (c < '0' || c > '9' || number > 99'999'999) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

CSwitchControlView::CSwitchControlView(LStream* stream) : LView(stream) {}

SInt32 CSwitchControlView::ColumnsFor(SInt32 width) {
    // A width of 130 gives 5 columns; a width below one cell gives 1, so callers can divide by the
    // result.
    return std::max<SInt32>(1, width / kCellSide);
}

void CSwitchControlView::createSwitchButton() {
    disposeSwitchButton();
    SDimension16 frame;
    GetFrameSize(frame);
    const auto& switches = CTrackControlItem::GetCTrackControlItemIndexNumberMap();
    const SInt32 count = SInt32(switches.size());
    const SInt32 columns = count < 1 ? 0 : ColumnsFor(frame.width);
    // Ten switches in 5 columns give 3 rows, the last one spare. The count includes entries that
    // the loop skips, and the test for an empty map avoids dividing by 0 columns.
    const SInt32 rows = count < 1 ? 0 : count / columns + 1;
    ResizeImageTo(columns * kCellSide + kMargin, rows * kCellSide + kMargin, false);
    SetScrollUnit(SPoint32{kCellSide, kCellSide});
    const UReanimator::ParsedLayout* layout = ButtonLayout();
    for (const auto& [key, control] : switches) {
        // The validity test has to come first, since the number is read through the pointer.
        if (!CTrackControlItem::IsValidate(control) || control->GetControlIndexNumber() <= 0) continue;
        if (layout == nullptr || !UReanimator::BuildPanesInto(*layout, this)) break;
        // The pane just built is the last one in the list.
        auto* button = dynamic_cast<LBevelButton*>(GetSubPanes().back());
        if (button == nullptr) break;
        // Counts buttons built rather than map entries, so skipped switches leave no gaps. Index 7
        // in 5 columns lands in column 2 of row 1, at 55, 30.
        const SInt32 index = mButtonCount;
        button->PlaceInSuperImageAt((index % ColumnsFor(frame.width)) * kCellSide + kMargin,
                                    (index / ColumnsFor(frame.width)) * kCellSide + kMargin, false);
        ++mButtonCount;
        // The title is the button's link to its switch: updateSwitchButton and ListenToMessage
        // read the number back from it.
        Misc::SetDescriptor(this, button->GetPaneID(), control->GetControlIndexNumber());
        // Ids run from class_ID + 1 to class_ID + mButtonCount. The message below must equal the
        // id, because ListenToMessage finds the button by it.
        button->SetPaneID(class_ID + mButtonCount);
        button->SetValueMessage(class_ID + mButtonCount);
        button->AddListener(this);
        button->Show();
    }
    ScrollImageTo(0, 0, false);
    updateSwitchButton();
}

void CSwitchControlView::updateSwitchButton() {
    // Keeps the SetValue calls below from coming back as clicks that would throw switches.
    StopListening();
    for (LPane* pane : GetSubPanes()) {
        auto* button = dynamic_cast<LBevelButton*>(pane);
        if (button == nullptr) continue;
        const SInt32 value = CTrackControlItem::GetControlIndexNumberValue(NumberOf(button));
        // A negative value means that no switch has this number.
        if (value < 0) {
            button->Disable();
        } else {
            button->Enable();
            button->SetValue(value != 0 ? 1 : 0);
        }
    }
    StartListening();
    Refresh();
}

void CSwitchControlView::disposeSwitchButton() {
    DeleteAllSubPanes();
    // Reset together with the panes, so that the ids of the next grid start again at class_ID + 1.
    mButtonCount = 0;
}

void CSwitchControlView::ListenToMessage(MessageT message, void*) {
    if (message <= MessageT(class_ID) || message > MessageT(class_ID + mButtonCount)) return;
    auto* button = dynamic_cast<LBevelButton*>(FindPaneByID(PaneIDT(message)));
    if (button == nullptr) return;
    StopListening();
    const SInt32 number = NumberOf(button);
    // The toggle has already changed when its message arrives, so its value is the position to
    // throw the switch to.
    const SInt32 value = button->GetValue() == 1 ? 1 : 0;
    // Must be read before the set, or no change could be seen. A negative value, for a switch that
    // is gone, does not mark the document as changed.
    const SInt32 before = CTrackControlItem::GetControlIndexNumberValue(number);
    CTrackControlItem::SetControlIndexNumberValue(number, value);
    // A switch thrown here is a change of the layout, as a click on it in the editor is:
    // closing the layout asks to save its position.
    if (before >= 0 && before != value) CEditorHook::Get().ChangeDocument();
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->Refresh();
    StartListening();
}
