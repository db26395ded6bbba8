// CDocumentRendererThread: paces the 3D view's redraws.
#include "render/CDocumentRendererThread.h"

#include "render/CDocumentRenderer.h"
#include "util/CMisc.h"

namespace {

constexpr double kRedrawInterval = 0.01; // seconds

} // namespace

CDocumentRendererThread* CDocumentRendererThread::sCDocumentRendererThread = nullptr;

CDocumentRendererThread* CDocumentRendererThread::CreateCDocumentRendererThread() {
    if (sCDocumentRendererThread == nullptr) (new CDocumentRendererThread())->Resume();
    return sCDocumentRendererThread;
}

CDocumentRendererThread* CDocumentRendererThread::GetCDocumentRendererThread() {
    return sCDocumentRendererThread;
}

void CDocumentRendererThread::DisposeCDocumentRendererThread() {
    delete sCDocumentRendererThread;
}

CDocumentRendererThread::CDocumentRendererThread()
    : currentTime(CMisc::ClockTimeSecond()), lastRequestTime(currentTime) {
    if (sCDocumentRendererThread == nullptr) sCDocumentRendererThread = this;
}

CDocumentRendererThread::~CDocumentRendererThread() {
    if (sCDocumentRendererThread == this) sCDocumentRendererThread = nullptr;
}

// The thread holds no renderer: it looks it up at every step, so it outlives a renderer
// replaced while the 3D view stays open. Anything thrown ends the thread.
bool CDocumentRendererThread::Step() {
    try {
        currentTime = CMisc::ClockTimeSecond();
        if (currentTime - lastRequestTime > kRedrawInterval) {
            if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
                renderer->IdleUpdate();
            lastRequestTime = currentTime;
        }
        return true;
    } catch (...) {
        return false;
    }
}
