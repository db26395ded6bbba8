// Pane trees from layouts: ids, order, hit tests, visibility and coordinates.
#include "tests/support/ui/UITestSupport.h"

#include "platform/ui/LPushButton.h"
#include "platform/ui/LStaticText.h"

namespace {

const char* const kTree = R"({"class": "dlog", "id": "Dlog", "frame": [100, 100, 300, 200], "kind": "modal",
  "panes": [
    {"class": "view", "id": "grup", "frame": [10, 10, 200, 100], "image": [400, 400], "panes": [
      {"class": "stxt", "id": 2009, "frame": [0, 0, 100, 20], "text": "hello"},
      {"class": "pane", "id": "dupl", "frame": [0, 30, 50, 50]}]},
    {"class": "pane", "id": "dupl", "frame": [0, 0, 10, 10]},
    {"class": "pbut", "id": 900, "frame": [200, 160, 80, 24], "text": "OK", "default": true, "message": 900}]})";

TEST_F(UITest, FindsPanesDepthFirstAndHitsTheTopmost) {
    LWindow* window = Build(kTree);
    ASSERT_NE(window, nullptr);
    LPane* first = window->FindPaneByID(FOUR_CHAR_CODE("dupl"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSuperView(), window->FindPaneByID(FOUR_CHAR_CODE("grup")));
    EXPECT_NE(dynamic_cast<LStaticText*>(window->FindPaneByID(2009)), nullptr);
    EXPECT_EQ(window->FindPaneByID(12345), nullptr);

    // (15, 45) lies in the group's sub pane 'dupl' (image 0,30 at port 10,10).
    EXPECT_EQ(window->FindDeepSubPaneContaining(15, 45), first);
    auto* group = dynamic_cast<LView*>(window->FindPaneByID(FOUR_CHAR_CODE("grup")));
    group->ScrollImageBy(0, 30, false);
    EXPECT_EQ(window->FindDeepSubPaneContaining(15, 15), first);
    EXPECT_EQ(window->FindDeepSubPaneContaining(15, 100), group);
}

TEST_F(UITest, VisibilityFollowsTheSuperView) {
    LWindow* window = Build(kTree);
    ASSERT_NE(window, nullptr);
    window->Show();
    LPane* text = window->FindPaneByID(2009);
    EXPECT_TRUE(text->IsVisible());
    window->FindPaneByID(FOUR_CHAR_CODE("grup"))->Hide();
    EXPECT_FALSE(text->IsVisible());
    EXPECT_TRUE(text->IsShown());
}

TEST_F(UITest, MovesSubPanesInTheDrawingOrder) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100], "panes": [
        {"class": "pane", "id": 1}, {"class": "pane", "id": 2}, {"class": "pane", "id": 3},
        {"class": "pane", "id": 4}]})");
    ASSERT_NE(window, nullptr);
    window->MoveSubPane(window->FindPaneByID(1), 3);
    std::vector<PaneIDT> order;
    for (LPane* pane : window->GetSubPanes()) order.push_back(pane->GetPaneID());
    EXPECT_EQ(order, (std::vector<PaneIDT>{2, 3, 1, 4}));
}

} // namespace
