// The run panel's hold-down push button.
#include "windows/CControlPushButton.h"

#include "model/CTrainControler.h"
#include "windows/C3DViewWindow.h"

#include <exception>

CControlPushButton::CControlPushButton(LStream* stream) : LPushButton(stream) {}

void CControlPushButton::HotSpotPressed() {
    StartRepeating();
}

void CControlPushButton::HotSpotReleased() {
    StopRepeating();
}

void CControlPushButton::SpendTime(const EventRecord&) {
    try {
        CTrainControler::Update();
        if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->Draw();
    } catch (const std::exception&) {
        // A step that throws would otherwise be tried again at the next tick, for as long as the
        // button is held. The later HotSpotReleased then merely calls StopRepeating a second time.
        StopRepeating();
    }
}
