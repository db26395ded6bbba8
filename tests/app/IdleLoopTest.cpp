// The program left alone: over the idle editor with the sample layout, a dialog sleeps until
// its own time-out, as neither the editor's idle task, the hidden selection frames of the
// landscape items nor the track controls' thread has work; a hold timer started gives that
// thread work again.
#include "tests/app/EditorFixture.h"

#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "platform/Errors.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/StDialogHandler.h"

#include <string>

namespace {

// The layout size dialog, as File > Layout Size… opens it.
constexpr ResIDT kLayoutSizeDialog = 11109;
constexpr UInt32 kOneSecond = 60;
// Passes that showing a dialog may take (exposure, activation); a loop kept awake by the
// 16 ms tick makes about 60 in a second.
constexpr UInt32 kHandfulOfPasses = 12;

TEST_F(ActiveEditorTest, ADialogOverTheIdleEditorSleepsUntilItsTimeOut) {
    CTrackControlItemManager* manager = CTrackControlItemManager::GetCTrackControlItemManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetThread(), nullptr);
    // The sample layout, as the user opens it: its landscape items come with hidden
    // selection frames.
    const std::string path = SamplePath();
    FSSpec sample{path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1)};
    ASSERT_EQ(mWindow->LoadFile(sample), noErr);
    ASSERT_TRUE(mWindow->IsIdling());
    {
        StDialogHandler handler(kLayoutSizeDialog, mWindow);
        ASSERT_NE(handler.GetDialog(), nullptr);
        handler.GetDialog()->Select();
        SDialogRun run;
        run.timeoutTicks = kOneSecond;
        EXPECT_EQ(handler.Run(run), msg_Nothing);
        EXPECT_LE(handler.CountPasses(), kHandfulOfPasses);
    }
    EXPECT_FALSE(ThreadScheduler::AnyWantsTick());
    CTrackControlItem signal(CTrackControlItem::kSignal, Rail(1, 1));
    signal.StartTimer();
    EXPECT_TRUE(ThreadScheduler::AnyWantsTick());
    manager->removeCTrackControlItem(&signal);
    EXPECT_FALSE(ThreadScheduler::AnyWantsTick());
}

} // namespace
