// Sliders, scroll bars, progress bars and tab bars.
#include "platform/ui/LRangeControls.h"

#include "platform/ui/LStream.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

#include <algorithm>

namespace {

// Ties Qt's range widgets and tab bar to the control's value. A change in a slider or tab bar
// arrives by signal and goes to SetValue, while ValueChanged writes mValue to the widget. Qt
// signals only a value that differs, so the exchange ends once both sides agree. The progress bar
// takes no input, and its value runs one way.
Qt::Orientation OrientationOf(LStream* stream) {
    return stream->ReadFlag("vertical", false) ? Qt::Vertical : Qt::Horizontal;
}

} // namespace

LSlider::LSlider(LStream* stream) : LSlider(stream, new QSlider(OrientationOf(stream))) {}

LSlider::LSlider(LStream* stream, QAbstractSlider* slider) : LControl(stream), mSlider(slider) {
    mSlider->setRange(mMinValue, mMaxValue);
    mSlider->setValue(mValue);
    // Connected after the range and value are set, so that setting up the widget does not call
    // SetValue.
    QObject::connect(mSlider, &QAbstractSlider::valueChanged, [this](int value) { SetValue(value); });
    AdoptWidget(mSlider);
}

void LSlider::SetMinValue(SInt32 value) {
    LControl::SetMinValue(value);
    mSlider->setMinimum(value);
}

void LSlider::SetMaxValue(SInt32 value) {
    LControl::SetMaxValue(value);
    mSlider->setMaximum(value);
}

void LSlider::ValueChanged() {
    mSlider->setValue(mValue);
}

LScrollBar::LScrollBar(LStream* stream) : LSlider(stream, new QScrollBar(OrientationOf(stream))) {}

void LScrollBar::SetSteps(SInt32 line, SInt32 page) {
    // Steps below 1 are raised to 1, so that a step of 0 or less cannot stop or reverse the
    // movement.
    mSlider->setSingleStep(std::max(line, SInt32(1)));
    mSlider->setPageStep(std::max(page, SInt32(1)));
}

LProgressBar::LProgressBar(LStream* stream) : LControl(stream), mBar(new QProgressBar) {
    mBar->setRange(mMinValue, mMaxValue);
    mBar->setValue(mValue);
    AdoptWidget(mBar);
}

void LProgressBar::SetMinValue(SInt32 value) {
    LControl::SetMinValue(value);
    mBar->setMinimum(value);
}

void LProgressBar::SetMaxValue(SInt32 value) {
    LControl::SetMaxValue(value);
    mBar->setMaximum(value);
}

void LProgressBar::ValueChanged() {
    mBar->setValue(mValue);
}

LTabsControl::LTabsControl(LStream* stream) : LControl(stream), mTabs(new QTabBar) {
    for (const std::string& title : stream->ReadTexts("tabs")) mTabs->addTab(QString::fromStdString(title));
    mMinValue = mTabs->count() > 0 ? 1 : 0;
    mMaxValue = mTabs->count();
    // Tabs count from 1 here and from 0 in Qt. With three tabs a stored 9 becomes 3, which is
    // index 2. With no tabs the range is 0 to 0, and the index of -1 means no current tab.
    mValue = std::clamp(stream->ReadNumber("value", mMinValue), mMinValue, mMaxValue);
    mTabs->setCurrentIndex(mValue - 1);
    // Connected last, because adding the first tab to an empty bar already emits this signal.
    QObject::connect(mTabs, &QTabBar::currentChanged, [this](int index) { SetValue(index + 1); });
    AdoptWidget(mTabs);
}

void LTabsControl::ValueChanged() {
    mTabs->setCurrentIndex(mValue - 1);
}
