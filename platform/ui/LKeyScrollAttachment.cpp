// Keyboard scrolling of a view.
#include "platform/ui/LKeyScrollAttachment.h"

#include "platform/ui/LStream.h"
#include "platform/ui/LView.h"

#include <algorithm>
#include <limits>

namespace {

// Turns a key press into a pinned scroll of one view. ExecuteSelf finds the view through
// ScrolledView and passes the character code to ScrollFor. Its answer decides whether the host
// still gets the key: a navigation key is used up here, any other passes on.
enum : UInt8 {
    kHomeChar = 1,
    kEndChar = 4,
    kPageUpChar = 11,
    kPageDownChar = 12,
    kLeftArrowChar = 28,
    kRightArrowChar = 29,
    kUpArrowChar = 30,
    kDownArrowChar = 31,
};

} // namespace

LKeyScrollAttachment::LKeyScrollAttachment(LView* view) : LAttachment(msg_KeyPress, true), mView(view) {}

LKeyScrollAttachment::LKeyScrollAttachment(LStream* stream) : LKeyScrollAttachment() {
    mViewID = PaneIDT(stream->ReadCode("view", 0));
}

// A view given in code wins. Otherwise the pane is looked up again at each key, and a missing pane
// or one that is no LView gives null.
LView* LKeyScrollAttachment::ScrolledView() const {
    if (mView != nullptr) return mView;
    auto* host = dynamic_cast<LPane*>(GetOwnerHost());
    if (host == nullptr) return nullptr;
    return dynamic_cast<LView*>(mViewID != 0 ? host->FindPaneByID(mViewID) : host);
}

void LKeyScrollAttachment::ExecuteSelf(MessageT message, void* ioParam) {
    // Reset at each call, because the key before may have left it false.
    mExecuteHost = true;
    LView* view = ScrolledView();
    if (message != msg_KeyPress || ioParam == nullptr || view == nullptr) return;
    const auto& key = *static_cast<const EventRecord*>(ioParam);
    if (ScrollFor(*view, UInt8(key.message & charCodeMask))) mExecuteHost = false;
}

Boolean LKeyScrollAttachment::ScrollFor(LView& view, UInt8 charCode) {
    SPoint32 unit;
    view.GetScrollUnit(unit);
    SDimension16 frame;
    view.GetFrameSize(frame);
    // Never less than one unit: height 200 with unit 16 gives 184, height 20 gives 16 instead of
    // 4.
    const SInt32 page = std::max<SInt32>(frame.height - unit.v, unit.v);
    constexpr SInt32 kFar = std::numeric_limits<SInt32>::max() / 2;
    switch (charCode) {
    case kLeftArrowChar: view.ScrollPinnedImageBy(-unit.h, 0, true); break;
    case kRightArrowChar: view.ScrollPinnedImageBy(unit.h, 0, true); break;
    case kUpArrowChar: view.ScrollPinnedImageBy(0, -unit.v, true); break;
    case kDownArrowChar: view.ScrollPinnedImageBy(0, unit.v, true); break;
    case kPageUpChar: view.ScrollPinnedImageBy(0, -page, true); break;
    case kPageDownChar: view.ScrollPinnedImageBy(0, page, true); break;
    case kHomeChar: view.ScrollPinnedImageBy(0, -kFar, true); break;
    case kEndChar: view.ScrollPinnedImageBy(0, kFar, true); break;
    default: return false;
    }
    return true;
}
