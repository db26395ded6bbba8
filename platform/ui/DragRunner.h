// Inside the framework and its tests: how a drag task's drag runs. By default the
// desktop's drag, until the drop; a test puts in a runner that sends synthetic drag events
// to hosts instead (never a real drag loop).
#pragma once

#include <QtCore/qnamespace.h>
#include <QtCore/qpoint.h>
#include <functional>
#include <memory>

class QMimeData;
class QRegion;
class QWidget;

// The data, the drag's outline in the source widget's coordinates and the press point
// there; returns the drop's action (IgnoreAction when nothing took it).
using DragRunner =
    std::function<Qt::DropAction(QWidget* source, std::unique_ptr<QMimeData> data, const QRegion& outline, QPoint press)>;
// An empty runner puts back the desktop's drag.
void SetDragRunner(DragRunner runner);
