// C3DModelsHook: the registered hook of the 3D models, or the one of none.
#include "util/C3DModelsHook.h"

namespace {

C3DModelsHook* sRegistered = nullptr;

} // namespace

C3DModelsHook& C3DModelsHook::Get() {
    static C3DModelsHook sNoModels;
    return sRegistered != nullptr ? *sRegistered : sNoModels;
}

void C3DModelsHook::Register(C3DModelsHook* hook) {
    sRegistered = hook;
}
