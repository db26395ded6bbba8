// Vehicles in the editor with real widgets: the icon cache's angles and fall-backs, icons
// turned to the running direction and faded on other levels, coupling by drops with the
// overlay's line, and the vehicle menus opened by a long press.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "app/CTrackItemPane.h"
#include "app/CTrainItemPane.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObjectUtil.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainTypeItem.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UContextMenu.h"
#include "platform/ui/UMouseTracking.h"

#include <QTest>
#include <optional>

namespace {

// Drives vehicle icons from the cache lookup to the pixels in the editor's window. The fixture
// lays track, stands vehicles on it and takes pictures of the port; most visual checks compare two
// pictures and look at the box and number of the pixels that changed. Track has to be laid and its
// line points recalculated before a vehicle is placed, because the vehicle is created on a cell
// that is looked up. Drops are played by hand-made drags that carry an id, and menus go to a
// presenter that records them and chooses nothing.
TrackCell At(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// Turns ticks of a sixtieth of a second into microseconds, rounded up so that converting back by
// truncation gives the same tick: tick 1 becomes 16667, whereas 16666 would still count as tick 0.
// The widening comes first because the product would overflow 32 bits from tick 4295 on.
constexpr uint64_t AtTicks(uint32_t ticks) {
    return (uint64_t(ticks) * 1000000 + 59) / 60;
}

// The bounding box of the pixels that differ between two images, and how many there are.
struct Difference {
    QRect box;
    int count = 0;
};

// Walks the first image's size and reads the second at the same places, so both must be equally
// large. Equal images give a count of 0 and a null box, which is why the tests check the count
// before they use the box.
Difference Compare(const QImage& before, const QImage& after) {
    Difference d;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            // Uniting with a null rectangle gives the other one, so the first differing pixel
            // starts the box.
            d.box |= QRect(x, y, 1, 1);
            ++d.count;
        }
    }
    return d;
}

// How many pixels of an image pass a test of their colour.
template <class Test> int CountPixels(GWorldPtr image, Test test) {
    // GetCPixel reads from the current port, so the guard is set up for the image before the loops
    // begin.
    SavedGWorld saved(image);
    Rect bounds;
    GetPortBounds(image, &bounds);
    int count = 0;
    // A Rect's bottom and right lie just outside it, and its top and left need not be 0.
    for (SInt16 v = bounds.top; v < bounds.bottom; ++v) {
        for (SInt16 h = bounds.left; h < bounds.right; ++h) {
            RGBColor c;
            GetCPixel(h, v, &c);
            count += test(c) ? 1 : 0;
        }
    }
    return count;
}

// Fixture with an active editor, a train controller and the default vehicle icons. Vehicle needs a
// cell that Rails, or the test itself, has already laid, and Port pumps events before it copies
// the window so that pending drawing is in the picture.
class VehiclePaneTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
        CTrainControler::InitCTrainControler();
        CTrainItemPane::InitTrainIcon();
        Pump();
    }
    void TearDown() override {
        // The menu test's presenter holds a reference to a local list of that test, so it is
        // dropped before anything else is torn down.
        UContextMenu::SetPresenter({});
        EditorTest::TearDown();
        delete LMenuBar::GetCurrentMenuBar();
        CTrainControler::DisposeCTrainControler();
    }

    // A row of straight rails on the level, turned a quarter when vertical.
    void Rails(SInt32 first, SInt32 last, SInt32 row, bool vertical = false, SInt32 level = 0) {
        for (SInt32 column = first; column <= last; ++column) {
            // When vertical, the roles swap: first to last count rows and row names the column, so
            // Rails(1, 1, 4, true) lays the cell at column 4, row 1.
            CTrackItem* item = CMainTrackView::CreateCTrackItem(level, vertical ? At(row, column) : At(column, row));
            item->InitTrackRail(kTrackStraight);
            if (vertical) item->Rotate();
        }
        // Done once after the last cell, and before any vehicle is placed on the new track.
        CTrackItem::RecalcLineItemVertexPoint();
    }
    CTrainItem* Vehicle(SInt32 column, SInt32 row, CTrainItem::eTrainType type, SInt32 level = 0) {
        CTrainItem* vehicle = mWindow->CreateCTrainItem(CTrackItem::FindTrackCell(level, At(column, row)), type, "");
        Pump();
        return vehicle;
    }
    QImage Port() {
        Pump();
        return PortImage(mWindow);
    }
    QPoint PortPointOf(SPoint32 layoutPoint, SInt32 level = 0) {
        SPoint32 port;
        // The result serves both as a pixel position in the pictures from Port and as a mouse
        // position in the host widget.
        CMainTrackView::GetCMainTrackView(level)->ImageToPortPoint(layoutPoint, port);
        return QPoint(port.h, port.v);
    }

    CMainWindow* mWindow = nullptr;
};

