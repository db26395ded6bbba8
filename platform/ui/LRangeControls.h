// Controls that show a value in a range: sliders, progress bars, scroll bars, and tab
// bars whose value (1-based) selects the page that the code shows.
#pragma once

#include "platform/ui/LControl.h"

class QAbstractSlider;
class QProgressBar;
class QTabBar;

class LSlider : public LControl {
public:
    // Reads "vertical".
    explicit LSlider(LStream* stream);
    void SetMinValue(SInt32 value) override;
    void SetMaxValue(SInt32 value) override;

protected:
    LSlider(LStream* stream, QAbstractSlider* slider);
    void ValueChanged() override;

    QAbstractSlider* mSlider;
};

class LScrollBar : public LSlider {
public:
    explicit LScrollBar(LStream* stream);
    // How far a click on an arrow and a click in the trough move the value (at least 1).
    void SetSteps(SInt32 line, SInt32 page);
};

class LProgressBar : public LControl {
public:
    explicit LProgressBar(LStream* stream);
    void SetMinValue(SInt32 value) override;
    void SetMaxValue(SInt32 value) override;

protected:
    void ValueChanged() override;

private:
    QProgressBar* mBar;
};

class LTabsControl : public LControl {
public:
    // Reads "tabs" (titles); the value is the selected tab.
    explicit LTabsControl(LStream* stream);

protected:
    void ValueChanged() override;

private:
    QTabBar* mTabs;
};
