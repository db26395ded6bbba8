// Palette entries made from item file headers: for rail items the lines, structure and
// controls a dropped cell receives, built-in road kinds, refused vehicles and the entry's
// picture; for vehicle items the vehicle type and item name a drag carries.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrackTypeItem.h"
#include "model/CTrainTypeItem.h"
#include "platform/bundle/AppBundle.h"
#include "tests/model/TrackFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <memory>

namespace {

// Runs each test against a scratch application folder. Put archives an item file into the library
// folder there, Entry builds one palette entry from a path, and the tests then query that entry.
// The folder settings, the path list and the loaded item objects are shared by the whole program,
// so TearDown resets them before the base fixture goes.
class TrackTypeItemTest : public TrackFixture {
protected:
    void SetUp() override {
        // Entry pictures are converted as the program converts them.
        C3DObjectUtil::RegisterWithUtil();
        AppBundle::SetApplicationFolder(mApp.Path());
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
        std::filesystem::create_directories(mApp.PathOf("data/Track"));
    }
    void TearDown() override {
        // Deleting null does nothing, so tests that never call Entry pass through here as well.
        delete mEntry;
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
        AppBundle::SetResourceFolder({});
        // Comes after both folders are cleared; run earlier, the refresh would still work from the
        // scratch folder set in SetUp.
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        TrackFixture::TearDown();
    }
    // An item file in the library: its kind, flag words and, when solid, a box.
    std::string Put(const char* name, SInt32 kind, UInt32 rail, UInt32 control, bool solid) {
        C3DItemObject item;
        // Negative kinds wrap to keep their bits: -121 is stored as 4294967175.
        item.SetItemObjectType(UInt32(kind));
        item.SetRailInfoFlg(rail);
        item.SetControlInfoFlg(control);
        // Without the box the item is empty, and the entry made from it then has track but no
        // structure.
        if (solid) {
            PrimitiveParam box;
            CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, box);
            item.GetC3DObject()->AddCPrimitive(box);
        }
        std::string bytes;
        item.Archive(bytes);
        const std::string relative = std::string("data/Track/") + name;
        mApp.Write(relative, bytes);
        // Refreshes the path list after each write, so that the entry created next can find the
        // new file by its name.
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        return mApp.PathOf(relative);
    }
    // At most one entry is alive: each call deletes the one before, so a pointer from an earlier
    // call must not be used after the next. A refused file leaves null here.
    CTrackTypeItem* Entry(const std::string& path) {
        delete mEntry;
        mEntry = CTrackTypeItem::CreateCTrackTypeItem(path.c_str());
        return mEntry;
    }
    // Adds each comparison as 1 or 0, so an entry with two rails and no road gives 2 for kLineRail
    // and 0 for kLineRoad.
    static SInt32 Lines(CTrackTypeItem* entry, LineItem::eLineItemType kind) {
        SInt32 count = 0;
        for (LineItem* line : *entry->GetLineItemList())
            count += line->GetLineItemType() == kind;
        return count;
    }

    ScratchFolder mApp;
    // Owned by the fixture: replaced by Entry and deleted in TearDown.
    CTrackTypeItem* mEntry = nullptr;
};

TEST_F(TrackTypeItemTest, ABufferStopItemLaysARailAStopperAndItsStructure) {
    // Both flag words are 0, so the rail and the stopper come from kind 2 itself; the box supplies
    // the structure.
    CTrackTypeItem* entry = Entry(Put("Stop.vn3", 2, 0, 0, true));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Lines(entry, LineItem::kLineRail), 1);
    EXPECT_TRUE(entry->HasStopper());
    ASSERT_TRUE(entry->HasStructure());
    EXPECT_STREQ(entry->GetCTrackStructureItem()->Get3DItemObjectName(), "Stop.vn3");
    EXPECT_EQ(entry->GetCTrackStructureItem()->GetStructureType(),
              CTrackStructureItem::kStructure3DItem);
    // Having a structure decides the answer: the entry also lays a rail, yet it does not count as
    // a rail type.
    EXPECT_TRUE(entry->IsStructureType());
    EXPECT_FALSE(entry->IsRailType());
    EXPECT_NE(entry->GetCImageItem(), nullptr); // the default picture
}

TEST_F(TrackTypeItemTest, RailFlagsOfEmptyItemsMakePureTrackWithItsControls) {
    // The first three fields describe the file to write, the others the line counts and controls
    // expected from it.
    struct Case {
        const char* name;
        SInt32 kind;
        UInt32 rail;
        SInt32 rails, roads;
        bool signal, switched;
    };
    // 0x21 sets bits 0x20 and 0x01 and gives two rails with a signal; 0x3 sets 0x02 and 0x01 and
    // gives two rails with a switch. The last case has no flags, so its two roads come from the
    // kind -121 alone.
    const Case cases[] = {{"Cross.vn3", 0, 0x21, 2, 0, true, false},
                          {"Junction.vn3", 0, 0x3, 2, 0, false, true},
                          {"RoadCross.vn3", -121, 0, 0, 2, false, false}};
    for (const Case& c : cases) {
        CTrackTypeItem* entry = Entry(Put(c.name, c.kind, c.rail, 0, false));
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(Lines(entry, LineItem::kLineRail), c.rails) << c.name;
        EXPECT_EQ(Lines(entry, LineItem::kLineRoad), c.roads) << c.name;
        EXPECT_EQ(entry->HasSignal(), c.signal) << c.name;
        EXPECT_EQ(entry->HasSwitch(), c.switched) << c.name;
        EXPECT_FALSE(entry->HasStructure()) << c.name;
        EXPECT_TRUE(entry->IsRailType()) << c.name;
    }
}

