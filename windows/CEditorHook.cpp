// CEditorHook: the registered hook and the one that does nothing.
#include "windows/CEditorHook.h"

namespace {

CEditorHook sNoEditor;
CEditorHook* sHook = &sNoEditor;

} // namespace

CEditorHook& CEditorHook::Get() {
    return *sHook;
}

void CEditorHook::Register(CEditorHook* hook) {
    sHook = hook != nullptr ? hook : &sNoEditor;
}
