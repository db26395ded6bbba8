// Colour swatches.
#include "platform/ui/LGAColorSwatchControl.h"

#include "platform/ui/LStream.h"

#include <QColorDialog>
#include <QPushButton>

namespace {

// Shows a colour as a button's background and lets the user replace it in Qt's colour dialog. Real
// and simulated clicks both end in ChooseColor, which stores the choice through SetSwatchColor and
// then broadcasts. The colour is kept in mColor, apart from the control's numeric value.
constexpr SInt32 kChannelMax = 0xFFFF;
constexpr size_t kChannels = 3;
// A 16-bit channel and Qt's 16-bit colour components are the same scale.
QColor QColorOf(const RGBColor& color) {
    return QColor::fromRgba64(color.red, color.green, color.blue);
}

} // namespace

LGAColorSwatchControl::LGAColorSwatchControl(LStream* stream) : LControl(stream), mButton(new QPushButton) {
    const std::vector<SInt32> channels = stream->ReadNumbers("color", kChannels, 0, kChannelMax, {0, 0, 0});
    mColor = RGBColor{UInt16(channels[0]), UInt16(channels[1]), UInt16(channels[2])};
    // Stops Qt from making the swatch a dialog's default button, which Return would press.
    mButton->setAutoDefault(false);
    QObject::connect(mButton, &QPushButton::clicked, [this] { ChooseColor(); });
    AdoptWidget(mButton);
    ShowColor();
}

void LGAColorSwatchControl::SetSwatchColor(const RGBColor& color) {
    mColor = color;
    ShowColor();
}

void LGAColorSwatchControl::SimulateHotSpotClick(SInt16) {
    if (IsEnabled()) ChooseColor();
}

void LGAColorSwatchControl::ShowColor() {
    // The name has 8 bits for a channel, so only the display loses precision; mColor keeps all 16.
    mButton->setStyleSheet(QStringLiteral("background-color: %1;").arg(QColorOf(mColor).name()));
}

void LGAColorSwatchControl::ChooseColor() {
    const QColor chosen = QColorDialog::getColor(QColorOf(mColor), mButton);
    // Cancelling the dialog yields an invalid colour; the swatch then stays as it is and nothing
    // is broadcast.
    if (!chosen.isValid()) return;
    const QRgba64 rgba = chosen.rgba64();
    SetSwatchColor(RGBColor{rgba.red(), rgba.green(), rgba.blue()});
    // Sent directly because the control's value has not changed, and SetValue would send nothing.
    BroadcastValueMessage();
}
