// Colour swatches over a push button and the desktop's colour dialog.
#include "platform/ui/LGAColorSwatchControl.h"

#include "platform/ui/LStream.h"

#include <QColorDialog>
#include <QPushButton>
#include <deque>

namespace {

struct PickAnswer {
    bool chosen = false;
    RGBColor color{};
};

std::deque<PickAnswer>& Answers() {
    static std::deque<PickAnswer> sAnswers;
    return sAnswers;
}

constexpr int kChannelShift = 8;

} // namespace

LGAColorSwatchControl::LGAColorSwatchControl(LStream* stream) : LControl(stream), mButton(new QPushButton) {
    const std::vector<SInt32> color = stream->ReadNumbers("color", 3, 0, 0xFFFF, {0, 0, 0});
    mColor = RGBColor{UInt16(color[0]), UInt16(color[1]), UInt16(color[2])};
    QObject::connect(mButton, &QPushButton::clicked, [this] { SimulateHotSpotClick(kControlButtonPart); });
    AdoptWidget(mButton);
    ShowColor();
}

void LGAColorSwatchControl::SetSwatchColor(const RGBColor& color) {
    mColor = color;
    ShowColor();
}

void LGAColorSwatchControl::SimulateHotSpotClick(SInt16) {
    if (!IsEnabled()) return;
    bool chosen = false;
    RGBColor color = mColor;
    if (!ColorPickerScript::Take(chosen, color)) {
        const QColor picked = QColorDialog::getColor(
            QColor(mColor.red >> kChannelShift, mColor.green >> kChannelShift, mColor.blue >> kChannelShift));
        chosen = picked.isValid();
        if (chosen) color = RGBColor{UInt16(picked.red() * 257), UInt16(picked.green() * 257), UInt16(picked.blue() * 257)};
    }
    if (!chosen) return;
    SetSwatchColor(color);
    BroadcastValueMessage();
}

void LGAColorSwatchControl::ShowColor() {
    const QColor shown(mColor.red >> kChannelShift, mColor.green >> kChannelShift, mColor.blue >> kChannelShift);
    mButton->setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
}

void ColorPickerScript::Choose(const RGBColor& color) {
    Answers().push_back({true, color});
}

void ColorPickerScript::Cancel() {
    Answers().push_back({false, {}});
}

void ColorPickerScript::Clear() {
    Answers().clear();
}

bool ColorPickerScript::Take(bool& chosen, RGBColor& color) {
    if (Answers().empty()) return false;
    chosen = Answers().front().chosen;
    if (chosen) color = Answers().front().color;
    Answers().pop_front();
    return true;
}
