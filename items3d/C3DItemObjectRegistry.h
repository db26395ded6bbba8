// The process-wide registries of 3D items: live items, the name cache and the built-in
// cache, shared by the item's own files.
#pragma once

#include "items3d/C3DItemObject.h"
#include "platform/LiveRegistry.h"

namespace itemregistry {

LiveRegistry<C3DItemObject>& Live();
// Removes the item from the name and built-in caches where it is the entry.
void ForgetCached(const C3DItemObject* item);
// Removes the item from every registry that holds it.
void Forget(const C3DItemObject* item);

} // namespace itemregistry
