// AtiFlyPath editing: choosing the current fly point by nearness, cutting, deleting,
// changing and adding points, editing refused while flying, and sampling without a trace.
#include "geometry/AtiFlyPath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Edits short straight paths and checks which point ends up current, how many remain and what a
// running or paused flight allows. The points lie 10 apart on the x axis, so point i sits at x =
// 10 * i and a test picks an index by passing a position to SelectNearestFlyPoint. Current then
// reads the index back, and a w of 1 marks a cut.
std::vector<AtiVertex4> Line(int count) {
    std::vector<AtiVertex4> points;
    for (int i = 0; i < count; ++i)
        points.push_back({10.0f * i, 0.0f, 0.0f, 0.0f});
    return points;
}

// Gives -1 when the path reports no current point, as it does right after SetPath.
std::int32_t Current(const AtiFlyPath& path) {
    std::int32_t index = -1;
    float time = 0;
    return path.GetCurrentFlyPointInfo(&index, &time) ? index : -1;
}

TEST(AtiFlyPathEditing, NearestPointTiesKeepTheLowerIndex) {
    AtiFlyPath path;
    path.SetPath(Line(6));
    EXPECT_EQ(Current(path), -1);
    path.SelectNearestFlyPoint({15.0f, 0.0f, 0.0f}); // as near 10 as 20
    EXPECT_EQ(Current(path), 1);
    path.SelectNearestFlyPoint({49.0f, 0.0f, 0.0f});
    EXPECT_EQ(Current(path), 5);
    AtiVertex3 at;
    ASSERT_TRUE(path.GetCurrentFlyPoint(&at, nullptr));
    EXPECT_EQ(at.x, 50.0f);
}

// Point 4 is four segments in, but the cut at point 2 takes one out, so its time is 4 - 1 = 3 with
// one time unit per segment.
TEST(AtiFlyPathEditing, TimeOfTheCurrentPointSkipsCutPoints) {
    std::vector<AtiVertex4> points = Line(7);
    points[2].w = 1.0f;
    AtiFlyPath path;
    path.SetPath(points);
    path.SelectNearestFlyPoint({40.0f, 0.0f, 0.0f});
    std::int32_t index = 0;
    float time = 0;
    ASSERT_TRUE(path.GetCurrentFlyPointInfo(&index, &time));
    EXPECT_EQ(index, 4);
    EXPECT_FLOAT_EQ(time, 3.0f);
    // A paused flight resumes from the chosen point.
    ASSERT_TRUE(path.StartFlight(100.0));
    // The pause freezes the flight at 101.5 - 100 = 1.5. Choosing point 1 replaces that with the
    // point's own time, 1.0, and the 0 passed below has no effect while paused.
    path.PauseFlight(101.5);
    path.SelectNearestFlyPoint({10.0f, 0.0f, 0.0f});
    EXPECT_DOUBLE_EQ(path.GetTimeRelativeToStartFlight(0), 1.0);
}

TEST(AtiFlyPathEditing, CutsNeverTheFirstPoint) {
    AtiFlyPath path;
    path.SetPath(Line(6));
    // ClearFlyPointSelection leaves point 0 current, so the toggle that follows is aimed at the
    // first point and must leave its w at 0.
    path.ClearFlyPointSelection();
    path.ToggleCutForCurrentFlyPoint();
    EXPECT_EQ(path.GetFlyPoint(0).w, 0.0f);
    path.SelectNearestFlyPoint({30.0f, 0.0f, 0.0f});
    path.ToggleCutForCurrentFlyPoint();
    EXPECT_EQ(path.GetFlyPoint(3).w, 1.0f);
    path.ToggleCutForCurrentFlyPoint();
    EXPECT_EQ(path.GetFlyPoint(3).w, 0.0f);
}

