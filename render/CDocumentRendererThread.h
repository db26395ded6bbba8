// CDocumentRendererThread: the cooperative thread that keeps the 3D view moving: at every
// step it asks the 3D view to redraw once more than 0.01 s has passed since its last
// request. The 3D view window starts it; disposing the renderer ends it.
#pragma once

#include "platform/threads/LThread.h"

class CDocumentRendererThread : public LThread {
public:
    // The thread, made and resumed when there is none.
    static CDocumentRendererThread* CreateCDocumentRendererThread();
    // The thread or null.
    static CDocumentRendererThread* GetCDocumentRendererThread();
    // Deletes the thread, if any.
    static void DisposeCDocumentRendererThread();

    ~CDocumentRendererThread() override;

protected:
    bool Step() override;

private:
    CDocumentRendererThread();

    double currentTime;
    double lastRequestTime;

    static CDocumentRendererThread* sCDocumentRendererThread;
};
