// Inside the framework: the drag over a window, as its host reports it. Entering reads the
// desktop's data into a drag; each move finds the drop area under the pointer, leaving
// the last one and entering the new one; a drop hands the drag to the area that takes it.
// Modifiers are the framework's bits (Option added for Ctrl: either copies).
#pragma once

#include "platform/ui/DragManager.h"

class LDragAndDrop;
class QMimeData;

namespace UDragSession {

// Whether the data holds anything Vantorel takes.
Boolean Enter(LWindow* window, const QMimeData& data, Point portPoint, UInt16 modifiers);
// Whether an area under the pointer takes the drag.
Boolean Move(LWindow* window, Point portPoint, UInt16 modifiers);
void Leave(LWindow* window);
// Whether an area took the drop; copy tells whether Option (Alt or Ctrl) was held at the
// press or the drop.
Boolean Drop(LWindow* window, const QMimeData& data, Point portPoint, UInt16 modifiers, Boolean& copy);

// An area that goes away stops being the drag's current area.
void ForgetArea(LDragAndDrop* area);
// The area the drag is over now, or null.
LDragAndDrop* CurrentArea();

} // namespace UDragSession
