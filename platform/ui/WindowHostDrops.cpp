// The drag events of a window's port widget, handed to the window's drop areas. Drags
// over the real widgets and own hosts above the port come here too, as Qt hands them to
// the first parent that takes drops.
#include "platform/ui/DragSession.h"
#include "platform/ui/KeyTranslation.h"
#include "platform/ui/WindowHost.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace {

Point PortPointOf(const QDropEvent& event) {
    const QPoint at = event.position().toPoint();
    return Point{SInt16(at.y()), SInt16(at.x())};
}

// Moves are the default; Alt or Ctrl copies when the sender allows it.
void SetAction(QDropEvent& event, bool copy) {
    const Qt::DropAction action = copy ? Qt::CopyAction : Qt::MoveAction;
    event.setDropAction(event.possibleActions().testFlag(action) ? action : event.proposedAction());
}

UInt16 DropModifiers(const QDropEvent& event) {
    return ModifiersOf(event.modifiers());
}

} // namespace

void PortWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (mWindow == nullptr || event->mimeData() == nullptr ||
        !UDragSession::Enter(mWindow, *event->mimeData(), PortPointOf(*event), DropModifiers(*event))) {
        event->ignore();
        return;
    }
    // The enter is taken even off any drop area, so that moves and the leave arrive.
    SetAction(*event, false);
    event->accept();
}

void PortWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (mWindow != nullptr && UDragSession::Move(mWindow, PortPointOf(*event), DropModifiers(*event))) {
        SetAction(*event, (DropModifiers(*event) & (optionKey | cmdKey)) != 0);
        event->accept();
    } else {
        event->ignore();
    }
}

void PortWidget::dragLeaveEvent(QDragLeaveEvent*) {
    if (mWindow != nullptr) UDragSession::Leave(mWindow);
}

void PortWidget::dropEvent(QDropEvent* event) {
    Boolean copy = false;
    if (mWindow != nullptr && event->mimeData() != nullptr &&
        UDragSession::Drop(mWindow, *event->mimeData(), PortPointOf(*event), DropModifiers(*event), copy)) {
        SetAction(*event, copy);
        event->accept();
    } else {
        event->ignore();
    }
}
