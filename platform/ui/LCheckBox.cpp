// Check boxes and radio buttons.
#include "platform/ui/LCheckBox.h"

#include "platform/ui/LStream.h"
#include "platform/ui/LView.h"
#include "platform/ui/WidgetText.h"

#include <QCheckBox>
#include <QRadioButton>

// Keeps a control's value and a Qt button's checked state in step. A click comes in through Qt's
// clicked signal and becomes SetValue; a changed value then comes back through ValueChanged, which
// sets the button. Radio buttons extend that second step to clear their siblings.
LCheckBox::LCheckBox(LStream* stream) : LCheckBox(stream, new QCheckBox) {}

LCheckBox::LCheckBox(LStream* stream, QAbstractButton* button) : LControl(stream), mButton(button) {
    mMinValue = 0;
    mMaxValue = 1;
    // The base class has only clamped the value to the stream's own range, so a stored 5 with a
    // maximum of 10 becomes 1 here.
    mValue = mValue != 0 ? 1 : 0;
    mButton->setText(QString::fromStdString(stream->ReadText("text", "", 255)));
    mButton->setChecked(mValue != 0);
    // Qt sends clicked for a click but not for setChecked, so ValueChanged can set the button
    // without coming back here.
    QObject::connect(mButton, &QAbstractButton::clicked, [this](bool checked) { UserClicked(checked); });
    AdoptWidget(mButton);
}

StringPtr LCheckBox::GetDescriptor(Str255 outTitle) const {
    PascalOfQString(mButton->text(), outTitle);
    return outTitle;
}

void LCheckBox::SetDescriptor(ConstStringPtr title) {
    mButton->setText(QStringOfPascal(title));
}

void LCheckBox::UserClicked(bool checked) {
    SetValue(checked ? 1 : 0);
}

void LCheckBox::ValueChanged() {
    mButton->setChecked(mValue != 0);
}

void LCheckBox::SimulateHotSpotClick(SInt16) {
    if (IsEnabled()) SetValue(1 - mValue);
}

LRadioButton::LRadioButton(LStream* stream) : LCheckBox(stream, new QRadioButton) {
    // Qt's own grouping goes by parent widget and would uncheck buttons without changing their
    // values; TurnOffSiblings does it through the values instead.
    mButton->setAutoExclusive(false);
}

void LRadioButton::UserClicked(bool checked) {
    // Qt has already unchecked the button, and SetValue(1) returns early when the value is 1, so
    // the check is put back here.
    if (!checked) mButton->setChecked(true);
    SetValue(1);
}

void LRadioButton::ValueChanged() {
    LCheckBox::ValueChanged();
    if (mValue != 0) TurnOffSiblings();
}

void LRadioButton::TurnOffSiblings() {
    if (GetSuperView() == nullptr) return;
    for (LPane* pane : GetSuperView()->GetSubPanes()) {
        auto* radio = dynamic_cast<LRadioButton*>(pane);
        // The sibling's ValueChanged then runs with value 0 and does not search for siblings in
        // turn.
        if (radio != nullptr && radio != this && radio->GetValue() != 0) radio->SetValue(0);
    }
}
