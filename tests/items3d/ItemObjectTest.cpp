// 3D item objects: defaults, accessors with rules of their own, the legacy name table and
// the live registry.
#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"

#include <gtest/gtest.h>

namespace {

// Exercises item objects through their public calls, each test starting from a newly made item. A
// new item enters a live registry by itself: IsValidC3DItemObject answers for it with no
// registering call. Tests therefore leave their items undeleted, and the fixture's teardown
// disposes of whatever is still registered. The name map is a second piece of shared state, which
// tests fill by hand and DisposeAllC3DItemObject empties. An item held by its owner is the
// exception: disposal passes over it, so the test that makes one deletes it itself.
class ItemObjectTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so one test's items do not stay registered for the next.
    void TearDown() override { C3DItemObject::DisposeAllC3DItemObject(); }
};

TEST_F(ItemObjectTest, ANewItemHasTheDocumentedDefaults) {
    C3DItemObject& item = *new C3DItemObject();
    EXPECT_EQ(item.GetScale(), 1.0);
    EXPECT_EQ(item.GetSpeedometerColor(), 0x7F8883FFu);
    EXPECT_EQ(item.GetLightBeamColor(1), 0xFFFFFFFFu);
    EXPECT_EQ(item.GetLightScale(0), 1.0f);
    EXPECT_NE(item.GetC3DObject(), nullptr);
    EXPECT_TRUE(item.IsEmpty());
    EXPECT_FALSE(item.IsLoadedFile());
    // The check hands back the pointer it was given while the item is live, and null otherwise.
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(&item), &item);
}

TEST_F(ItemObjectTest, LightIndicesOtherThanZeroAndOneChangeNothing) {
    C3DItemObject& item = *new C3DItemObject();
    // The two values lie just outside the valid pair 0 and 1, one on each side.
    for (SInt32 index : {2, -1}) {
        item.SetLight(index, {1, 2, 3});
        item.SetLightDouble(index, true);
        item.SetLightScale(index, 5.0f);
        item.SetLightBeamColor(index, 1);
        // With a bad index the getters answer with fixed fallbacks, not with the values just set.
        EXPECT_FALSE(item.GetLightDouble(index));
        EXPECT_EQ(item.GetLightBeamColor(index), 0xFFFFFFFFu);
        EXPECT_EQ(item.GetLightCoverColor(index), 0x202020u);
        EXPECT_EQ(item.GetLightScale(index), 1.0f);
        // Starts at 9 so that an untouched output can be told from one written with zeros.
        vertex out{9, 9, 9};
        item.GetLight(index, out);
        item.GetLight(index, 40.0, out);
        EXPECT_EQ(out.x, 9.0);
    }
    // Shows that the 5.0 sent to a bad index did not land in slot 0.
    EXPECT_EQ(item.GetLightScale(0), 1.0f);
}

// Points are stored as fractions of a cell and come back multiplied by the drawing size, some with
// an offset. At size 10 the eye's y is 0.2 * 10 + 5 = 7, while its x is plainly 0.1 * 10 = 1.
TEST_F(ItemObjectTest, PointsAtADrawingSize) {
    C3DItemObject& item = *new C3DItemObject();
    item.SetCameraEye({0.1, 0.2, 0.0});
    item.SetSmoke({0.0, 0.0, 1.0});
    item.SetLight(1, {0.0, 0.0, 0.5});
    item.SetLightDouble(1, true);
    vertex out;
    item.GetCameraEye(10.0, out);
    EXPECT_DOUBLE_EQ(out.x, 1.0);
    EXPECT_DOUBLE_EQ(out.y, 7.0);
    item.GetSmoke(10.0, out);
    // The stored x is 0, so the whole 3.0 is offset; z is simply 1.0 * 10.
    EXPECT_DOUBLE_EQ(out.x, 3.0);
    EXPECT_DOUBLE_EQ(out.z, 10.0);
    item.GetLight(1, 10.0, out);
    // The doubled light has a stored x of 0 and comes back at -5, half the drawing size to one
    // side. Its z is 0.5 * 10 = 5, less 1.25.
    EXPECT_DOUBLE_EQ(out.x, -5.0);
    EXPECT_DOUBLE_EQ(out.z, -1.25 + 5.0);
}

TEST_F(ItemObjectTest, ClearKeepsWheelsLightRotationsCoverColoursAndPng) {
    C3DItemObject& item = *new C3DItemObject();
    C3DItemObject::WheelObjectInfo wheels;
    wheels.wheelType = 3;
    item.SetWheelObjectInfo(wheels);
    item.SetLightRotate(0, 10.0f, 20.0f);
    item.SetLightCoverColor(1, 0x123456);
    item.SetIconPngData("png");
    item.SetScale(3.0);
    item.SetItemObjectType(C3DItemObject::kLocomotive);
    item.SetLightBeamColor(0, 5);
    // Everything set above is away from its default, so each check below tells a kept value from a
    // reset one.
    item.Clear();
    EXPECT_EQ(item.GetWheelType(), 3);
    float a = 0, b = 0;
    item.GetLightRotate(0, a, b);
    EXPECT_EQ(b, 20.0f);
    EXPECT_EQ(item.GetLightCoverColor(1), 0x123456u);
    std::string png;
    EXPECT_TRUE(item.GetIconPngData(png));
    EXPECT_EQ(item.GetScale(), 1.0);
    EXPECT_EQ(item.GetItemObjectType(), 0);
    EXPECT_EQ(item.GetLightBeamColor(0), 0xFFFFFFFFu);
}

