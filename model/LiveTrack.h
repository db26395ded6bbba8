// Routing and line-end heights for walks that hold lines known to live: the cell items of a
// cell store (or the item a member runs on), the lines of their lists, and the lines these
// functions find, each with its cell at hand. They skip the registry checks that lines
// from outside need, whose first look at a line or cell misses the cache on a large
// layout. Nothing may delete track while a walk holds such lines.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

class CTrackItem;
class LineItem;

// A line with points and the cell item whose list holds it, both alive.
struct LiveLine {
    CTrackItem* item = nullptr;
    LineItem* line = nullptr;
};

namespace livetrack {

// The line continuing `line` (of `item`) beyond its first (begin) or last port, into
// `next`; the joint cache of that port remembers it. False, `next` unchanged, at the end
// of the track.
bool Next(bool begin, const CTrackItem* item, LineItem* line, LiveLine& next, bool* reversed);
// Moves one line on in the direction of travel (0 toward the end of the point list) and
// takes the direction in which the new line is travelled; false, unchanged, at a dead end.
bool Advance(LiveLine& at, SInt32& direction);
// The heights at the line's two ends: its stored ones, or halfway to its neighbours'.
void EndDepths(LiveLine at, double& begin, double& end);
// The line's ports in layout pixels (x, z) with their heights (y).
void EndPorts(LiveLine at, vertex& begin, vertex& end);

} // namespace livetrack
