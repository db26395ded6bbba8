// The demo layout that the program opens from scripts/run.sh: loaded as the editor loads
// it, its trains and its car run for ten simulated minutes; each keeps moving and none
// clashes.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackControlItemManager.h"
#include "model/CTrainControler.h"
#include "platform/bundle/AppBundle.h"
#include "model/CTrainItem.h"
#include "platform/Errors.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/ManualClock.h"

#include <map>

namespace {

// One frame of the event loop, in microseconds, and the frames of a simulated minute.
constexpr UInt64 kFrame = 16'667;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 10;
constexpr size_t kHeads = 3;

std::string DemoPath() {
    return std::string(VANTOREL_APP_FOLDER) + "/Samples/Demo Layout.vnl";
}

class DemoLayoutTest : public EditorTest {
protected:
    void TearDown() override {
        if (CTrainControler* trains = CTrainControler::GetCTrainControler()) trains->Stop(true);
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        ClockSource::SetCurrent(nullptr);
        EditorTest::TearDown();
    }
    ManualClock mClock{1'000'000};
};

} // namespace

TEST_F(DemoLayoutTest, EveryTrainKeepsMovingForTenMinutesAndNoneClashes) {
    // The program scans the item library beside it, then makes the controller.
    AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
    ASSERT_GT(C3DItemObjectControler::InitC3DItemObjectFullPath(true), 0);
    CTrainControler::InitCTrainControler();
    // The stations' and signals' timers, as the application starts them.
    CTrackControlItemManager::InitCTrackControlItemManager();
    CMainWindow* editor = CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(editor, nullptr);
    const std::string path = DemoPath();
    const size_t slash = path.rfind('/');
    FSSpec demo{path.substr(0, slash), path.substr(slash + 1)};
    ASSERT_EQ(editor->LoadFile(demo), noErr);
    CTrainControler* trains = CTrainControler::GetCTrainControler();
    ASSERT_NE(trains, nullptr);

    std::vector<CTrainItem*> heads;
    for (CTrainItem* vehicle : trains->GetCTrainItemList()) {
        EXPECT_NE(vehicle->GetC3DItemObject(), nullptr) << "no library item " << vehicle->Get3DItemObjectName();
        if (vehicle->IsHeadTrain()) heads.push_back(vehicle);
    }
    ASSERT_EQ(heads.size(), kHeads) << "two trains and a car";

    ClockSource::SetCurrent(&mClock);
    trains->Start();
    ASSERT_TRUE(trains->IsRunning());
    for (int minute = 0; minute < kMinutes; ++minute) {
        std::map<CTrainItem*, SPoint32> start;
        for (CTrainItem* head : heads) start[head] = head->GetPoint();
        std::map<CTrainItem*, bool> moved;
        for (int frame = 0; frame < kFramesPerMinute; ++frame) {
            mClock.Advance(kFrame);
            ThreadScheduler::RunRound();
            for (CTrainItem* head : heads) {
                const SPoint32 now = head->GetPoint();
                if (now.h != start[head].h || now.v != start[head].v) moved[head] = true;
            }
        }
        for (CTrainItem* vehicle : trains->GetCTrainItemList()) {
            ASSERT_FALSE(vehicle->IsClash()) << vehicle->Get3DItemObjectName() << " clashed in minute " << minute;
        }
        for (CTrainItem* head : heads) {
            EXPECT_TRUE(moved[head]) << head->Get3DItemObjectName() << " stood still in minute " << minute;
        }
    }
}