TEST_F(TrackTypeItemTest, ControlFlagsAddTheirControls) {
    // The control word is 0x48, two flags at once. The station must be found both by its own kind
    // and by the general query.
    CTrackTypeItem* entry = Entry(Put("Station.vn3", 1, 0, 0x40 | 0x8, true));
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->HasControl(CTrackControlItem::kStation1), nullptr);
    EXPECT_NE(entry->HasStation(), nullptr);
}

TEST_F(TrackTypeItemTest, VehiclesAreRefusedAndUnknownNamesLeaveAnUnnamedStructure) {
    // Refused although the file is in the library and solid: the kind alone decides.
    EXPECT_EQ(Entry(Put("Loco.vn3", 101, 0, 0, true)), nullptr);
    // A file the library does not know.
    mApp.Write("Elsewhere.vn3", "3dO2");
    // The file lies at the scratch root, outside data/Track. Unlike a vehicle it still gives an
    // entry, and the empty name shows that no library item was matched.
    CTrackTypeItem* entry = Entry(mApp.PathOf("Elsewhere.vn3"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->HasStructure());
    EXPECT_STREQ(entry->GetCTrackStructureItem()->Get3DItemObjectName(), "");
    EXPECT_EQ(entry->GetLineCount(), 0);
}

TEST_F(TrackTypeItemTest, SubTypesAndShapes) {
    // No item file is involved here. kSubTypeNone goes in and GetSubType answers 2, so the
    // sub-type follows from the shape when none is given.
    CTrackTypeItem curve(TrackCell{}, kTrackQuarterCurve, CTrackTypeItem::kSubTypeNone, nullptr);
    EXPECT_EQ(curve.GetTrackType(), kTrackQuarterCurve);
    EXPECT_EQ(curve.GetSubType(), 2);
    EXPECT_EQ(curve.GetLineCount(), 1);
    EXPECT_TRUE(curve.IsRailType());
    // 309 shares its hundreds with 302 below, yet just 302 counts as a control: belonging to a
    // group takes more than the leading digit.
    CTrackTypeItem station3(TrackCell{}, kTrackTypeNone, CTrackTypeItem::eTrackSubType(309),
                            nullptr);
    EXPECT_FALSE(station3.IsControlType());
    CTrackTypeItem structure3(TrackCell{}, kTrackTypeNone, CTrackTypeItem::eTrackSubType(202),
                              nullptr);
    EXPECT_FALSE(structure3.IsStructureType());
    CTrackTypeItem signal(TrackCell{}, kTrackTypeNone, CTrackTypeItem::eTrackSubType(302), nullptr);
    EXPECT_TRUE(signal.IsControlType());
    // The sub-type alone brings the signal, as the entry has neither a shape nor an item file.
    EXPECT_TRUE(signal.HasSignal());
}

using TrainTypeItemTest = TrackTypeItemTest;

// The alias gives these tests a suite name of their own on the same fixture; they never call
// Entry, so mEntry stays null.
TEST_F(TrainTypeItemTest, VehicleItemsTheLibraryKnowsGiveTheirTypeAndName) {
    // A null path is allowed and gives a default vehicle with no name and no track under it.
    std::unique_ptr<CTrainTypeItem> blank(CTrainTypeItem::CreateCTrainTypeItem(nullptr));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetTrainType(), CTrainItem::kSteamLocomotive);
    EXPECT_STREQ(blank->Get3DItemObjectName(), "");
    EXPECT_EQ(blank->GetCTrackItem(), nullptr);

    const std::string bus = Put("Bus.vn3", C3DItemObject::kAutomobile, 0, 0, true);
    std::unique_ptr<CTrainTypeItem> automobile(CTrainTypeItem::CreateCTrainTypeItem(bus.c_str()));
    ASSERT_NE(automobile, nullptr);
    EXPECT_EQ(automobile->GetTrainType(), CTrainItem::kAutomobile);
    EXPECT_STREQ(automobile->Get3DItemObjectName(), "Bus.vn3");
    EXPECT_EQ(CTrainItem::FindCTrainItem(automobile.get()), automobile.get()) << "a live vehicle";
}

TEST_F(TrainTypeItemTest, FilesThatAreNoKnownVehicleAreRefused) {
    const std::string structure = Put("House.vn3", C3DItemObject::kStructure, 0, 0, true);
    // A valid locomotive file moved out of the library: its header reads, its name is unknown.
    const std::string locomotive = mApp.PathOf("Engine.vn3");
    // Put has already listed the file under data/Track, so after the move the path list must be
    // refreshed and the loaded item objects dropped, or the old name could still be found.
    std::filesystem::rename(Put("Engine.vn3", C3DItemObject::kLocomotive, 0, 0, true), locomotive);
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    C3DItemObject::DisposeAllC3DItemObject();
    // One path for each reason to refuse: a kind that is no vehicle, a name the library lacks, and
    // a file that does not exist.
    for (const std::string& path : {structure, locomotive, mApp.PathOf("data/Track/Missing.vn3")}) {
        CTrainTypeItem* kept = CTrainTypeItem::CreateCTrainTypeItem(nullptr);
        // A second pointer, so that kept still deletes the original object whatever the call does
        // with item.
        CTrainTypeItem* item = kept;
        EXPECT_FALSE(CTrainTypeItem::LoadCTrainTypeItem(path.c_str(), item)) << path;
        // A refused load leaves the vehicle with the type it was created with.
        EXPECT_EQ(item->GetTrainType(), CTrainItem::kSteamLocomotive) << path;
        delete kept;
    }
}

} // namespace