TEST_F(VehiclePaneTest, AnglesAreQuantisedToFifteenDegreesAndMissingIconsFallBackToTheirType) {
    // The pairs fit adding 7 to the whole degrees and cutting to a multiple of 15. 7.9 counts as
    // 7, makes 14 and gives 0, while 8 makes 15. The cut goes towards zero: -10 makes -3 and gives
    // 0, but -25 makes -18, then -15, and a full turn added gives 345.
    const std::pair<float, float> cases[] = {{352.0f, 345.0f}, {353.0f, 0.0f}, {8.0f, 15.0f}, {7.9f, 0.0f},
                                             {-10.0f, 0.0f},   {-25.0f, 345.0f}, {180.0f, 180.0f},
                                             // reversed at 0 and 10 degrees: both half turns
                                             {173.0f, 180.0f}, {183.0f, 180.0f}};
    // Compared exactly, since these angles are keys of the icon cache and a nearly equal one would
    // not be found there.
    for (const auto& [angle, cached] : cases) EXPECT_EQ(CTrainItemPane::QuantizeAngle(angle), cached) << angle;

    // The four default pictures give 24 angles each.
    const auto& cache = CTrainItemPane::GetIconCache();
    // Holds while only the default pictures are loaded; the next test adds the library's vehicles
    // to the cache. The 24 angles are 360 degrees in steps of 15.
    ASSERT_EQ(cache.size(), 4U);
    for (const auto& [name, angles] : cache) EXPECT_EQ(angles.size(), 24U) << name;

    Rails(1, 1, 1);
    CTrainItem* monorail = Vehicle(1, 1, CTrainItem::kStraddleMonorail);
    GWorldPtr icon = nullptr;
    GWorldPtr mask = nullptr;
    CTrainItemPane::GetTrainIcon(monorail, &icon, &mask, nullptr, true, true);
    // Asked for by name to get the cached image itself, so that equal pointers prove the
    // fall-back.
    GWorldPtr boxCar = nullptr;
    CTrainItemPane::GetTrainIcon("_DefaultTrain_BoxCar", 0.0f, Point{0, 0}, &boxCar, nullptr, nullptr, true);
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(icon, boxCar) << "a car of no known item shows the box car";
    // A made-up pointer that is compared but never followed. Starting from null would not show
    // whether the failed lookup had written null to the output.
    GWorldPtr none = reinterpret_cast<GWorldPtr>(&mask);
    EXPECT_FALSE(CTrainItemPane::GetTrainIcon("no such vehicle", 0.0f, Point{0, 0}, nullptr, &none, nullptr, true));
    EXPECT_EQ(none, reinterpret_cast<GWorldPtr>(&mask)) << "the mask output is left alone";
}

TEST_F(VehiclePaneTest, EveryStarterVehicleShowsOnTheGridThroughItsMask) {
    // The library's icons are PNG, which the models' hook turns into pictures.
    C3DObjectUtil::RegisterWithUtil();
    ASSERT_GT(C3DItemObjectControler::InitC3DItemObjectFullPath(true), 0);
    // SetUp filled the cache before the library was read, so it is filled again; otherwise the
    // loop would skip every entry and count no vehicle.
    CTrainItemPane::InitTrainIcon();
    const auto painted = [](const RGBColor& c) { return c.red != 0xFFFF || c.green != 0xFFFF || c.blue != 0xFFFF; };
    const auto black = [](const RGBColor& c) { return c.red == 0 && c.green == 0 && c.blue == 0; };
    int vehicles = 0;
    for (const auto& [name, angles] : CTrainItemPane::GetIconCache()) {
        if (name.starts_with("_DefaultTrain_")) continue;
        ++vehicles;
        for (const float angle : {0.0f, 90.0f}) {
            const CTrainItemPane::TrainIconImage& entry = angles.at(angle);
            ASSERT_NE(entry.icon, nullptr) << name;
            ASSERT_NE(entry.mask, nullptr) << name;
            // The mask keeps the icon's pixels but for a few blended at its edges.
            const int icon = CountPixels(entry.icon, painted);
            // Nine tenths in whole numbers: an icon with 1000 painted pixels needs at least 900
            // black ones in its mask.
            EXPECT_GE(CountPixels(entry.mask, black) * 10, icon * 9) << name << " at " << angle;
        }
    }
    // Also catches a loop that passed only because it had nothing to look at.
    EXPECT_GE(vehicles, 6) << "the starter library's vehicles are in the cache";
}

