// Objects on a cell: frame turns and mirrors, orientation read back, control default
// frames, the control registry and the number point under mirrors.
#include "model/CTrackControlItem.h"
#include "model/CTrackStructureItem.h"
#include "tests/model/TrackFixture.h"

namespace {

// Structures and controls share their frame handling through a common base, and the tests check it
// with numbers in a cell 40 units wide. Objects are built with a null cell where geometry alone
// matters, and inside a fixture cell where the rule of one control per type is at stake. Controls
// enter a registry when they are built and leave it when destroyed, so several tests end by
// expecting that map to be empty.
class CTrackItemobjectTest : public TrackFixture {};

Rect Frame(const CTrackItemobject& object) {
    Rect r;
    object.GetFrame(r);
    return r;
}

TEST_F(CTrackItemobjectTest, MirrorAndOrientationOfTheDefaultFrame) {
    CTrackStructureItem structure(CTrackStructureItem::kStructureBuiltin1, nullptr, nullptr);
    Rect r = Frame(structure);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 39);
    EXPECT_EQ(r.right, 28);
    // Mirroring takes each x to 40 - x and swaps the edges: left becomes 40 - 28 = 12 and right 40
    // - 0 = 40.
    structure.Reverse_H();
    r = Frame(structure);
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.right, 40);
    // Both start at 1.0, a value the call does not return here, so an output left unwritten would
    // fail the checks.
    double angle = 1.0, scale = 1.0;
    EXPECT_TRUE(structure.IsRotateReverseH(angle, scale));
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(scale, -1.0);
    structure.Reverse_H();
    r = Frame(structure);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 28);

    // A quarter turn at a time walks the orientation through its four angles.
    const double angles[] = {-90.0, -180.0, -270.0, 0.0};
    for (double expected : angles) {
        structure.Rotate(90);
        EXPECT_FALSE(structure.IsRotateReverseH(angle, scale));
        EXPECT_EQ(angle, expected);
    }
    // The structure was built with a null name, which reads back as an empty string and not as
    // null.
    EXPECT_STREQ(structure.Get3DItemObjectName(), "");
}

TEST_F(CTrackItemobjectTest, ControlsGetTheirTypesDefaultFrame) {
    struct Case {
        CTrackControlItem::eControlType type;
        SInt16 left, top, right, bottom;
    };
    const Case cases[] = {
        {CTrackControlItem::kControlAny, 0, 0, 0, 0},   {CTrackControlItem::kSwitch, 0, 0, 10, 10},
        {CTrackControlItem::kSignal, 2, 2, 11, 11},     {CTrackControlItem::kStopper, 32, 12, 40, 28},
        {CTrackControlItem::kBridgeStand, 10, 10, 30, 30},
        {CTrackControlItem::kElevatedTrackBridge, 1, 23, 40, 33},
        {CTrackControlItem::kCrossing, 1, 12, 40, 29},  {CTrackControlItem::kStation2, 0, 0, 20, 39},
        {CTrackControlItem::kBridgeStand6, 10, 10, 30, 30},
    };
    for (const Case& c : cases) {
        CTrackControlItem control(c.type, nullptr);
        const Rect r = Frame(control);
        EXPECT_EQ(r.left, c.left) << c.type;
        EXPECT_EQ(r.top, c.top) << c.type;
        EXPECT_EQ(r.right, c.right) << c.type;
        EXPECT_EQ(r.bottom, c.bottom) << c.type;
        // A control registers itself even without a cell. It dies at the end of each pass, so the
        // map is empty again after the loop.
        EXPECT_TRUE(CTrackControlItem::IsValidate(&control));
    }
    EXPECT_TRUE(CTrackControlItem::GetCTrackControlItemMap().empty());
}

TEST_F(CTrackItemobjectTest, MirroringAControlTwiceRestoresItsNumberPoint) {
    CTrackControlItem control(CTrackControlItem::kSwitch, nullptr);
    // The number point is mirrored on its own, apart from the frame: x goes from 3 to 40 - 3 = 37
    // and back, and y from 7 to 33 and back.
    control.SetNumberPoint(3, 7);
    control.Reverse_H();
    EXPECT_EQ(control.GetControlIndexNumberPt().x, 37);
    control.Reverse_H();
    control.Reverse_V();
    control.Reverse_V();
    EXPECT_EQ(control.GetControlIndexNumberPt().x, 3);
    EXPECT_EQ(control.GetControlIndexNumberPt().y, 7);
}

TEST_F(CTrackItemobjectTest, ACellHoldsOneControlOfEachType) {
    CTrackItem* cell = Cell(0, 1, 1);
    cell->AppnedTrackControl(CTrackControlItem::kSignal);
    // The second signal is not added, so the count below is 2: one signal and one station.
    cell->AppnedTrackControl(CTrackControlItem::kSignal);
    cell->AppnedTrackControl(CTrackControlItem::kStation3);
    EXPECT_EQ(cell->GetControlCount(), 2);
    EXPECT_EQ(CTrackControlItem::GetCTrackControlItemMap().size(), 2u);
    EXPECT_EQ(cell->HasStation(), cell->HasControl(CTrackControlItem::kStation3));
    cell->HasStation()->SetControlValue(42);
    // The first control decides, even when its value is 0: the station's 42 stays hidden until the
    // signal is removed further down.
    EXPECT_EQ(cell->GetControlTrain(), 0); // the signal comes first and is free

    // This call swaps an existing bridge stand for another kind and creates none, so it has no
    // effect on a cell without one.
    cell->AddControlItemBridgeStand(CTrackControlItem::kBridgeStand);
    EXPECT_EQ(cell->HasElevatedTrackBridgeStand(), nullptr);
    cell->AppnedTrackControl(CTrackControlItem::kBridgeStand);
    // Now there is a stand to replace. The value 312 reads back as 3, and the plain stand is gone,
    // so a cell never shows both here.
    cell->AddControlItemBridgeStand(static_cast<CTrackControlItem::eControlType>(312));
    EXPECT_EQ(cell->GetHasElevatedTrackBridgeStandEnum(), 3);
    EXPECT_EQ(cell->HasControl(CTrackControlItem::kBridgeStand), nullptr);
    cell->RemoveControlItem(CTrackControlItem::kSignal);
    EXPECT_EQ(cell->GetControlTrain(), 42);
    // kControlAny acts as a wildcard for removal and takes the station and the stand together.
    cell->RemoveControlItem(CTrackControlItem::kControlAny);
    EXPECT_FALSE(cell->HasControl());
    EXPECT_TRUE(CTrackControlItem::GetCTrackControlItemMap().empty());
}

} // namespace
