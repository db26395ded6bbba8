// The queue of notification requests.
#include "platform/ui/Notifications.h"

#include "platform/Errors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/LWindow.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

std::vector<NMRec*>& Queue() {
    static std::vector<NMRec*> queue;
    return queue;
}

bool IsQueued(const NMRec* request) {
    return std::find(Queue().begin(), Queue().end(), request) != Queue().end();
}

// Responses run once the application comes to the front; when it is there already, the
// user sees the request at the next event pass.
void WatchActivation() {
    static bool watching = false;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) return;
    if (!watching) {
        watching = true;
        QObject::connect(application, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) NMNotificationsSeen();
        });
    }
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        QMetaObject::invokeMethod(application, NMNotificationsSeen, Qt::QueuedConnection);
    }
}

} // namespace

OSErr NMInstall(NMRec* request) {
    if (request == nullptr) return paramErr;
    if (request->qType != nmType || IsQueued(request)) return nmTypErr;
    Queue().push_back(request);
    RequestAttention(LWindow::FetchFrontWindow());
    if (request->nmSound) SysBeep(0);
    WatchActivation();
    return noErr;
}

OSErr NMRemove(NMRec* request) {
    if (!IsQueued(request)) return nmTypErr;
    Queue().erase(std::find(Queue().begin(), Queue().end(), request));
    return noErr;
}

std::vector<NMRec*> NMInstalledRequests() {
    return Queue();
}

void NMNotificationsSeen() {
    // A response removes its own request (and may free it), so each is looked up again.
    for (NMRec* request : std::vector<NMRec*>(Queue())) {
        if (IsQueued(request) && request->nmResp != nullptr) request->nmResp(request);
    }
}