TEST_F(VehiclePaneTest, IconsTurnWithTheTrackAndFadeOnOtherLevels) {
    Rails(1, 1, 1);
    Rails(1, 1, 4, true);
    QImage empty = Port();
    CTrainItem* along = Vehicle(1, 1, CTrainItem::kLocomotive);
    const QImage withAlong = Port();
    const Difference horizontal = Compare(empty, withAlong);
    CTrainItem* across = Vehicle(4, 1, CTrainItem::kLocomotive);
    // Compared with the picture that already holds the first locomotive, so only the second one
    // shows up in the difference.
    const Difference vertical = Compare(withAlong, Port());
    ASSERT_GT(horizontal.count, 0);
    ASSERT_GT(vertical.count, 0);
    EXPECT_GT(horizontal.box.width(), 2 * horizontal.box.height()) << "running along the row";
    EXPECT_GT(vertical.box.height(), 2 * vertical.box.width()) << "running down the column";
    // Centred on the vehicle's point.
    const QPoint centre = PortPointOf(along->GetPoint());
    // One pixel of slack for rounding: a box from 10 to 19 has its middle at 14.5, but QRect gives
    // 14.
    EXPECT_LE(std::abs(horizontal.box.center().x() - centre.x()), 1);
    EXPECT_LE(std::abs(horizontal.box.center().y() - centre.y()), 1);
    KeepScreenshot("vehicles-level0.png", mWindow);

    // On level 1 the level-0 vehicles are light grey silhouettes over the faded track.
    CMainTrackView::SwitchCMainTrackView(1);
    const QImage faded = Port();
    // Hiding both vehicles on the same level leaves the faded track alone, so whatever differs
    // inside the first locomotive's box is its silhouette. The box measured on level 0 still fits
    // because the vehicle has not moved.
    across->GetLPane()->Hide();
    along->GetLPane()->Hide();
    const QImage without = Port();
    int silhouette = 0;
    for (int y = horizontal.box.top(); y <= horizontal.box.bottom(); ++y) {
        for (int x = horizontal.box.left(); x <= horizontal.box.right(); ++x) {
            if (faded.pixel(x, y) == without.pixel(x, y)) continue;
            const QColor c = faded.pixelColor(x, y);
            EXPECT_EQ(c.red(), c.green());
            EXPECT_EQ(c.green(), c.blue());
            EXPECT_GT(c.red(), 150) << "no dark pixel of the full icon";
            ++silhouette;
        }
    }
    // Some grey pixels may match the track beneath them, so half of the full icon's count is
    // enough; the bound also fails if no silhouette was drawn at all.
    EXPECT_GT(silhouette, horizontal.count / 2);
}

TEST_F(VehiclePaneTest, DropsCoupleTrainsOnlyAndTheOverlayDrawsTheCoupling) {
    Rails(1, 6, 1);
    Rails(1, 2, 3);
    CTrainItem* loco = Vehicle(2, 1, CTrainItem::kLocomotive);
    CTrainItem* car = Vehicle(5, 1, CTrainItem::kCar);
    CTrainItem* monorail = Vehicle(1, 3, CTrainItem::kStraddleMonorail);
    CTrainItemPane* pane = loco->GetLPane();
    ASSERT_NE(pane, nullptr);

    auto dragOf = [](FlavorType flavor, CTrainItem* vehicle) {
        DragReference drag = nullptr;
        NewDrag(&drag);
        const UInt32 id = vehicle->GetId();
        // The id travels as four bytes, high byte first: 0x01020304 is sent as 1, 2, 3, 4. A
        // placed vehicle's id is used under the type flavor as well.
        const UInt8 bytes[4] = {UInt8(id >> 24), UInt8(id >> 16), UInt8(id >> 8), UInt8(id)};
        // The item gets reference 1, the number by which the panes are then asked about it. The
        // caller disposes of the drag.
        AddDragItemFlavor(drag, 1, flavor, bytes, sizeof bytes, 0);
        return drag;
    };
    struct Case {
        const char* what;
        CTrainItem* target;
        FlavorType flavor;
        CTrainItem* dropped;
        bool accepted;
    };
    const Case cases[] = {
        {"a car on a locomotive", loco, CTrainItemPane::kVehicleFlavor, car, true},
        {"a vehicle on itself", loco, CTrainItemPane::kVehicleFlavor, loco, false},
        {"a rail car on a monorail car", monorail, CTrainItemPane::kVehicleFlavor, car, false},
        {"a locomotive type on a monorail car", monorail, CTrainItemPane::kVehicleTypeFlavor, loco, false},
        {"a car type on a locomotive", loco, CTrainItemPane::kVehicleTypeFlavor, car, true},
    };
    for (const Case& c : cases) {
        DragReference drag = dragOf(c.flavor, c.dropped);
        // Only the question is put and nothing is dropped, so the cases can share the same three
        // vehicles.
        EXPECT_EQ(bool(c.target->GetLPane()->ItemIsAcceptable(drag, 1)), c.accepted) << c.what;
        DisposeDrag(drag);
    }

    const QImage before = Port();
    DragReference drag = dragOf(CTrainItemPane::kVehicleFlavor, car);
    Rect bounds{};
    pane->ReceiveDragItem(drag, 0, 1, bounds);
    DisposeDrag(drag);
    EXPECT_TRUE(loco->IsSameTrain(car));
    EXPECT_EQ(loco->GetJoinEndTrain(), car);
    // The car moved up behind the locomotive, its pane with it, and a line joins them.
    SPoint32 carPoint = car->GetPoint();
    // The bound is 80, two cells of 40; the car began three cells away, at 120.
    EXPECT_LT(std::abs(carPoint.h - loco->GetPoint().h), 2 * 40) << "it stood three cells away";
    const QImage after = Port();
    // Worked out from where the car stands after the drop, so the probe falls at the joint and not
    // halfway to its old place.
    const QPoint middle = (PortPointOf(loco->GetPoint()) + PortPointOf(carPoint)) / 2 - QPoint(2, 2);
    EXPECT_NE(before.pixel(middle), after.pixel(middle));
    KeepScreenshot("vehicles-coupled.png", mWindow);
}