TEST_F(ItemObjectTest, SpeedometersBelongToDrivingKinds) {
    C3DItemObject& item = *new C3DItemObject();
    // Stays at 1 for both loops, so the answers below differ by the item kind alone.
    item.SetSpeedometerType(1);
    for (SInt32 kind : {100, 101, 104, 105}) {
        item.SetItemObjectType(UInt32(kind));
        EXPECT_TRUE(item.HasSpeedometer()) << kind;
    }
    // 102 and 103 lie between accepted kinds, so a plain range test from 100 to 105 would be
    // wrong.
    for (SInt32 kind : {0, 102, 103}) {
        item.SetItemObjectType(UInt32(kind));
        EXPECT_FALSE(item.HasSpeedometer()) << kind;
    }
}

TEST_F(ItemObjectTest, TwoSidedItemsCountTwice) {
    C3DItemObject& item = *new C3DItemObject();
    PrimitiveParam box{};
    box.type = 1;
    item.GetC3DObject()->AddCPrimitive(box);
    SInt32 v = 0, f = 0;
    item.SetItemInfoFlg(C3DItemObject::kTwoSidedFaces, true);
    item.Get3DInfo(v, f);
    // The two-sided flag doubles the count: 12 is 6 faces taken twice.
    EXPECT_EQ(f, 12);
    EXPECT_FALSE(item.IsEmpty());
}

// A 2 x 1 x 4 box drawn at cell size 40: its larger horizontal side (z) becomes 40 units,
// a quarter turn about y swaps x and z, the translation moves it by half a cell.
TEST_F(ItemObjectTest, BoxesFollowTheDrawScaleTurnAndTranslation) {
    // The turn goes through the geometry library's single-precision angle constants.
    constexpr double kTolerance = 1e-6;
    C3DItemObject& item = *new C3DItemObject();
    PrimitiveParam box{};
    box.type = CPrimitive::kBox;
    box.SetBoxSize(2, 1, 4);
    item.GetC3DObject()->AddCPrimitive(box);
    // The longer horizontal side is 4, so 40 / 4 = 10 units of drawing per unit of model; the
    // item's own scale then multiplies that.
    EXPECT_DOUBLE_EQ(item.GetDrawScale(40.0), 10.0);
    item.SetScale(0.5);
    EXPECT_DOUBLE_EQ(item.GetDrawScale(40.0), 5.0);
    // Back to 1 because the expected corners below are worked out with a draw scale of 10.
    item.SetScale(1.0);

    item.SetRotate(0.0f, 90.0f);
    item.SetTransration({0.5, 0, 0});
    vertex min, max;
    ASSERT_TRUE(item.GetBoundingBox(40.0, min, max));
    // At draw scale 10 the half sizes are 10, 5 and 20. The turn makes them 20, 5 and 10, and the
    // translation adds 0.5 * 40 = 20 to x, giving 0 to 40.
    const vertex wantMin{0, -5, -10}, wantMax{40, 5, 10};
    for (auto [got, want] : {std::pair{min, wantMin}, std::pair{max, wantMax}}) {
        EXPECT_NEAR(got.x, want.x, kTolerance);
        EXPECT_NEAR(got.y, want.y, kTolerance);
        EXPECT_NEAR(got.z, want.z, kTolerance);
    }

    // Entries already in the map are placed as well.
    C3DObject::MinMaxVertexMap boxes;
    // A box of no size at the origin, under a key that sorts ahead of the entry the item adds.
    boxes.emplace(-1, C3DObject::MinMaxVertex{{0, 0, 0}, {0, 0, 0}});
    ASSERT_TRUE(item.GetBoundingMinMaxVertexMap(40.0, boxes));
    ASSERT_EQ(boxes.size(), 2u);
    // The point at the origin has moved by the translation alone, 0.5 * 40 = 20.
    EXPECT_NEAR(boxes.begin()->second.min.x, 20.0, kTolerance);
    EXPECT_NEAR(boxes.rbegin()->second.max.x, 40.0, kTolerance);
}

