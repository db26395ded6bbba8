// CItemDrawingHook: the registered hook, or the one that draws with OpenGL.
#include "items3d/CItemDrawingHook.h"

namespace {

CItemDrawingHook* sRegistered = nullptr;

} // namespace

CItemDrawingHook& CItemDrawingHook::Get() {
    static CItemDrawingHook sNone;
    return sRegistered != nullptr ? *sRegistered : sNone;
}

void CItemDrawingHook::Register(CItemDrawingHook* hook) {
    sRegistered = hook;
}
