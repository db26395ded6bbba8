// Every window layout the application carries builds, and holds the panes the code uses
// with the kinds it expects.
#include "UtilUITest.h"

#include "platform/ui/LPushButton.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/URegistrar.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <functional>

namespace {

enum class Kind { StaticText, PushButton, ProgressBar };

bool IsKind(LPane* pane, Kind kind) {
    switch (kind) {
    case Kind::StaticText: return dynamic_cast<LStaticText*>(pane) != nullptr;
    case Kind::PushButton: return dynamic_cast<LPushButton*>(pane) != nullptr;
    case Kind::ProgressBar: return dynamic_cast<LProgressBar*>(pane) != nullptr;
    }
    return false;
}

struct Expected {
    ResIDT layout;
    PaneIDT pane;
    Kind kind;
};

constexpr ResIDT kFirstProgramLayout = 11000;

// Later windows add their layouts' panes here.
const Expected kPanes[] = {
    {2000, 2009, Kind::StaticText},  {2000, 900, Kind::PushButton},  {2001, 2009, Kind::StaticText},
    {2001, 900, Kind::PushButton},   {2002, 2009, Kind::StaticText}, {2002, 900, Kind::PushButton},
    {2004, 2006, Kind::StaticText},  {2004, 900, Kind::PushButton},  {2004, 901, Kind::PushButton},
    {2020, 2021, Kind::StaticText},  {2020, 2022, Kind::ProgressBar}, {2990, 900, Kind::PushButton},
    {2990, FOUR_CHAR_CODE("vers"), Kind::StaticText},
};

TEST_F(UtilUITest, EveryLayoutBuilds) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testpaths::ResourcesDir() / "layouts")) {
        const ResIDT id = ResIDT(std::stoi(entry.path().stem().string()));
        // The program's own windows (11000 and above) need its classes: tests/app builds them.
        if (id >= kFirstProgramLayout) continue;
        LWindow* window = LWindow::CreateWindow(id, nullptr);
        EXPECT_NE(window, nullptr) << LWindow::LastLayoutError();
        delete window;
        ++count;
    }
    EXPECT_GE(count, 6);
}

TEST_F(UtilUITest, LayoutsHoldThePanesTheCodeNames) {
    for (const Expected& expected : kPanes) {
        LWindow* window = LWindow::CreateWindow(expected.layout, nullptr);
        ASSERT_NE(window, nullptr) << LWindow::LastLayoutError();
        EXPECT_TRUE(IsKind(window->FindPaneByID(expected.pane), expected.kind))
            << "layout " << expected.layout << " pane " << expected.pane;
        delete window;
    }
}

} // namespace
