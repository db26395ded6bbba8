// The demo layout that the program opens from scripts/run.sh: loaded as the editor loads
// it, its trains and its car run for ten simulated minutes; each keeps moving and none
// clashes; the ground train stops at the station for the station's time and leaves.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackControlItemManager.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "platform/bundle/AppBundle.h"
#include "model/CTrainItem.h"
#include "platform/Errors.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/ManualClock.h"

#include <map>
#include <string>

namespace {

// One frame of the event loop, in microseconds, and the frames of a simulated second and
// minute.
constexpr UInt64 kFrame = 16'667;
constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kMinutes = 10;
constexpr size_t kHeads = 3;
// The demo's station and the train that runs through it.
constexpr const char* kGroundLocomotive = "Locomotive01.vn3";
constexpr int kStationSeconds = 8;

std::string DemoPath() {
    return std::string(VANTOREL_APP_FOLDER) + "/Samples/Demo Layout.vnl";
}

class DemoLayoutTest : public EditorTest {
protected:
    void TearDown() override {
        if (CTrainControler* trains = CTrainControler::GetCTrainControler()) trains->Stop(true);
        ClockSource::SetCurrent(nullptr);
        // The hold timers have read the hand clock, minutes ahead of the steady clock that
        // is back now: fresh ones on the steady clock take their place.
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        CTrackControlItemManager::InitCTrackControlItemManager();
        EditorTest::TearDown();
    }

    // Opens the demo in the editor as the program does and starts its trains; fills mHeads.
    void StartDemo() {
        // The program scans the item library beside it, then makes the controller.
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        ASSERT_GT(C3DItemObjectControler::InitC3DItemObjectFullPath(true), 0);
        CTrainControler::InitCTrainControler();
        // The stations' and signals' timers, which the application made at its start.
        CTrackControlItemManager::InitCTrackControlItemManager();
        CMainWindow* editor = CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        ASSERT_NE(editor, nullptr);
        const std::string path = DemoPath();
        const size_t slash = path.rfind('/');
        FSSpec demo{path.substr(0, slash), path.substr(slash + 1)};
        ASSERT_EQ(editor->LoadFile(demo), noErr);
        CTrainControler* trains = CTrainControler::GetCTrainControler();
        ASSERT_NE(trains, nullptr);
        for (CTrainItem* vehicle : trains->GetCTrainItemList()) {
            EXPECT_NE(vehicle->GetC3DItemObject(), nullptr) << "no library item " << vehicle->Get3DItemObjectName();
            if (vehicle->IsHeadTrain()) mHeads.push_back(vehicle);
        }
        ASSERT_EQ(mHeads.size(), kHeads) << "two trains and a car";
        trains->Start();
        ASSERT_TRUE(trains->IsRunning());
    }

    // One frame of the event loop: the clock goes on and every thread takes its step.
    void Frame() {
        mClock.Advance(kFrame);
        ThreadScheduler::RunRound();
    }

    std::vector<CTrainItem*> mHeads;
    // The hand clock goes on from the steady clock's present: the application made the hold
    // timers' thread at its start, and a clock behind the time it read would keep that
    // thread waiting for its next second.
    ManualClock mClock{ClockSource::Current().NowMicroseconds()};
};

} // namespace

TEST_F(DemoLayoutTest, EveryTrainKeepsMovingForTenMinutesAndNoneClashes) {
    ASSERT_NO_FATAL_FAILURE(StartDemo());
    CTrainControler* trains = CTrainControler::GetCTrainControler();
    for (int minute = 0; minute < kMinutes; ++minute) {
        std::map<CTrainItem*, SPoint32> start;
        for (CTrainItem* head : mHeads) start[head] = head->GetPoint();
        std::map<CTrainItem*, bool> moved;
        for (int frame = 0; frame < kFramesPerMinute; ++frame) {
            Frame();
            for (CTrainItem* head : mHeads) {
                const SPoint32 now = head->GetPoint();
                if (now.h != start[head].h || now.v != start[head].v) moved[head] = true;
            }
        }
        for (CTrainItem* vehicle : trains->GetCTrainItemList()) {
            ASSERT_FALSE(vehicle->IsClash()) << vehicle->Get3DItemObjectName() << " clashed in minute " << minute;
        }
        for (CTrainItem* head : mHeads) {
            EXPECT_TRUE(moved[head]) << head->Get3DItemObjectName() << " stood still in minute " << minute;
        }
    }
}

TEST_F(DemoLayoutTest, TheGroundTrainStopsAtTheStationForItsTimeAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(StartDemo());
    CTrainItem* ground = nullptr;
    for (CTrainItem* head : mHeads)
        if (std::string(head->Get3DItemObjectName()) == kGroundLocomotive) ground = head;
    ASSERT_NE(ground, nullptr);

    // The frames of each stop: the train stands with its leading vehicle on a station cell.
    std::vector<int> stops;
    bool standing = false;
    constexpr int kRounds = 3;
    for (int frame = 0; frame < 2 * kFramesPerMinute; ++frame) {
        Frame();
        CTrackItem* at = ground->GetForwardTrain()->GetCTrackItem();
        const bool now = ground->GetSpeed() == 0.0 && at != nullptr && at->HasStation() != nullptr;
        if (now && !standing) stops.push_back(0);
        if (now) ++stops.back();
        standing = now;
    }
    // The last stop may go on past the run; every one before it has ended: the train left.
    ASSERT_GT(stops.size(), size_t(kRounds)) << "it stops at the station each time round";
    for (size_t k = 0; k + 1 < stops.size(); ++k) {
        EXPECT_GE(stops[k], kStationSeconds * kFramesPerSecond) << "stop " << k;
        // The count begins at the timers' first pass after the stop and frees the station at
        // the first pass after the station's time; passes come a second apart.
        EXPECT_LE(stops[k], (kStationSeconds + 2) * kFramesPerSecond) << "stop " << k;
    }
}
