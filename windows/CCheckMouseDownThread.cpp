// CCheckMouseDownThread: the mouse thread of the 3D view.
#include "windows/CCheckMouseDownThread.h"

#include "platform/ui/UMouseTracking.h"
#include "render/CDocumentRenderer.h"
#include "windows/CameraTurns.h"

namespace {

// Turns the 3D view's camera by the pointer's movement while the mouse button stays down. The
// first Step notes the view type and the pointer's position, and each Step then has CheckMouseDown
// pass the movement since the last poll to TurnByDrag. Polling ends when the button is up, the
// renderer is gone or the view type has changed.
CCheckMouseDownThread* sCCheckMouseDownThread = nullptr;

} // namespace

CCheckMouseDownThread::CCheckMouseDownThread() {
    // Registered before Resume, so CreateCCheckMouseDownThread can return the static pointer.
    if (sCCheckMouseDownThread == nullptr) sCCheckMouseDownThread = this;
}

CCheckMouseDownThread::~CCheckMouseDownThread() {
    if (sCCheckMouseDownThread == this) sCCheckMouseDownThread = nullptr;
}

CCheckMouseDownThread* CCheckMouseDownThread::CreateCCheckMouseDownThread() {
    if (sCCheckMouseDownThread == nullptr) (new CCheckMouseDownThread)->Resume();
    return sCCheckMouseDownThread;
}

CCheckMouseDownThread* CCheckMouseDownThread::GetCCheckMouseDownThread() {
    return sCCheckMouseDownThread;
}

bool CCheckMouseDownThread::Step() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    if (renderer == nullptr) return false;
    if (!mStarted) {
        mStarted = true;
        mViewType = renderer->Get3DViewType();
        GetMouse(&mLast);
    } else if (renderer->Get3DViewType() != mViewType) {
        // A drag belongs to the view it began in, so it does not carry over to another one.
        return false;
    }
    return CheckMouseDown(mLast);
}

bool CCheckMouseDownThread::CheckMouseDown(Point& last) {
    if (!StillDown()) return false;
    Point now;
    GetMouse(&now);
    if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
        renderer != nullptr && (now.h != last.h || now.v != last.v)) {
        TurnByDrag(*renderer, now.h - last.h, now.v - last.v);
    }
    // Stored after every poll, so each movement is applied once.
    last = now;
    return true;
}

void CCheckMouseDownThread::TurnByDrag(CDocumentRenderer& renderer, SInt32 dh, SInt32 dv) {
    using camera_turns::DragTurn;
    if (renderer.Get3DViewType() == CDocumentRenderer::kOverviewView) {
        if (dh != 0) renderer.SetRenderYrot(DragTurn(renderer.GetRenderYrot(), dh));
        if (dv != 0) renderer.SetRenderXrot(DragTurn(renderer.GetRenderXrot(), dv));
        return;
    }
    if (dh != 0) renderer.SetCameraRotateH(DragTurn(renderer.GetCameraRotateH(), dh));
    if (dv != 0) {
        const double turned = DragTurn(renderer.GetCameraRotateV(), dv);
        // A turn that would reach the limit is dropped whole, not cut to fit, so the angle stays
        // where it was. The horizontal turn is unaffected.
        if (turned > -camera_turns::kVerticalLimit && turned < camera_turns::kVerticalLimit) {
            renderer.SetCameraRotateV(turned);
        }
    }
}
