// Pane trees from layouts: ids, order, hit tests, visibility and coordinates.
#include "tests/support/ui/UITestSupport.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/UReanimator.h"
#include "tests/support/ScopedResourceFolder.h"

namespace {

// Builds windows from layout JSON and checks the tree through pane pointers, ids and positions.
// Sub panes stand in layout order, which the depth-first id search follows, while a hit goes to
// the last pane that contains the point. kTree uses the id dupl twice, inside grup and beside it,
// so a search shows which branch it took first. Later tests move, remove, rename and load panes
// and then ask again. MoveSubPane, SwapSubPanes and IndexOfSubPane count from 1, GetSubPanes from
// 0.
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
    // Scrolled by 30, dupl moves to the top of grup and covers port v 10 to 60: 15 hits it, while
    // 100 meets only grup, which reaches to 110.
    group->ScrollImageBy(0, 30, false);
    EXPECT_EQ(window->FindDeepSubPaneContaining(15, 15), first);
    EXPECT_EQ(window->FindDeepSubPaneContaining(15, 100), group);
}

TEST_F(UITest, SearchesByIdFollowTreeChangesAmongManyUnnamedPanes) {
    LWindow* window = Build(kTree);
    ASSERT_NE(window, nullptr);
    auto* group = dynamic_cast<LView*>(window->FindPaneByID(FOUR_CHAR_CODE("grup")));
    // Unnamed panes are skipped by searches for an id, and found by a search for 0.
    for (int i = 0; i < 100; ++i) (new LPane)->PutInside(group);
    LPane* outer = window->GetSubPanes()[1];
    LPane* inner = window->FindPaneByID(FOUR_CHAR_CODE("dupl"));
    EXPECT_EQ(inner->GetSuperView(), group);
    EXPECT_EQ(group->FindPaneByID(0), group->GetSubPanes()[2]);

    // A pane named after it joined the view, a view moved behind its sibling, a pane removed.
    LPane* named = group->GetSubPanes()[50];
    // The id is given while the pane is already in the view, so searches must notice a change of
    // id as well as one of place.
    named->SetPaneID(FOUR_CHAR_CODE("late"));
    EXPECT_EQ(window->FindPaneByID(FOUR_CHAR_CODE("late")), named);
    // The window's order grup, dupl, 900 becomes dupl, grup, 900, so the outer dupl is now met
    // first; deleting it leaves the one in grup.
    window->MoveSubPane(group, 2);
    EXPECT_EQ(window->FindPaneByID(FOUR_CHAR_CODE("dupl")), outer);
    delete outer;
    EXPECT_EQ(window->FindPaneByID(FOUR_CHAR_CODE("dupl")), inner);
    named->SetPaneID(0);
    EXPECT_EQ(window->FindPaneByID(FOUR_CHAR_CODE("late")), nullptr);
}

TEST_F(UITest, VisibilityFollowsTheSuperView) {
    LWindow* window = Build(kTree);
    ASSERT_NE(window, nullptr);
    window->Show();
    LPane* text = window->FindPaneByID(2009);
    EXPECT_TRUE(text->IsVisible());
    window->FindPaneByID(FOUR_CHAR_CODE("grup"))->Hide();
    EXPECT_FALSE(text->IsVisible());
    // IsShown is the pane's own state, which hiding a view around it leaves alone.
    EXPECT_TRUE(text->IsShown());
}

TEST_F(UITest, MovesSubPanesInTheDrawingOrder) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100], "panes": [
        {"class": "pane", "id": 1}, {"class": "pane", "id": 2}, {"class": "pane", "id": 3},
        {"class": "pane", "id": 4}]})");
    ASSERT_NE(window, nullptr);
    // Position 3 is where the pane ends up: with 1 taken out, 2, 3, 4 remain, and third place
    // gives 2, 3, 1, 4.
    window->MoveSubPane(window->FindPaneByID(1), 3);
    std::vector<PaneIDT> order;
    for (LPane* pane : window->GetSubPanes()) order.push_back(pane->GetPaneID());
    EXPECT_EQ(order, (std::vector<PaneIDT>{2, 3, 1, 4}));
}

// Panes leave a view in any order; the rest keep their order, index, hits and moves.
TEST_F(UITest, RemovingSubPanesKeepsTheOrderOfTheRest) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100]})");
    ASSERT_NE(window, nullptr);
    std::vector<LPane*> panes;
    for (PaneIDT id = 1; id <= 8; ++id) {
        panes.push_back(new LPane);
        panes.back()->SetPaneID(id);
        panes.back()->ResizeFrameTo(10, 10, false);
        panes.back()->PutInside(window);
    }
    const auto ids = [&] {
        std::vector<PaneIDT> out;
        for (LPane* pane : window->GetSubPanes()) out.push_back(pane->GetPaneID());
        return out;
    };
    delete panes[1];
    delete panes[4];
    delete panes[7]; // the last one
    panes[6]->PutInside(nullptr);
    // Ids are the index plus 1: losing indexes 1, 4, 7 and 6 takes out ids 2, 5, 8 and 7.
    EXPECT_EQ(ids(), (std::vector<PaneIDT>{1, 3, 4, 6}));
    EXPECT_EQ(window->IndexOfSubPane(panes[3]), 3u);
    // 0 is the answer for a pane that is not in the view, such as this one just taken out.
    EXPECT_EQ(window->IndexOfSubPane(panes[6]), 0u);
    // All four lie at the origin: the topmost, the last, takes the hit.
    EXPECT_EQ(window->FindSubPaneHitBy(5, 5), panes[5]);
    delete panes[2];
    window->MoveSubPane(panes[0], 3);
    window->SwapSubPanes(1, 2);
    // From 1, 4, 6 the move to place 3 gives 4, 6, 1, and swapping places 1 and 2 gives 6, 4, 1.
    EXPECT_EQ(ids(), (std::vector<PaneIDT>{6, 4, 1}));
    EXPECT_EQ(window->IndexOfSubPane(panes[0]), 3u);
    EXPECT_EQ(window->FindPaneByID(6), panes[5]);
    // PutInside(nullptr) took this pane out of the window, so the test deletes it itself.
    delete panes[6];
}

} // namespace

namespace {

TEST_F(UITest, BuildsALayoutIntoAnExistingViewOrNothingOfIt) {
    ScopedResourceFolder resources;
    AppBundle::SetResourceFolder(resources.Path());
    resources.Add("layouts/500.json", R"({"panes": [{"class": "pane", "id": 7}, {"class": "cbox", "id": 8,
        "listeners": [9]}, {"class": "pane", "id": 9}]})");
    resources.Add("layouts/501.json", R"({"panes": [{"class": "pane", "id": 7}, {"class": "pane", "id": 8}]})");
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100], "panes": [{"class": "pane", "id": 1}]})");
    ASSERT_NE(window, nullptr);
    // Pane 9 hears nothing: the whole layout stays out.
    EXPECT_FALSE(UReanimator::ReadPanesInto(500, window));
    EXPECT_NE(UReanimator::LastError().find("no listening pane"), std::string::npos) << UReanimator::LastError();
    // Pane 7 has no fault of its own, yet it stays out too: only pane 1 is left.
    EXPECT_EQ(window->GetSubPanes().size(), 1u);
    EXPECT_TRUE(UReanimator::ReadPanesInto(501, window));
    // Pane 1 from before plus two from layout 501; the refused layout does not hinder the next.
    EXPECT_EQ(window->GetSubPanes().size(), 3u);
    EXPECT_NE(window->FindPaneByID(8), nullptr);
}

} // namespace