TEST(AtiFlyPathEditing, DeletingMovesTheSelection) {
    // The select field is an x position, not an index: 20 picks point 2. After that point is
    // deleted, the one from x = 30 has index 2, which is why mode 0 still expects 2.
    struct Case {
        int count;
        float select;
        char mode;
        std::int32_t current;
        int left;
    } cases[] = {
        {1, 0.0f, 1, -1, 0},  // the only point goes
        {6, 50.0f, 0, 4, 5},  // the last point goes: the new last is current
        {6, 20.0f, 0, 2, 5},  // the following point takes the index
        {6, 20.0f, 1, 1, 5},  // mode 1: the previous point
        {6, 0.0f, 1, 0, 5},   // mode 1 keeps the first point current
    };
    for (const Case& c : cases) {
        AtiFlyPath path;
        path.SetPath(Line(c.count));
        path.SelectNearestFlyPoint({c.select, 0.0f, 0.0f});
        path.DeleteCurrentFlyPoint(c.mode);
        // The mode is cast to int because a char of 0 or 1 would print as a control character.
        EXPECT_EQ(Current(path), c.current) << c.count << " " << c.select << " " << int(c.mode);
        EXPECT_EQ(path.GetFlyPointCount(), c.left);
    }
}

TEST(AtiFlyPathEditing, AddsAfterTheCurrentPointAndChangesIt) {
    AtiFlyPath path;
    // On an empty path the new point opens it; too few points to compile.
    EXPECT_FALSE(path.AddFlyPointAfterCurrent({1.0f, 2.0f, 3.0f}, {0, 0, 0, 1}));
    EXPECT_EQ(Current(path), 0);
    // Each added point becomes current, so the next one lands behind it and the x values run 1,
    // 10, 20, 30, 40. Results are not checked while the path is still being built up.
    for (int i = 1; i < 5; ++i)
        path.AddFlyPointAfterCurrent({10.0f * i, 0.0f, 0.0f}, {});
    EXPECT_EQ(path.GetFlyPointCount(), 5);
    path.SelectNearestFlyPoint({10.0f, 0.0f, 0.0f});
    // Point 1 is current here, so the new point takes index 2 and the one at x = 20 moves to index
    // 3.
    EXPECT_TRUE(path.AddFlyPointAfterCurrent({15.0f, 0.0f, 0.0f}, {0, 1, 0, 0}));
    EXPECT_EQ(Current(path), 2);
    EXPECT_EQ(path.GetFlyPoint(2).x, 15.0f);
    EXPECT_EQ(path.GetFlyPoint(3).x, 20.0f);
    EXPECT_EQ(path.GetFlyPointOrientation(2).y, 1.0f);
    // Sets the cut marker first, so that the change below has a w of 1 to preserve.
    path.ToggleCutForCurrentFlyPoint();
    path.ChangeCurrentFlyPoint({16.0f, 1.0f, 2.0f}, {1, 0, 0, 0});
    EXPECT_EQ(path.GetFlyPoint(2).x, 16.0f);
    EXPECT_EQ(path.GetFlyPoint(2).w, 1.0f); // the cut marker stays
    EXPECT_EQ(path.GetFlyPointOrientation(2).x, 1.0f);
}

TEST(AtiFlyPathEditing, NothingChangesWhileFlying) {
    AtiFlyPath path;
    path.SetPath(Line(6));
    path.ClearFlyPointSelection();
    ASSERT_TRUE(path.StartFlight(0));
    EXPECT_FALSE(path.AddFlyPointAfterCurrent({}, {}));
    // Neither this call nor the selection reports a refusal. The count of 6 and the current index
    // of 0 at the end show that both did nothing.
    path.DeleteCurrentFlyPoint(0);
    path.SelectNearestFlyPoint({50.0f, 0.0f, 0.0f});
    EXPECT_FALSE(path.GetCurrentFlyPoint(nullptr, nullptr));
    EXPECT_EQ(path.GetFlyPointCount(), 6);
    EXPECT_EQ(Current(path), 0);
}

TEST(AtiFlyPathEditing, SamplingLeavesNoTrace) {
    AtiFlyPath empty;
    EXPECT_TRUE(empty.DrawFlyPath());
    AtiFlyPath path;
    path.SetPath(Line(6));
    ASSERT_TRUE(path.StartFlight(10.0));
    path.PauseFlight(12.0);
    // Drawing samples the path in the middle of a paused flight and must put the flight state
    // back: still paused, with 12 - 10 = 2 elapsed whatever time is passed in.
    EXPECT_TRUE(path.DrawFlyPath());
    AtiVertex3 out;
    EXPECT_FALSE(path.GetPathPosition(&out, 12.0)); // still paused
    EXPECT_DOUBLE_EQ(path.GetTimeRelativeToStartFlight(99.0), 2.0);
}

} // namespace
