// The drag over a window.
#include "platform/ui/DragSession.h"

#include "platform/ui/DragMime.h"
#include "platform/ui/DragRecord.h"
#include "platform/ui/DropAreaIndex.h"
#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LDragTask.h"
#include "platform/ui/LWindow.h"

namespace {

// Keeps the one drag that is over a window and tells the drop areas when it enters, moves within
// and leaves them. Enter imports the data into a fresh drag that the session owns; Move refreshes
// pointer and modifiers and then switches areas; Leave and Drop finish through EndSession, which
// disposes of the drag. Move and Leave ignore a window other than the session's, while Drop starts
// a session for it.
struct Session {
    LWindow* window = nullptr;
    DragReference drag = nullptr;
    LDragAndDrop* area = nullptr;
};

Session& Now() {
    static Session session;
    return session;
}

void LeaveArea() {
    Session& session = Now();
    if (session.area != nullptr) session.area->LeaveDropArea(session.drag);
    session.area = nullptr;
}

void EndSession() {
    LeaveArea();
    Session& session = Now();
    // With no session this passes null, which DisposeDrag just refuses, so EndSession may also be
    // called when nothing is being dragged.
    DisposeDrag(session.drag);
    session = Session{};
}

// The pointer, modifiers and sender of the drag now.
void Track(LWindow* window, Point portPoint, UInt16 modifiers) {
    DragReference drag = Now().drag;
    Point global = portPoint;
    window->PortToGlobalPoint(global);
    drag->mouse = global;
    drag->modifiers = DragModifiersOf(modifiers);
    const LDragTask* task = LDragTask::Current();
    // Only the left-sender bit lasts between moves; the others are worked out afresh. From 7 the
    // mask leaves 1, and over another window of the sender's application 2 is added, giving 3.
    drag->attributes &= kDragHasLeftSenderWindow;
    if (task != nullptr) {
        drag->attributes |= kDragInsideSenderApplication;
        if (task->GetWindow() == window) drag->attributes |= kDragInsideSenderWindow;
    }
}

} // namespace

namespace UDragSession {

Boolean Enter(LWindow* window, const QMimeData& data, Point portPoint, UInt16 modifiers) {
    EndSession();
    DragReference drag = ImportMimeData(data);
    if (drag == nullptr) return false;
    Session& session = Now();
    session.window = window;
    session.drag = drag;
    const LDragTask* task = LDragTask::Current();
    drag->downModifiers = DragModifiersOf(task != nullptr ? task->GetEventRecord().modifiers : modifiers);
    if (task != nullptr && task->GetWindow() != window) drag->attributes |= kDragHasLeftSenderWindow;
    Move(window, portPoint, modifiers);
    return true;
}

Boolean Move(LWindow* window, Point portPoint, UInt16 modifiers) {
    Session& session = Now();
    if (session.drag == nullptr || session.window != window) return false;
    Track(window, portPoint, modifiers);
    LDragAndDrop* area = DropAreaIndex::Of(window).FindDropArea(portPoint, session.drag);
    if (area != session.area) {
        LeaveArea();
        // Set before EnterDropArea, so that a ForgetArea during that call finds the area and
        // clears it.
        session.area = area;
        if (area != nullptr) {
            area->EnterDropArea(session.drag, (session.drag->attributes & kDragHasLeftSenderWindow) != 0);
        }
    }
    // Entering may have ended the drag's area (an area that deletes itself).
    if (session.area != nullptr) session.area->InsideDropArea(session.drag);
    return session.area != nullptr;
}

void Leave(LWindow* window) {
    // A leave that comes late, after another window's Enter, must not end the new session.
    if (Now().window != window) return;
    EndSession();
    if (LDragTask* task = LDragTask::Current()) task->LeftWindow(window);
}

Boolean Drop(LWindow* window, const QMimeData& data, Point portPoint, UInt16 modifiers, Boolean& copy) {
    copy = false;
    if (Now().window != window && !Enter(window, data, portPoint, modifiers)) return false;
    if (!Move(window, portPoint, modifiers)) {
        EndSession();
        return false;
    }
    Session& session = Now();
    session.drag->upModifiers = session.drag->modifiers;
    // Option at the press or at the drop is enough; as Ctrl also sets it, holding Ctrl only at the
    // press still copies.
    copy = ((session.drag->modifiers | session.drag->downModifiers) & optionKey) != 0;
    // Kept aside because LeaveArea clears session.area; the area is told that the drag has left
    // before it receives the drop.
    LDragAndDrop* area = session.area;
    LeaveArea();
    area->DoDragReceive(session.drag);
    EndSession();
    return true;
}

void ForgetArea(LDragAndDrop* area) {
    if (Now().area == area) Now().area = nullptr;
}

LDragAndDrop* CurrentArea() {
    return Now().area;
}

} // namespace UDragSession
