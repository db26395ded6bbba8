// CItemLibraryHook: how the item library reaches what stands above it (the train
// controller, the vehicle icon cache, the item browsers). The upper layers register their
// hook at start-up; until then every call does nothing.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

class CItemLibraryHook {
public:
    CItemLibraryHook() = default;
    virtual ~CItemLibraryHook() = default;
    CItemLibraryHook(const CItemLibraryHook&) = delete;
    CItemLibraryHook& operator=(const CItemLibraryHook&) = delete;

    // Makes the train controller when there is none.
    virtual void EnsureTrainControler() {}
    // Rebuilds the vehicle icon cache from the library.
    virtual void InitTrainIcon() {}
    // Lets the item browser of the code ('3dSW', '3dTW', '3dRW'), when open, show the
    // folder anew.
    virtual void RefreshItemBrowser(UInt32 /*code*/, const FSSpec& /*folder*/) {}

    // The registered hook, or one that does nothing.
    static CItemLibraryHook& Get();
    // Registers a hook; null goes back to none. The hook must outlive its registration.
    static void Register(CItemLibraryHook* hook);
};
