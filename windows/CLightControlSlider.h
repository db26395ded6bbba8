// CLightControlSlider: the light panel's slider, a plain slider of its own class so that
// the panel's layout names it.
#pragma once

#include "platform/ui/LRangeControls.h"

class CLightControlSlider : public LSlider {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("LitS");

    explicit CLightControlSlider(LStream* stream) : LSlider(stream) {}
};
