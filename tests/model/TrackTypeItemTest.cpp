// Rail palette entries made from item file headers: the lines, structure and controls a
// dropped cell receives, built-in road kinds, refused vehicles and the entry's picture.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrackTypeItem.h"
#include "platform/bundle/AppBundle.h"
#include "tests/model/TrackFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <filesystem>

namespace {

class TrackTypeItemTest : public TrackFixture {
protected:
    void SetUp() override {
        AppBundle::SetApplicationFolder(mApp.Path());
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
        std::filesystem::create_directories(mApp.PathOf("data/Track"));
    }
    void TearDown() override {
        delete mEntry;
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
        AppBundle::SetResourceFolder({});
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        TrackFixture::TearDown();
    }
    // An item file in the library: its kind, flag words and, when solid, a box.
    std::string Put(const char* name, SInt32 kind, UInt32 rail, UInt32 control, bool solid) {
        C3DItemObject item;
        item.SetItemObjectType(UInt32(kind));
        item.SetRailInfoFlg(rail);
        item.SetControlInfoFlg(control);
        if (solid) {
            PrimitiveParam box;
            CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, box);
            item.GetC3DObject()->AddCPrimitive(box);
        }
        std::string bytes;
        item.Archive(bytes);
        const std::string relative = std::string("data/Track/") + name;
        mApp.Write(relative, bytes);
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        return mApp.PathOf(relative);
    }
    CTrackTypeItem* Entry(const std::string& path) {
        delete mEntry;
        mEntry = CTrackTypeItem::CreateCTrackTypeItem(path.c_str());
        return mEntry;
    }
    static SInt32 Lines(CTrackTypeItem* entry, LineItem::eLineItemType kind) {
        SInt32 count = 0;
        for (LineItem* line : *entry->GetLineItemList())
            count += line->GetLineItemType() == kind;
        return count;
    }

    ScratchFolder mApp;
    CTrackTypeItem* mEntry = nullptr;
};

TEST_F(TrackTypeItemTest, ABufferStopItemLaysARailAStopperAndItsStructure) {
    CTrackTypeItem* entry = Entry(Put("Stop.vn3", 2, 0, 0, true));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Lines(entry, LineItem::kLineRail), 1);
    EXPECT_TRUE(entry->HasStopper());
    ASSERT_TRUE(entry->HasStructure());
    EXPECT_STREQ(entry->GetCTrackStructureItem()->Get3DItemObjectName(), "Stop.vn3");
    EXPECT_EQ(entry->GetCTrackStructureItem()->GetStructureType(),
              CTrackStructureItem::kStructure3DItem);
    EXPECT_TRUE(entry->IsStructureType());
    EXPECT_FALSE(entry->IsRailType());
    EXPECT_NE(entry->GetCImageItem(), nullptr); // the default picture
}

TEST_F(TrackTypeItemTest, RailFlagsOfEmptyItemsMakePureTrackWithItsControls) {
    struct Case {
        const char* name;
        SInt32 kind;
        UInt32 rail;
        SInt32 rails, roads;
        bool signal, switched;
    };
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
    CTrackTypeItem* entry = Entry(Put("Station.vn3", 1, 0, 0x40 | 0x8, true));
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->HasControl(CTrackControlItem::kStation1), nullptr);
    EXPECT_NE(entry->HasStation(), nullptr);
}

TEST_F(TrackTypeItemTest, VehiclesAreRefusedAndUnknownNamesLeaveAnUnnamedStructure) {
    EXPECT_EQ(Entry(Put("Loco.vn3", 101, 0, 0, true)), nullptr);
    // A file the library does not know.
    mApp.Write("Elsewhere.vn3", "3dO2");
    CTrackTypeItem* entry = Entry(mApp.PathOf("Elsewhere.vn3"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->HasStructure());
    EXPECT_STREQ(entry->GetCTrackStructureItem()->Get3DItemObjectName(), "");
    EXPECT_EQ(entry->GetLineCount(), 0);
}

TEST_F(TrackTypeItemTest, SubTypesAndShapes) {
    CTrackTypeItem curve(TrackCell{}, kTrackQuarterCurve, CTrackTypeItem::kSubTypeNone, nullptr);
    EXPECT_EQ(curve.GetTrackType(), kTrackQuarterCurve);
    EXPECT_EQ(curve.GetSubType(), 2);
    EXPECT_EQ(curve.GetLineCount(), 1);
    EXPECT_TRUE(curve.IsRailType());
    CTrackTypeItem station3(TrackCell{}, kTrackTypeNone, CTrackTypeItem::eTrackSubType(309),
                            nullptr);
    EXPECT_FALSE(station3.IsControlType());
    CTrackTypeItem structure3(TrackCell{}, kTrackTypeNone, CTrackTypeItem::eTrackSubType(202),
                              nullptr);
    EXPECT_FALSE(structure3.IsStructureType());
    CTrackTypeItem signal(TrackCell{}, kTrackTypeNone, CTrackTypeItem::eTrackSubType(302), nullptr);
    EXPECT_TRUE(signal.IsControlType());
    EXPECT_TRUE(signal.HasSignal());
}

} // namespace
