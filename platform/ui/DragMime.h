// Inside the framework: a drag as the desktop's MIME data and back. A drag's id flavors
// (item 1, as Vantorel's drags hold them) travel as application/x-vantorel-<type>;
// arriving data keeps only the flavors of this run whose ids are all live, and the
// existing local files of a text/uri-list, one item each.
#pragma once

#include "platform/ui/DragManager.h"

#include <memory>

class QMimeData;

std::unique_ptr<QMimeData> MakeMimeData(DragReference drag);
// A new drag (the caller disposes of it), or null when the data holds nothing Vantorel
// takes.
DragReference ImportMimeData(const QMimeData& data);
