// Inside the framework: the drop areas of one window, newest first, with their frames in
// their super views' images laid out flat, so that the search of a drag move costs about a
// plain loop of rectangle tests. It is rebuilt when areas come or go or any pane's frame
// changes.
#pragma once

#include "platform/ui/DragManager.h"

#include <vector>

class LDragAndDrop;
class LView;
class LWindow;

class DropAreaIndex {
public:
    // The index of the window, brought up to date.
    static DropAreaIndex& Of(LWindow* window);
    // The newest area under the port point that accepts the drag, or null.
    LDragAndDrop* FindDropArea(Point portPoint, DragReference drag);

    // Every drop area in creation order (areas register themselves).
    static void Add(LDragAndDrop* area);
    static void Remove(LDragAndDrop* area);
    static UInt64 NextSerial();

private:
    // The areas' frames, one array per side, so that four frames are tested at once.
    struct Frames {
        std::vector<SInt32> left, top, right, bottom;
        void clear();
        void push_back(SInt32 l, SInt32 t, SInt32 r, SInt32 b);
        size_t size() const { return left.size(); }
        // The first frame in [from, to) holding the point, or to.
        size_t FirstHolding(size_t from, size_t to, SPoint32 at) const;
    };
    // Consecutive entries whose frames lie in the same view's image, so each run tests
    // against one point.
    struct Run {
        UInt32 view;
        UInt32 end;
    };
    void Rebuild(LWindow* window);

    LWindow* mWindow = nullptr;
    UInt64 mAreaGeneration = 0;
    UInt64 mFrameGeneration = 0;
    Frames mEntries;
    std::vector<Run> mRuns;
    std::vector<LDragAndDrop*> mAreas;
    std::vector<LView*> mViews;
    std::vector<SPoint32> mPoints;
};
