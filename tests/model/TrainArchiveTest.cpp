// The 'TrnC' block and 'TrnP' records: exact bytes, and vehicles read back where they
// stood with their couplings, types, names and flags.
#include "model/CPaneControlerHook.h"
#include "tests/model/TestBytes.h"
#include "tests/model/TrainFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

namespace {

using namespace std::string_literals;

// Counts the vehicle pane calls; any non-null address stands for a pane.
class RecordingTrainPanes : public CPaneControlerHook {
public:
    // Each vehicle gets the same address, which works because none of these methods looks at what
    // it points to. The number of levels recorded is the number of panes made.
    CTrainItemPane* CreateCTrainItemPane(CTrainItem*, SInt32 level) override {
        levels.push_back(level);
        static char sPane;
        return reinterpret_cast<CTrainItemPane*>(&sPane);
    }
    void AdjustTrainItemPane(CTrainItemPane*) override { ++adjusted; }
    void DisposeTrainItemPane(CTrainItemPane*) override { ++disposed; }
    std::vector<SInt32> levels;
    int adjusted = 0;
    int disposed = 0;
};

// Pairs saving with loading: Reload archives the vehicles, deletes them and reads them back onto
// the track, which stays, while Look turns the list into values that can be compared. Tests that
// need altered input patch the bytes of Block at fixed offsets and call UnArchive themselves. The
// vehicle list is shared, so it has to be emptied before a block is read again, or the copies are
// dropped as duplicates of the vehicles still standing there.
class TrainArchiveTest : public TrainFixture {
protected:
    static std::string Block() {
        std::string block;
        CTrainControler::ArchiveAll(block);
        return block;
    }
    // Writes the vehicles, deletes them and reads them back; the block read.
    static std::string Reload(TrackCell const* offset = nullptr) {
        // Must be taken before the vehicles are deleted, since it is written from them.
        const std::string block = Block();
        CTrainControler::DisposeAllCTrainItem();
        EXPECT_TRUE(CTrainControler::GetCTrainControler()->UnArchive(block, offset));
        return block;
    }
    // Refers to the controller's own list, so its content changes with each vehicle added or
    // deleted.
    static const std::vector<CTrainItem*>& Listed() {
        return CTrainControler::GetCTrainControler()->GetCTrainItemList();
    }
    // What a reader can tell of a vehicle, couplings as list positions.
    struct Seen {
        // Holds values and no vehicle pointers, because a reload creates new objects at other
        // addresses.
        SInt32 type;
        std::string name;
        TrackCell cell;
        SInt32 level, direction;
        bool reverse;
        double ratio;
        SInt32 h, v;
        int begin, end;
        // Compares the ratio exactly. The record stores it as a 32-bit float, so a test needs a
        // speed that a float holds without rounding, such as 0.75.
        bool operator==(const Seen&) const = default;
    };
    static std::vector<Seen> Look() {
        const std::vector<CTrainItem*>& list = Listed();
        // Gives -1 for a missing neighbour. A train of three thus shows begins -1, 0, 1 and ends
        // 1, 2, -1.
        auto index = [&list](const CTrainItem* v) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] == v) return int(i);
            return -1;
        };
        std::vector<Seen> seen;
        for (CTrainItem* v : list)
            seen.push_back({v->GetTrainType(), v->Get3DItemObjectName(),
                            v->GetCTrackItem()->GetTrackCell(), v->GetLevel(),
                            v->GetPlacement().direction, v->IsReverse(), v->GetSpeedMax(),
                            v->GetPoint().h, v->GetPoint().v, index(v->GetJoinBeginTrain()),
                            index(v->GetJoinEndTrain())});
        return seen;
    }
};

