// CGLGeometryList: geometry recorded once into a display list of the current share group
// and called from then on, recorded anew for another key (the draw scale) or another group;
// drawn directly while a caller records a list of its own, or when no list can be made.
#pragma once

#include "platform/gl/CGLContextName.h"

class CGLGeometryList {
public:
    CGLGeometryList() = default;
    ~CGLGeometryList() { Dispose(); }
    CGLGeometryList(const CGLGeometryList&) = delete;
    CGLGeometryList& operator=(const CGLGeometryList&) = delete;

    // Calls the list recorded for key, else draws with draw(), recording it.
    template <class Drawing> void Draw(double key, Drawing&& draw) {
        if (CallFor(key)) return;
        const bool recording = Begin(key);
        draw();
        if (recording) End();
    }
    // Frees the list in its own context, or forgets it once that context is gone.
    void Dispose();

private:
    // True when the list of key was called.
    bool CallFor(double key) const;
    // True when a new list is being recorded (and executed).
    bool Begin(double key);
    void End();

    CGLContextName mList;
    double mKey = 0.0;
};
