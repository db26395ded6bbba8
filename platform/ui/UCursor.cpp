// Cursors as the application's override cursor.
#include "platform/ui/UCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <utility>

namespace {

// Shows a cursor id through a single application-wide override cursor in Qt. sCursorID also tells
// whether that override is in place: from the arrow SetCursorID pushes one, from another shape it
// changes the entry already there. The override stack so gains at most one entry here, and the
// single restore in SetArrow is enough to take it off.
constexpr std::pair<ResIDT, Qt::CursorShape> kShapes[] = {
    {kCursorTopLeft, Qt::SizeFDiagCursor}, {kCursorTopRight, Qt::SizeBDiagCursor},
    {kCursorBottomLeft, Qt::SizeBDiagCursor}, {kCursorBottomRight, Qt::SizeFDiagCursor},
    {kCursorTop, Qt::SizeVerCursor},       {kCursorLeft, Qt::SizeHorCursor},
    {kCursorBottom, Qt::SizeVerCursor},    {kCursorRight, Qt::SizeHorCursor},
    {kCursorMove, Qt::SizeAllCursor},
};

ResIDT sCursorID = kCursorArrow;

} // namespace

void UCursor::SetCursorID(ResIDT cursorID) {
    for (const auto& [id, shape] : kShapes) {
        if (id != cursorID) continue;
        if (sCursorID == kCursorArrow) QGuiApplication::setOverrideCursor(QCursor(shape));
        else QGuiApplication::changeOverrideCursor(QCursor(shape));
        sCursorID = cursorID;
        return;
    }
    SetArrow();
}

void UCursor::SetArrow() {
    if (sCursorID != kCursorArrow) QGuiApplication::restoreOverrideCursor();
    sCursorID = kCursorArrow;
}

ResIDT UCursor::GetCursorID() {
    return sCursorID;
}