TEST_F(TrainArchiveTest, TheEmptyBlockAndARecordAreWrittenExactly) {
    // The tag, the total length, the head length and 16 zero bytes make 4 + 4 + 4 + 16 = 28;
    // without records the total equals the head.
    EXPECT_EQ(Block(), "TrnC" + Be32(28) + Be32(28) + Zeros(16));

    TrackCell cell;
    cell.column = 5;
    cell.row = 6;
    CTrackItem* item = CTrackItem::CreateCTrackItem(cell, 2);
    std::vector<Pt> list = Points({{0, 20}, {20, 20}, {40, 20}});
    item->GetCTrack()->AppnedPtList(list, LineItem::kLineRail);
    // Block below writes this vehicle although it is never passed to AddCTrainItem here: creating
    // it on a cell is enough to list it.
    auto* vehicle = new CTrainItem(item, CTrainItem::kLocomotive, "Loco");
    vehicle->SetSpeedMax(0.5);
    // The length is 304 for the head, 20 for the line's own head, 3 * 8 for its points and 4 for
    // the name, 352 in all; the name therefore starts at 348. The vertical coordinate, 6 * 40 + 20
    // = 260, stands before the horizontal 220, while the cell has its column first. 0x3F000000 is
    // 0.5 as a float.
    const std::string record =
        "TrnP" + Be32(352) + Be32(9001) + Be32(0) + Be32(0) + Be32(0) + Be16(5) + Be16(6) +
        Be16(6 * 40 + 20) + Be16(5 * 40 + 20) + Be32(304) + Be32(2) + "\0\0\1\1"s + Be32(348) +
        Be32(0x3F000000) + Zeros(252) + Be32(3) + Be32(1) + Zeros(12) + Be32(0) + Be32(20) +
        Be32(20) + Be32(20) + Be32(40) + Be32(20) + "Loco";
    std::string bytes;
    vehicle->Archive(bytes, {});
    EXPECT_EQ(bytes, record);
    EXPECT_EQ(Block(), "TrnC" + Be32(28 + 352) + Be32(28) + Zeros(16) + record);

    // Turned round: the direction byte and the point order follow, and the list is reversed.
    vehicle->Reverse(false, false);
    // Archive replaces what the string held: the offsets below count from its start and must find
    // the new record there.
    vehicle->Archive(bytes, {});
    EXPECT_EQ(bytes.substr(40, 2), "\1\1"s);
    // The first point follows the record's head and the line's head, at byte 324; it is now the
    // former last point.
    EXPECT_EQ(bytes.substr(304 + 20, 8), Be32(40) + Be32(20));
}

TEST_F(TrainArchiveTest, VehiclesComeBackWhereTheyStoodWithTheirCouplings) {
    Row(0, 4, 0);
    std::vector<CTrainItem*> train = Train(At(4, 0), 2);
    train[0]->SetSpeedMax(0.75);
    // A car on a curve, off its middle, facing backwards.
    CTrackItem* curve = Cell(0, 2, 3);
    curve->InitTrackRail(kTrackQuarterCurve);
    CTrainItem* onCurve = Vehicle(curve, CTrainItem::kCar);
    LineItem::StepInfo at = onCurve->GetPlacement();
    at.offset = 1.0;
    at.direction = 1;
    ASSERT_TRUE(onCurve->SetLineItem(at));
    onCurve->Reverse(false, true);
    onCurve->Reverse(false, false);
    // A crossing cell: a locomotive on the rail and an automobile on the road.
    CTrackItem* crossing = Cell(0, 4, 3);
    crossing->InitTrackRail(kTrackStraight);
    std::vector<Pt> across = Points({{20, 0}, {20, 10}, {20, 20}, {20, 30}, {20, 40}});
    crossing->GetCTrack()->AppnedPtList(across, LineItem::kLineRoad);
    Vehicle(crossing, CTrainItem::kLocomotive);
    // Created without a cell, so it has to be placed on the road by hand and added to the list
    // before it can be saved.
    CTrainItem* automobile = new CTrainItem(nullptr, CTrainItem::kAutomobile, kAutoName);
    // Index 1 is the road, as the rail was laid first and has index 0.
    LineItem::StepInfo road{crossing->GetLineItem(1, LineItem::kLineNone), 1.0, 0};
    ASSERT_TRUE(automobile->SetLineItem(road));
    CTrainControler::GetCTrainControler()->AddCTrainItem(automobile);

    // Has to be taken before Reload, which deletes these vehicles.
    const std::vector<Seen> before = Look();
    const std::string block = Reload();
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(Block(), block) << "saving again gives the same bytes";
}