// The kept box answers as the walked box does, and follows every change made through the
// item: size, scale, turn, translation, a fresh tree, and dropped lists.
TEST_F(ItemObjectTest, KeptBoxFollowsTheItemsChanges) {
    C3DItemObject& item = *new C3DItemObject();
    vertex min, max;
    // An empty item may either fail or give a box without width; both are accepted. The vertices
    // are read only if the call succeeds.
    EXPECT_FALSE(item.GetCachedBoundingBox(1.0, min, max) && min.x < max.x);
    PrimitiveParam box{};
    box.type = CPrimitive::kBox;
    box.SetBoxSize(2, 1, 4);
    item.GetC3DObject()->AddCPrimitive(box);
    item.disposeDisplayList(); // the tree was changed from outside
    // Compares with == and no tolerance, so the kept box has to match the walked one exactly. A
    // failure of either call counts as a mismatch.
    auto same = [&](double size) {
        vertex kMin, kMax, wMin, wMax;
        if (!item.GetCachedBoundingBox(size, kMin, kMax) || !item.GetBoundingBox(size, wMin, wMax))
            return false;
        return kMin.x == wMin.x && kMin.y == wMin.y && kMin.z == wMin.z && kMax.x == wMax.x &&
               kMax.y == wMax.y && kMax.z == wMax.z;
    };
    EXPECT_TRUE(same(1.0));
    // Nothing but the size differs from the call before, so a box kept for size 1 must not be
    // returned for 40.
    EXPECT_TRUE(same(40.0));
    // Each change comes after a query, so there is an earlier answer that could wrongly be reused.
    item.SetScale(0.5);
    EXPECT_TRUE(same(40.0));
    item.SetRotate(0.0f, 90.0f);
    EXPECT_TRUE(same(40.0));
    item.SetTransration({0.5, 0, 0});
    EXPECT_TRUE(same(40.0));
    item.Clear();
    EXPECT_TRUE(same(40.0));
}

TEST_F(ItemObjectTest, TheLegacyNameTable) {
    struct Case {
        const char* legacy;
        const char* english;
    };
    // The whole name is the key, extension included: "家01" without ".vn3" finds nothing, and
    // neither does a name that is already English. No match gives an empty string, not null.
    for (const Case& c : {Case{"家01.vn3", "House01.vn3"}, Case{"タンク車.vn3", "OilTankCar01.vn3"},
                          Case{"跨線橋03（ホーム無し）.vn3", "FootBridge03NoPlatform.vn3"},
                          Case{"駅ホーム03.vn3", "StationPlatform03.vn3"},
                          Case{"House01.vn3", ""}, Case{"家01", ""}})
        EXPECT_STREQ(C3DItemObject::ConvertNameJP2US(c.legacy), c.english) << c.legacy;
    EXPECT_STREQ(C3DItemObject::ConvertNameJP2US(nullptr), "");
}

TEST_F(ItemObjectTest, TheMisspeltDeckCarConvertsOnlyWhileTheItemCanBeFound) {
    // No item is filed under the corrected name yet, so the conversion is refused.
    EXPECT_STREQ(C3DItemObject::ConvertNameJP2US("PassengerCar01Deck..vn3"), "");
    auto* deck = new C3DItemObject();
    C3DItemObject::GetC3DItemObjectNameMap()["PassengerCar01Deck.vn3"] = deck;
    EXPECT_STREQ(C3DItemObject::ConvertNameJP2US("PassengerCar01Deck..vn3"),
                 "PassengerCar01Deck.vn3");
    // The lookup converts a legacy name by itself, so the item filed under its English name is
    // found.
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectName("客車01（デッキ付き）.vn3"), deck);
    // The map outlives the test, so the entry made by hand is taken out again.
    C3DItemObject::GetC3DItemObjectNameMap().erase("PassengerCar01Deck.vn3");
}

TEST_F(ItemObjectTest, DisposeAllDeletesEveryItemAndEmptiesTheCaches) {
    auto* a = new C3DItemObject();
    auto* b = new C3DItemObject();
    C3DItemObject::GetC3DItemObjectNameMap()["a.vn3"] = a;
    C3DItemObject::DisposeAllC3DItemObject();
    // Both pointers refer to deleted items here, so the registry check must work from the address
    // without reading through it.
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(a), nullptr);
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(b), nullptr);
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectName("nothing.vn3"), nullptr);
}

// The item editor's item outlives a layout's clear: the editor deletes it, once.
TEST_F(ItemObjectTest, DisposeAllLeavesAHeldItemLiveButNoLongerFoundByName) {
    auto* held = new C3DItemObject();
    held->SetHeldByOwner(true);
    // Filed under its own name, so the check below can tell leaving the name map from being
    // deleted.
    C3DItemObject::GetC3DItemObjectNameMap()[held->GetName()] = held;
    auto* other = new C3DItemObject();
    C3DItemObject::DisposeAllC3DItemObject();
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(held), held);
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(other), nullptr);
    EXPECT_EQ(C3DItemObject::GetC3DItemObjectNameMap().count(held->GetName()), 0u);
    // Disposal skipped this item, so its owner has to delete it; the destructor also takes it off
    // the registry, as the next check shows.
    delete held;
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(held), nullptr);
}

} // namespace
