// CItemLibraryHook: the registered hook, or the one that does nothing.
#include "items3d/CItemLibraryHook.h"

namespace {

CItemLibraryHook* sRegistered = nullptr;

} // namespace

CItemLibraryHook& CItemLibraryHook::Get() {
    static CItemLibraryHook sNone;
    return sRegistered != nullptr ? *sRegistered : sNone;
}

void CItemLibraryHook::Register(CItemLibraryHook* hook) {
    sRegistered = hook;
}
