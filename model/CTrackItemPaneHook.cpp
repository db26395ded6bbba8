// CTrackItemPaneHook: the registered pane hook, or the one of no panes.
#include "model/CTrackItemPaneHook.h"

namespace {

CTrackItemPaneHook* sRegistered = nullptr;

} // namespace

CTrackItemPaneHook& CTrackItemPaneHook::Get() {
    static CTrackItemPaneHook sNoPanes;
    return sRegistered != nullptr ? *sRegistered : sNoPanes;
}

void CTrackItemPaneHook::Register(CTrackItemPaneHook* hook) {
    sRegistered = hook;
}