// A vehicle id as a drag's flavor, as the browsers and the vehicle icons send them.
DragReference VehicleDrag(FlavorType flavor, UInt32 id) {
    // Takes a bare id, unlike dragOf above, so it can also send the id of an object that has been
    // deleted. The caller disposes of the drag.
    DragReference drag = nullptr;
    NewDrag(&drag);
    const UInt8 bytes[4] = {UInt8(id >> 24), UInt8(id >> 16), UInt8(id >> 8), UInt8(id)};
    AddDragItemFlavor(drag, 1, flavor, bytes, sizeof bytes, 0);
    return drag;
}

TEST_F(VehiclePaneTest, VehicleTypesAndVehiclesDroppedOnTrackCellsStandThere) {
    Rails(1, 6, 1);
    CTrainItem* car = Vehicle(2, 1, CTrainItem::kCar);
    // The browser's entry of a locomotive, and one of an automobile.
    CTrainTypeItem locoType(CTrainItem::kLocomotive, "");
    // Both entries live until the test ends, because a drag carries only their ids and the drop
    // has to find the objects behind them.
    CTrainTypeItem autoType(CTrainItem::kAutomobile, "");
    // Made and deleted at once to get an id that was real but now belongs to nothing, as when an
    // entry is removed during a drag.
    auto* gone = new CTrainTypeItem(CTrainItem::kCar, "");
    const UInt32 goneId = gone->GetId();
    delete gone;
    auto paneAt = [](SInt32 column) { return CTrackItem::FindTrackCell(0, At(column, 1))->GetLPane(); };

    const struct {
        const char* what;
        SInt32 column;
        FlavorType flavor;
        UInt32 id;
        bool accepted;
    } cases[] = {
        {"a locomotive type on an empty rail", 4, CTrainItemPane::kVehicleTypeFlavor, locoType.GetId(), true},
        {"a type on an occupied rail", 2, CTrainItemPane::kVehicleTypeFlavor, locoType.GetId(), false},
        {"an automobile type on rail", 4, CTrainItemPane::kVehicleTypeFlavor, autoType.GetId(), false},
        {"a placed car onto another rail", 5, CTrainItemPane::kVehicleFlavor, car->GetId(), true},
        {"a vehicle that is gone", 4, CTrainItemPane::kVehicleFlavor, goneId, false},
        {"a vehicle type that is gone", 4, CTrainItemPane::kVehicleTypeFlavor, goneId, false},
    };
    for (const auto& c : cases) {
        DragReference drag = VehicleDrag(c.flavor, c.id);
        // Nothing is dropped in this loop, so the rail at column 4 is still empty for the real
        // drop below.
        EXPECT_EQ(bool(paneAt(c.column)->ItemIsAcceptable(drag, 1)), c.accepted) << c.what;
        DisposeDrag(drag);
    }

    // The type dropped on a rail makes a locomotive there, selected with its cell.
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    std::vector<CTrainItem*> standing;
    DragReference drag = VehicleDrag(CTrainItemPane::kVehicleTypeFlavor, locoType.GetId());
    Rect bounds{};
    paneAt(4)->ReceiveDragItem(drag, 0, 1, bounds);
    DisposeDrag(drag);
    ASSERT_EQ(controler->FindHasCTrackItem(CTrackItem::FindTrackCell(0, At(4, 1)), standing), 1);
    EXPECT_EQ(standing.front()->GetTrainType(), CTrainItem::kLocomotive);
    EXPECT_EQ(CTrackItem::GetSelectTrack(), CTrackItem::FindTrackCell(0, At(4, 1)));
    EXPECT_TRUE(mWindow->IsModified());

    // The placed car dropped on another rail moves there.
    drag = VehicleDrag(CTrainItemPane::kVehicleFlavor, car->GetId());
    paneAt(5)->ReceiveDragItem(drag, 0, 1, bounds);
    DisposeDrag(drag);
    EXPECT_EQ(car->GetCTrackItem(), CTrackItem::FindTrackCell(0, At(5, 1)));
    // Emptied so that the second lookup cannot show the locomotive found by the first.
    standing.clear();
    // The old rail must be empty, which tells a move from a copy.
    EXPECT_EQ(controler->FindHasCTrackItem(CTrackItem::FindTrackCell(0, At(2, 1)), standing), 0);
}

