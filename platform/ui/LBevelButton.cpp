// Bevel buttons and pop-up buttons.
#include "platform/ui/LBevelButton.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LStream.h"
#include "platform/ui/WidgetText.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace {

// Builds two controls from stream data, each wrapping a Qt widget, and keeps widget, control value
// and menu items in step. User actions arrive through Qt signals and become a new value or a
// broadcast; ValueChanged and MenuChanged carry state the other way, into the widget. Menu items
// are numbered from 1 while Qt's rows and the mItems vector count from 0, hence the shifts by one
// throughout.
constexpr size_t kMaxItemBytes = 255;
constexpr size_t kMaxIconName = 64;

void ReadMenu(LStream* stream, LMenuController& controller) {
    for (const std::string& text : stream->ReadTexts("menu")) {
        if (text.size() > kMaxItemBytes) stream->Fail("menu", "an item longer than 255 bytes");
        controller.AppendMenuItem(text);
    }
}

} // namespace

LBevelButton::LBevelButton(LStream* stream) : LControl(stream), mButton(new QToolButton) {
    mButton->setText(QString::fromStdString(stream->ReadText("text", "", kMaxItemBytes)));
    mButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const std::string behavior = stream->ReadText("behavior", "push");
    if (behavior != "push" && behavior != "toggle") stream->Fail("behavior", "not \"push\" or \"toggle\"");
    mToggle = behavior == "toggle";
    mButton->setCheckable(mToggle);
    // A push button never starts checked, whatever value it was given.
    mButton->setChecked(mToggle && mValue != 0);
    if (stream->Has("icon")) {
        const std::string name = stream->ReadText("icon", "", kMaxIconName) + ".png";
        const std::string path = AppBundle::FindResourceFile("icons", name);
        if (path.empty()) stream->Fail("icon", "no icon icons/" + name);
        mButton->setIcon(QIcon(QString::fromStdString(path)));
    }
    if (stream->Has("menu")) {
        // Must be set before MenuChanged, which does nothing without it.
        mHasMenu = true;
        ReadMenu(stream, *this);
        // Read after the items because the default and upper bound depend on their count: three
        // items give default 1 and range 0 to 3, no items leave only 0.
        mCurrentItem = SInt16(stream->ReadNumber("menuItem", CountMenuItems() > 0 ? 1 : 0, 0, CountMenuItems()));
        MenuChanged();
    }
    QObject::connect(mButton, &QToolButton::clicked, [this](bool checked) {
        // With a menu the click just opens it; the message comes from ChooseMenuItem instead.
        if (mMenu != nullptr) return;
        // Qt has already flipped a checkable button when it emits clicked, so checked is the new
        // state.
        if (mToggle) SetValue(checked ? 1 : 0);
        else BroadcastValueMessage();
    });
    AdoptWidget(mButton);
}

bool LBevelButton::SetIconID(ResIDT id) {
    const std::string path = AppBundle::FindResourceFile("icons", std::to_string(id) + ".png");
    if (path.empty()) return false;
    mButton->setIcon(QIcon(QString::fromStdString(path)));
    mIconID = id;
    return true;
}

StringPtr LBevelButton::GetDescriptor(Str255 outTitle) const {
    PascalOfQString(mButton->text(), outTitle);
    return outTitle;
}

void LBevelButton::SetDescriptor(ConstStringPtr title) {
    mButton->setText(QStringOfPascal(title));
}

void LBevelButton::SetCurrentMenuItem(SInt16 item) {
    LMenuController::SetCurrentMenuItem(item);
    Refresh();
}

void LBevelButton::ChooseMenuItem(SInt16 item) {
    // The item becomes current before the broadcast, so listeners that ask see the new choice.
    // They receive a pointer to a local, valid only during the call.
    SetCurrentMenuItem(item);
    SInt32 value = item;
    if (mValueMessage != msg_Nothing) BroadcastMessage(mValueMessage, &value);
}

void LBevelButton::SimulateHotSpotClick(SInt16) {
    if (!IsEnabled()) return;
    // Swaps 0 and 1. The Qt button isn't clicked here, so its clicked handler doesn't run as well.
    if (mToggle) SetValue(1 - mValue);
    else BroadcastValueMessage();
}

void LBevelButton::ValueChanged() {
    // setChecked doesn't emit clicked, so this can't loop back into SetValue.
    if (mToggle) mButton->setChecked(mValue != 0);
}

void LBevelButton::MenuChanged() {
    if (!mHasMenu) return;
    if (mMenu == nullptr) {
        // Made once and refilled on later calls; the button is its parent and deletes it.
        mMenu = new QMenu(mButton);
        mButton->setMenu(mMenu);
        mButton->setPopupMode(QToolButton::InstantPopup);
    }
    mMenu->clear();
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (IsMenuDividerText(mItems[i].text)) {
            mMenu->addSeparator();
            continue;
        }
        QAction* action = mMenu->addAction(LiteralMenuText(mItems[i].text));
        action->setEnabled(mItems[i].enabled);
        action->setCheckable(true);
        // The number comes from the place in mItems, dividers included: with a divider second, the
        // third entry has i = 2 and is item 3.
        action->setChecked(SInt16(i + 1) == mCurrentItem);
        QObject::connect(action, &QAction::triggered, [this, i] { ChooseMenuItem(SInt16(i + 1)); });
    }
}

LPopupButton::LPopupButton(LStream* stream) : LControl(stream), mBox(new QComboBox) {
    mHasMenu = true;
    ReadMenu(stream, *this);
    mMinValue = CountMenuItems() > 0 ? 1 : 0;
    mMaxValue = CountMenuItems();
    // Out-of-range values are pulled in rather than refused: with three items, 7 becomes 3. An
    // empty menu has the range 0 to 0.
    mValue = std::clamp(stream->ReadNumber("value", mMinValue), mMinValue, mMaxValue);
    mCurrentItem = SInt16(mValue);
    MenuChanged();
    // activated fires only for the user's choice, not for setCurrentIndex, so updating the box
    // from code doesn't come back here. Row 0 is item 1.
    QObject::connect(mBox, &QComboBox::activated, [this](int index) { SetValue(index + 1); });
    AdoptWidget(mBox);
}

void LPopupButton::SetCurrentMenuItem(SInt16 item) {
    // Item and value are the same number here, so the change goes through the value, and
    // ValueChanged copies it back to mCurrentItem.
    SetValue(item);
}

void LPopupButton::ValueChanged() {
    mCurrentItem = SInt16(mValue);
    // Value 0 gives index -1, which shows no selection.
    mBox->setCurrentIndex(mValue - 1);
}

void LPopupButton::MenuChanged() {
    mMaxValue = CountMenuItems();
    mBox->clear();
    for (size_t i = 0; i < mItems.size(); ++i) {
        // A divider keeps its place among the items, so item numbers stay those of the list.
        if (IsMenuDividerText(mItems[i].text)) mBox->insertSeparator(mBox->count());
        else mBox->addItem(QString::fromStdString(GetShownItemText(SInt16(i + 1))));
    }
    // Clearing and refilling the box disturbs its selection, so it is set again from mCurrentItem.
    mBox->setCurrentIndex(mCurrentItem - 1);
}
