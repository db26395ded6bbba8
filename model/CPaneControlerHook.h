// CPaneControlerHook: the calls by which the layout model and its threads reach the
// windows above it. The application registers its pane controller at start-up; until then
// no window is open, and every call does nothing or gives its answer for no window.
#pragma once

#include "platform/MacTypes.h"

class CLandscapeItem;
class CTrainItem;
class CTrainItemPane;

class CPaneControlerHook {
public:
    CPaneControlerHook() = default;
    virtual ~CPaneControlerHook() = default;
    CPaneControlerHook(const CPaneControlerHook&) = delete;
    CPaneControlerHook& operator=(const CPaneControlerHook&) = delete;

    // Marks the open layout modified.
    virtual void ChangeDocument() {}
    // Flags the open management, train and switch panels for rebuilding at idle time.
    virtual void UpdateCManagementWindow() {}
    virtual void UpdateCMainWindowButton() {}
    virtual void UpdateCControlWindowButton() {}
    // Lets the landscape panel show the item's controls (null: no item).
    virtual SInt32 UpdateCLandscapeControlButton(CLandscapeItem*) { return 0; }
    virtual bool IsRecordingMovie() { return false; }
    virtual void IdleSound() {}
    // The editor's setting not to use the automatic train stop.
    virtual bool GetDontUseATS() { return false; }
    // The run panel's speed and its maximum; without the panel, the preference block's
    // train speed and 10.
    virtual void GetCMainWindowTrainSpeed(SInt32& speed, SInt32& maximum);
    // Lets the renderer rebuild its ground, and the track under a landscape item.
    virtual void disposeCLandscapeItemDisplayList() {}
    virtual void disposeCLandscapeItemTrackDisplayList(CLandscapeItem*) {}
    // The renderer's cross-section of a road or monorail line type at a cell size; without
    // the application the outputs stay as they are.
    virtual void GetTrackRoadSize(SInt32 /*lineType*/, double /*size*/, double& /*width*/,
                                  double& /*height*/, double& /*raise*/) {}

    // Vehicle icon panes: created in the grid view of the level (null without one), moved
    // to the vehicle's point, redrawn, and taken out of their view and deleted.
    virtual CTrainItemPane* CreateCTrainItemPane(CTrainItem*, SInt32 /*level*/) {
        return nullptr;
    }
    virtual void AdjustTrainItemPane(CTrainItemPane*) {}
    virtual void RefreshTrainItemPane(CTrainItemPane*) {}
    virtual void DisposeTrainItemPane(CTrainItemPane*) {}
    // Builds and frees the cache of rotated vehicle icons.
    virtual void InitTrainIcon() {}
    virtual void disposeTrainIcon() {}

    // The registered hook, or the one of no windows.
    static CPaneControlerHook& Get();
    // Registers the application's hook; null goes back to no windows. The hook must
    // outlive its registration.
    static void Register(CPaneControlerHook* hook);

    // The train speed setting of a slider, whose maximum is this, when none is open.
    static constexpr SInt32 kTrainSpeedMaximum = 10;
};