TEST_F(VehiclePaneTest, ALongPressStillOnAVehicleOpensItsMenu) {
    Rails(1, 1, 1);
    std::vector<std::vector<CommandT>> shown;
    UContextMenu::SetPresenter([&](const ContextMenu& menu, Point) {
        std::vector<CommandT> commands;
        // A divider is noted as 0, so the comparison covers the grouping as well as the commands.
        for (const ContextMenuItem& item : menu.Items()) commands.push_back(item.IsDivider() ? 0 : item.command);
        shown.push_back(commands);
        // Choosing nothing leaves the vehicles as they are, so one test can open both menus.
        return cmd_Nothing;
    });
    CTrainItem* loco = Vehicle(1, 1, CTrainItem::kLocomotive);
    const QPoint at = PortPointOf(loco->GetPoint());
    {
        // The press is timed by a clock set by hand, from tick 100 to one tick past the long-press
        // limit, so the test does not have to wait. The pointer stays where it is throughout.
        ManualClock clock(AtTicks(100));
        QTest::mousePress(mWindow->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, at);
        clock.Set(AtTicks(100 + kLongPressTicks + 1));
        // Checked while the button is still down. One menu in all is expected, so the release must
        // not open another.
        UMouseTracking::CheckLongPress();
        QTest::mouseRelease(mWindow->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    ASSERT_EQ(shown.size(), 1U);
    const std::vector<CommandT> train{FOUR_CHAR_CODE("delT"), FOUR_CHAR_CODE("deAT"), 0, FOUR_CHAR_CODE("revT"),
                                      FOUR_CHAR_CODE("revA"), 0, FOUR_CHAR_CODE("cutB"), FOUR_CHAR_CODE("cutE"),
                                      0, FOUR_CHAR_CODE("camT")};
    EXPECT_EQ(shown[0], train);

    // An automobile's menu by a right click: remove and turn only; removing queues it.
    CTrackItem* road = CMainTrackView::CreateCTrackItem(0, At(3, 3));
    std::vector<Pt> line;
    InitPtList(kTrackStraight, line);
    // Rails lays rail only, which an automobile does not accept, so this cell gets a straight line
    // of road points by hand.
    road->GetCTrack()->AppnedPtList(line, LineItem::kLineRoad);
    CTrackItem::RecalcLineItemVertexPoint();
    CTrainItem* car = Vehicle(3, 3, CTrainItem::kAutomobile);
    QTest::mouseClick(mWindow->GetHostWidget(), Qt::RightButton, Qt::NoModifier, PortPointOf(car->GetPoint()));
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[1], (std::vector<CommandT>{FOUR_CHAR_CODE("delT"), FOUR_CHAR_CODE("revA")}));
    // Sent directly, because the presenter chose nothing from the menu.
    mWindow->ObeyCommand(FOUR_CHAR_CODE("delT"), car);
    EventRecord idle{};
    // The queued removal is carried out in the window's idle time; without this pass the
    // automobile would still be found.
    mWindow->SpendTime(idle);
    // The pointer serves only as an address to look for; the automobile behind it is gone and must
    // not be used.
    EXPECT_EQ(CTrainItem::FindCTrainItem(car), nullptr);
    EXPECT_NE(CTrainItem::FindCTrainItem(loco), nullptr);
}

} // namespace