TEST_F(TrainArchiveTest, ReadVehiclesGetPanesThatFollowThemAndGoWithThem) {
    Row(0, 4, 0);
    Train(At(4, 0), 1);
    RecordingTrainPanes panes;
    // Registered after the train was built, so the counts below cover just the two vehicles that
    // are read.
    CPaneControlerHook::Register(&panes);
    Reload();
    EXPECT_EQ(panes.levels, (std::vector<SInt32>{0, 0}));
    Listed()[0]->Reverse(false, false);
    // Setting the placement a vehicle already has is enough to have its pane adjusted; the check
    // asks for at least one call, not an exact number.
    Listed()[0]->SetLineItem(Listed()[0]->GetPlacement());
    EXPECT_GE(panes.adjusted, 1);
    CTrainControler::DisposeAllCTrainItem();
    EXPECT_EQ(panes.disposed, 2);
    // The hook is a local object and must be unregistered before it goes out of scope, or later
    // vehicles would call through a dangling pointer.
    CPaneControlerHook::Register(nullptr);
}

TEST_F(TrainArchiveTest, ATrainSavedRunningTailFirstComesBackHeadFirst) {
    Row(0, 4, 0);
    std::vector<CTrainItem*> train = Train(At(4, 0), 2);
    train[0]->Reverse(true, false);
    // Reversing changes which end leads, not the order of the cars: the last car is now in front.
    ASSERT_EQ(train[0]->GetForwardTrain(), train[2]);
    Reload();
    ASSERT_EQ(Listed().size(), 3u);
    // The list keeps the saved order, so the former tail is still third. The couplings are turned
    // instead, which makes it the head and lets it run forward without the backward flag.
    CTrainItem* formerTail = Listed()[2];
    EXPECT_EQ(formerTail->GetHeadTrain(), formerTail);
    EXPECT_EQ(formerTail->GetForwardTrain(), formerTail);
    EXPECT_FALSE(formerTail->IsStepBackward());
    EXPECT_EQ(formerTail->GetTailTrain(), Listed()[0]);
}

TEST_F(TrainArchiveTest, ATrainRunningTailFirstIsPlacedOnceAndLoadsBackToTheSameBytes) {
    // The train runs tail first; its records lose their lines (as after an edit of the
    // track), so that every car is placed afresh behind its predecessor.
    Row(0, 4, 0);
    std::vector<CTrainItem*> train = Train(At(4, 0), 2);
    train[0]->Reverse(true, false);
    std::string block = Block();
    // Byte 4 of a record holds its length and so leads to the next one. Byte 32 holds the offset
    // of the line data, 304 in an intact record; 0 there means no line. The replacement has the
    // same size, so the walk stays in step.
    for (std::size_t at = 28; at < block.size(); at += WordAt(block, at + 4))
        block.replace(at + 32, 4, Be32(0));
    CTrainControler::DisposeAllCTrainItem();
    RecordingTrainPanes panes;
    CPaneControlerHook::Register(&panes);
    CTrainControler::GetCTrainControler()->UnArchive(block, nullptr);
    // Unregistered before the second load, so that adjusted counts the first one alone.
    CPaneControlerHook::Register(nullptr);
    EXPECT_EQ(panes.adjusted, 2) << "each of the two cars is placed once";
    ASSERT_EQ(Listed().size(), 3u);
    // Compares the save made after the repair with the one after it. The patched block itself
    // could not match, as its line offsets are 0.
    const std::string first = Reload();
    EXPECT_EQ(Block(), first) << "a load followed by a save gives the same bytes";
}

TEST_F(TrainArchiveTest, ACarThatCannotBePlacedBesideAnotherKeepsItsSpot) {
    // Two cells of track: from the middle of the second, one way runs off the track's end.
    Row(0, 1, 0);
    CTrainItem* loco = Vehicle(At(1, 0), CTrainItem::kLocomotive);
    CTrainItem* car = Vehicle(At(0, 0), CTrainItem::kCar);
    int failed = 0;
    for (bool behind : {true, false}) {
        // Taken anew in each round, because a successful first attempt moves the car.
        const LineItem::StepInfo before = car->GetPlacement();
        if (loco->AdjustTrain(car, behind)) continue;
        ++failed;
        EXPECT_EQ(car->GetPlacement().line, before.line) << behind;
        EXPECT_EQ(car->GetPlacement().offset, before.offset) << behind;
        EXPECT_EQ(car->GetPlacement().direction, before.direction) << behind;
    }
    // Exactly one side must fail; without this check the loop could pass without having compared
    // anything.
    EXPECT_EQ(failed, 1);
}

