// Hiding every window and showing them again as they were.
#include "UtilUITest.h"

#include "util/ui/CViewUtil.h"

#include <optional>

namespace {

TEST_F(UtilUITest, HiddenWindowsComeBackAsTheyWereButNotALaterWindowAtAClosedOnesAddress) {
    const Rect bounds{100, 100, 200, 300};
    auto* stays = new LWindow(bounds, EWindowKind::Document, "stays", nullptr);
    stays->Show();
    // The storage stays, so the later window takes the closed one's address for certain.
    std::optional<LWindow> closes(std::in_place, bounds, EWindowKind::Document, "closes", nullptr);
    closes->Show();
    {
        StWindowUtil hiding;
        hiding.HideAllPPWindow();
        EXPECT_FALSE(stays->IsVisible());
        EXPECT_FALSE(closes->IsVisible());
        closes.reset();
        closes.emplace(bounds, EWindowKind::Document, "later", nullptr);
        hiding.RestorAllPPWindow();
    }
    EXPECT_TRUE(stays->IsVisible());
    EXPECT_FALSE(closes->IsVisible()) << "a window made hidden stays hidden";
    closes.reset();
}

} // namespace
