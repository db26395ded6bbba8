// Push buttons.
#include "platform/ui/LPushButton.h"

#include "platform/ui/LStream.h"
#include "platform/ui/WidgetText.h"

#include <QPushButton>

// Wraps a Qt button and turns its clicks into the control's value message. Both constructors set
// their fields first and end in MakeWidget, which reads mIsDefault, connects the signals and hands
// the button to AdoptWidget. The title is kept in the widget alone, so the text methods convert to
// and from Pascal strings there.
LPushButton::LPushButton(const Rect& frame, MessageT message, const std::string& title) {
    mFrameLocation = SPoint32{frame.left, frame.top};
    mFrameSize = SDimension16{SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top)};
    mValueMessage = message;
    MakeWidget(title);
}

LPushButton::LPushButton(LStream* stream) : LControl(stream) {
    mIsDefault = stream->ReadFlag("default", false);
    MakeWidget(stream->ReadText("text", "", 255));
}

void LPushButton::MakeWidget(const std::string& title) {
    mButton = new QPushButton(QString::fromStdString(title));
    // Return and Enter go to the window, which clicks its default button.
    mButton->setAutoDefault(false);
    mButton->setDefault(mIsDefault);
    QObject::connect(mButton, &QPushButton::clicked, [this] { BroadcastValueMessage(); });
    QObject::connect(mButton, &QPushButton::pressed, [this] { HotSpotPressed(); });
    QObject::connect(mButton, &QPushButton::released, [this] { HotSpotReleased(); });
    AdoptWidget(mButton);
}

void LPushButton::SetDefaultButton(Boolean isDefault) {
    mIsDefault = isDefault;
    mButton->setDefault(isDefault);
}

StringPtr LPushButton::GetDescriptor(Str255 outTitle) const {
    PascalOfQString(mButton->text(), outTitle);
    return outTitle;
}

void LPushButton::SetDescriptor(ConstStringPtr title) {
    mButton->setText(QStringOfPascal(title));
}

void LPushButton::SimulateHotSpotClick(SInt16) {
    if (!IsEnabled()) return;
    // Qt emits no clicked signal for setDown, so the message is broadcast by hand below. The
    // repaint draws the pressed look at once, before the button comes up again.
    mButton->setDown(true);
    mButton->repaint();
    mButton->setDown(false);
    BroadcastValueMessage();
}
