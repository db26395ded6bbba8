// CGLContextName: names used and freed in their own share group.
#include "platform/gl/CGLContextName.h"

bool CGLContextName::UsableHere() const {
    return mName != 0 && mContext.SharesNamesWith(CGLContextHandle::Current());
}

void CGLContextName::Set(unsigned int name) {
    mName = name;
    mContext = CGLContextHandle::Current();
}

void CGLContextName::Free(Release release) {
    if (mName == 0) return;
    const unsigned int name = mName;
    mName = 0;
    if (mContext.SharesNamesWith(CGLContextHandle::Current())) {
        release(name);
        return;
    }
    if (!mContext.IsLive()) return;
    StGLContextMakeCurrent current(mContext);
    if (current.IsReady()) release(name);
}
