// CLandscapeItemPaneHook: the registered landscape pane hook, or the one of no panes.
#include "model/CLandscapeItemPaneHook.h"

#include <cstdlib>

namespace {

// Keeps one unowned pointer to the registered hook and falls back to a shared base object whose
// calls do nothing, so callers need no null check.
CLandscapeItemPaneHook* sRegistered = nullptr;

} // namespace

bool CLandscapeItemPaneHook::gworld2PlaneImage(GWorldPtr, char*& image) {
    // The old block goes even though no new one is made, so image must be null or come from
    // malloc.
    std::free(image);
    image = nullptr;
    return false;
}

bool CLandscapeItemPaneHook::jpeg2PlaneImage(std::string const&, char*& image) {
    std::free(image);
    image = nullptr;
    return false;
}

CLandscapeItemPaneHook& CLandscapeItemPaneHook::Get() {
    static CLandscapeItemPaneHook sNoPanes;
    return sRegistered != nullptr ? *sRegistered : sNoPanes;
}

void CLandscapeItemPaneHook::Register(CLandscapeItemPaneHook* hook) {
    sRegistered = hook;
}