TEST_F(TrainArchiveTest, OnlyTrueDuplicatesGoAndOffsetsMoveCells) {
    Row(5, 6, 5);
    CTrainItem* first = Vehicle(At(5, 5), CTrainItem::kLocomotive);
    Vehicle(At(5, 5), CTrainItem::kCar); // the same line and point
    // Both vehicles are still written: creating a second one on the same spot is allowed, and
    // duplicates go when the block is read.
    const std::string block = Block();
    CTrainControler::DisposeAllCTrainItem();
    (void)first;
    ASSERT_TRUE(CTrainControler::GetCTrainControler()->UnArchive(block, nullptr));
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Listed()[0]->GetTrainType(), CTrainItem::kLocomotive);

    CTrainControler::DisposeAllCTrainItem();
    // Track for the shifted vehicle: column 5 + 2 = 7, row 5 + 3 = 8.
    Row(7, 7, 8);
    TrackCell offset;
    offset.column = 2;
    offset.row = 3;
    ASSERT_TRUE(CTrainControler::GetCTrainControler()->UnArchive(block, &offset));
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Listed()[0]->GetCTrackItem(), At(7, 8));
    EXPECT_EQ(Listed()[0]->GetPoint().h, 7 * 40 + 20) << "the point moves with its cell";

    CTrainControler::DisposeAllCTrainItem();
    // 5 - 6 gives column -1. The vehicle is dropped, but the read as a whole still succeeds.
    offset.column = -6;
    ASSERT_TRUE(CTrainControler::GetCTrainControler()->UnArchive(block, &offset));
    EXPECT_TRUE(Listed().empty()) << "a cell the offset makes negative";
}

TEST_F(TrainArchiveTest, ManyDuplicatesGoKeepingTheFirstAndTheOrder) {
    Row(0, 6, 0);
    // The type plays no part in what counts as a duplicate: in column 3 the car comes first and
    // stays, and the later locomotive goes.
    const struct {
        SInt16 column;
        CTrainItem::eTrainType type;
        bool kept;
    } vehicles[] = {{1, CTrainItem::kLocomotive, true}, {1, CTrainItem::kCar, false},
                    {3, CTrainItem::kCar, true},        {3, CTrainItem::kCar, false},
                    {3, CTrainItem::kLocomotive, false}, {5, CTrainItem::kLocomotive, true}};
    std::vector<std::pair<SInt16, SInt32>> kept;
    for (const auto& v : vehicles) {
        Vehicle(At(v.column, 0), v.type);
        if (v.kept) kept.push_back({v.column, v.type});
    }
    Reload();
    std::vector<std::pair<SInt16, SInt32>> read;
    for (CTrainItem* v : Listed())
        read.push_back({v->GetCTrackItem()->GetTrackCell().column, v->GetTrainType()});
    EXPECT_EQ(read, kept);
}

TEST_F(TrainArchiveTest, ARingReadBackIsCutWhereItsFirstVehicleFindsItClosed) {
    Row(0, 6, 0);
    Train(At(6, 0), 2);
    std::string block = Block();
    auto be32 = [&block](std::size_t at) {
        UInt32 value = 0;
        // The cast to UInt8 matters: where char is signed, a byte such as 0xFF would be extended
        // with ones and spoil the bytes above it.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | UInt8(block[at + i]);
        return value;
    };
    std::vector<std::size_t> records;
    for (std::size_t at = 28; at < block.size(); at += be32(at + 4)) records.push_back(at);
    ASSERT_EQ(records.size(), 3u);
    // Neighbours are positions counted from 1, with 0 for none; the end neighbour is at byte 16
    // and the begin neighbour at byte 20. Both sides are patched so that the links agree: 1 to 2
    // to 3 and back to 1.
    block.replace(records[2] + 16, 4, Be32(1)); // the tail's end neighbour: the head
    block.replace(records[0] + 20, 4, Be32(3)); // the head's begin neighbour: the tail
    CTrainControler::DisposeAllCTrainItem();
    ASSERT_TRUE(CTrainControler::GetCTrainControler()->UnArchive(block, nullptr));
    ASSERT_EQ(Listed().size(), 3u);
    CTrainItem* first = Listed()[0];
    CTrainItem* second = Listed()[1];
    CTrainItem* third = Listed()[2];
    // Walking back from the first, the ring closes at the second: that link is cut.
    EXPECT_EQ(second->GetJoinBeginTrain(), nullptr);
    EXPECT_EQ(first->GetJoinEndTrain(), nullptr);
    // What remains is one open chain from the second through the third to the first, and both
    // directions agree on it.
    EXPECT_EQ(second->GetJoinEndTrain(), third);
    EXPECT_EQ(third->GetJoinEndTrain(), first);
    EXPECT_EQ(first->GetJoinBeginTrain(), third);
    EXPECT_EQ(third->GetJoinBeginTrain(), second);
}

