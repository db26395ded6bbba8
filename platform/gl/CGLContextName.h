// CGLContextName: an OpenGL object name (a texture, a display list) with the context it was
// made in, so that it is used only where that context's names are valid and is freed there.
#pragma once

#include "platform/gl/CGLContextHandle.h"

class CGLContextName {
public:
    using Release = void (*)(unsigned int name);

    // The name, 0 for none, whatever context is current.
    unsigned int Name() const { return mName; }
    // True when the current context can use the name: its own or one of its share group.
    bool UsableHere() const;
    // Takes a name made in the current context.
    void Set(unsigned int name);
    // Frees the name with its context current (made current for the call when another
    // is), or only forgets it once its context is gone. No GL call without a context.
    void Free(Release release);
    // Forgets the name without a GL call.
    void Forget() { mName = 0; }

private:
    unsigned int mName = 0;
    CGLContextHandle mContext;
};
