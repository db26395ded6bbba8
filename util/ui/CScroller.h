// Scrolling views that draw nothing of their own: only their sub panes and scroll bars.
#pragma once

#include "platform/ui/LView.h"

class CScroller : public LView {
public:
    explicit CScroller(LStream* stream) : LView(stream) {}
    void DrawSelf() override {}
};

class CScrollerView : public LView {
public:
    explicit CScrollerView(LStream* stream) : LView(stream) {}
    void DrawSelf() override {}
};