TEST_F(TrainArchiveTest, PositionsCountWrittenVehiclesAndReadingLeavesOthersAlone) {
    Row(0, 4, 0);
    CTrackItem* bare = Cell(0, 9, 9);
    Vehicle(bare, CTrainItem::kCar); // unplaced: not written
    std::vector<CTrainItem*> train = Train(At(4, 0), 1);
    const std::string block = Block();
    // 304 for the head, 20 for the line's head and nine points of 8 bytes make 396. The names add
    // 8 and 7 bytes, so the second record starts at 28 + 396 + 8 = 432.
    const std::size_t record = 304 + 20 + 9 * 8; // and the name
    ASSERT_EQ(block.size(), 28 + record + 8 + record + 7);
    const std::size_t second = 28 + record + 8;
    // The unplaced car is first in the list, so the train stands there at positions 2 and 3; the
    // fields nevertheless say 2 and 1, since skipped vehicles are not counted.
    EXPECT_EQ(block.substr(28 + 16, 8), Be32(2) + Be32(0)) << "end neighbour: the 2nd written";
    EXPECT_EQ(block.substr(second + 16, 8), Be32(0) + Be32(1));

    // Reading again beside the vehicles that are there keeps their couplings.
    CTrainControler::GetCTrainControler()->UnArchive(block, nullptr);
    EXPECT_EQ(train[0]->GetJoinEndTrain(), train[1]);
    EXPECT_EQ(train[1]->GetJoinBeginTrain(), train[0]);
    // The three are the unplaced car and the two vehicles of the train.
    EXPECT_EQ(Listed().size(), 3u) << "the read copies stand on the vehicles there: dropped";
}

TEST_F(TrainArchiveTest, BadRecordsAndFieldsAreRefusedOrRepaired) {
    Row(0, 1, 0);
    CTrainItem* loco = Vehicle(At(1, 0), CTrainItem::kLocomotive);
    std::string record;
    loco->Archive(record, {});
    delete loco;
    auto read = [](const std::string& bytes) {
        auto* v = new CTrainItem(nullptr, CTrainItem::kReading, nullptr);
        const bool ok = v->UnArchive(bytes, nullptr);
        const double ratio = v->GetSpeedMax();
        // Copied into a string before the vehicle is deleted, as the returned pointer may belong
        // to it.
        const std::string name = v->Get3DItemObjectName();
        delete v;
        return std::make_tuple(ok, ratio, name);
    };
    EXPECT_FALSE(std::get<0>(read(record.substr(0, 304)))) << "a bare head";
    // Covers each way out of the valid range, which is above 0 and up to 1; such a ratio is
    // replaced by 1.0.
    const float ratios[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 0.0f, -1.0f, 1.5f};
    for (float ratio : ratios) {
        std::string bad = record;
        UInt32 bits;
        // Copies the float's bits unchanged; a conversion to UInt32 would store the number's value
        // instead, and NaN or infinity has none.
        std::memcpy(&bits, &ratio, 4);
        bad.replace(48, 4, Be32(bits));
        EXPECT_EQ(std::get<1>(read(bad)), 1.0) << ratio;
    }
    std::string insideHead = record;
    // Byte 44 holds the name's offset. 20 lies below the 304 bytes of the head, so no name is
    // taken from there.
    insideHead.replace(44, 4, Be32(20));
    EXPECT_EQ(std::get<2>(read(insideHead)), "") << "a name offset inside the head";
    std::string badLevel = record;
    // Byte 36 holds the level. Unlike a bad ratio, a level of 7 is not repaired: the whole record
    // is refused.
    badLevel.replace(36, 4, Be32(7));
    EXPECT_FALSE(std::get<0>(read(badLevel)));
}

} // namespace
