// CTrainItemPane: the icon pane of one vehicle in the grid view of its track level. It draws
// the vehicle's icon turned to its running direction (a grey silhouette on other levels),
// follows the vehicle, starts its drag, opens its menu on a long press and couples vehicles
// and vehicle types dropped on it. The process-wide cache of icons turned in 15-degree
// steps (CTrainItemPaneIcons.cpp) serves the pane, the vehicle drag and the train panel.
#pragma once

#include "model/CTrainItem.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LPane.h"
#include "windows/C3DItemDDTask.h"

#include <map>
#include <string>

class LView;

class CTrainItemPane : public LPane, public LDragAndDrop {
public:
    static constexpr PaneIDT kPaneID = FOUR_CHAR_CODE("TrnP");
    static constexpr SInt32 kPaneSide = 40;
    static constexpr float kAngleStep = 15.0f;
    // A reversed vehicle is turned by a little less than a half turn.
    static constexpr float kReverseAngle = 173.0f;
    // Drag flavors: a placed vehicle and a vehicle type of a browser (vehicle ids).
    static constexpr FlavorType kVehicleFlavor = FOUR_CHAR_CODE("TrnP");
    static constexpr FlavorType kVehicleTypeFlavor = C3DItemDDTask::kTrainTypeFlavor;

    // One cached icon: the picture turned and cropped, its silhouette faded to 30 %, its
    // black-and-white mask and the region of the mask's black pixels (null when empty),
    // with the region's bounding box where it stands now, so a lookup moves the region
    // only when it asks for another place.
    struct TrainIconImage {
        GWorldPtr icon = nullptr;
        GWorldPtr faded = nullptr;
        GWorldPtr mask = nullptr;
        RgnHandle region = nullptr;
        Rect regionBox{};
    };
    using AngleIconMap = std::map<float, TrainIconImage>;
    // Found by a name's characters without making a string of them (a step draws many).
    using NameIconMap = std::map<std::string, AngleIconMap, std::less<>>;

    explicit CTrainItemPane(CTrainItem* vehicle);
    ~CTrainItemPane() override;

    // Lets drops carry vehicles and vehicle types; at start-up, since the Vehicles browser
    // drags a vehicle type before any vehicle pane exists.
    static void RegisterDrags();
    // The vehicle whose id a flavor of the drag item carries, while it lives; null otherwise.
    static CTrainItem* VehicleOfFlavor(DragReference drag, ItemReference item, FlavorType flavor);
    static bool HasFlavor(DragReference drag, ItemReference item, FlavorType flavor);

    // The vehicle's pane in the view (the grid view of its level); null for null arguments.
    static CTrainItemPane* CreateCTrainItemPane(CTrainItem* vehicle, LView* view);

    // --- Icon cache (CTrainItemPaneIcons.cpp) ---------------------------------------------
    // Rebuilds the cache: the four default pictures, then the icons of the library's vehicle
    // item files.
    static void InitTrainIcon();
    static void disposeTrainIcon();
    static void disposeTrainIcon(char const* name, float angle);
    // The 24 turned entries of a name from a picture (which stays the caller's).
    static void initTrainIcon(char const* name, GWorldPtr picture);
    // The entry of the name at the angle (15-degree steps); the region is centred on where.
    // Icon and region outputs start null; the mask output is left alone when nothing is
    // found. The handles stay the cache's. True when an entry was found.
    static bool GetTrainIcon(char const* name, float angle, Point where, GWorldPtr* icon, GWorldPtr* mask,
                             RgnHandle* region, bool full);
    // The entry for the vehicle in its direction (unturned with noTurn), falling back to
    // the default icon of its type.
    static void GetTrainIcon(CTrainItem* vehicle, GWorldPtr* icon, GWorldPtr* mask, RgnHandle* region, bool full,
                             bool noTurn);
    // Draws the vehicle's icon into the current port centred on its point.
    static void DrawTrainIcon(CTrainItem* vehicle, bool full);
    // The same centred on a point of the current port.
    static void DrawTrainIcon(CTrainItem* vehicle, bool full, Point centre);
    // The cached angle a direction in degrees takes.
    static float QuantizeAngle(float angle);
    // The default icon name of a vehicle type.
    static char const* DefaultIconName(CTrainItem::eTrainType type);
    static const NameIconMap& GetIconCache();

    // --- The pane -------------------------------------------------------------------------
    // The vehicle while it lives, else null.
    CTrainItem* GetCTrainItem() const;
    // Moves the pane onto the vehicle's point.
    virtual void adjustTrack();
    // False when the vehicle stands on a structure that hides trains.
    virtual bool isShowTrainIcon() const;
    virtual void DrawHiliteFrame();
    // Lets the editor redraw what lies under the pane.
    virtual void UnhiliteDropArea();

    Boolean IsHitBy(SInt32 hPort, SInt32 vPort) const override;
    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;

    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item, Rect& bounds) override;
    void HiliteDropArea(DragReference drag) override;
    void UnhiliteDropArea(DragReference drag) override;

private:
    // The pane's centre in port coordinates.
    Point PortCentre() const;
    // Couples a new or dropped vehicle behind this one's train (ahead when it runs
    // backward), then redraws the couplings.
    void Couple(CTrainItem* vehicle, CTrainItem* other);

    CTrainItem::Id mVehicle = 0;
};
