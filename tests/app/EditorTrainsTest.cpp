// The editor's trains: the start and stop command with its menu text, the 3D view that
// starting opens through its hooks, the editor stepping aside while trains run, and the
// sound of moving steam locomotives at the volume of the view; a termination signal that
// comes while the view's renderer warning waits asks about the changed layout only after it.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "app/CPaneControler.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LApplication.h"
#include "platform/sound/SoundChannel.h"
#include "render/CDocumentRenderer.h"
#include "tests/app/ViewTestSupport.h"
#include "util/CQuickTimeSound.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewWindow.h"

#include <QElapsedTimer>
#include <csignal>
#include <memory>

namespace {

constexpr CommandT kTrains = FOUR_CHAR_CODE("mTGo");
// The renderer warning the 3D view may show when it opens.
constexpr ResIDT kAccelerationDialog = 11013;

struct SoundLog {
    int plays = 0;
    int stops = 0;
    float volume = -1;
};

class LoggingSink : public SoundSink {
public:
    explicit LoggingSink(SoundLog& log) : mLog(log) {}
    void Play(const std::string&, float volume, bool) override {
        ++mLog.plays;
        mLog.volume = volume;
    }
    void SetVolume(float volume) override { mLog.volume = volume; }
    void Stop() override { ++mLog.stops; }

private:
    SoundLog& mLog;
};

// What the 3D view window's hooks were asked.
struct ViewLog {
    int opened = 0;
    int broughtForward = 0;
};

// Closes the 3D view when it is open.
void CloseView() {
    if (C3DViewWindow* open = C3DViewWindow::GetC3DViewWindow()) open->DoClose();
}
ViewLog* sViewLog = nullptr;

class EditorTrainsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        SoundChannel::SetSinkFactory([this] { return std::make_unique<LoggingSink>(sound); });
        sViewLog = &view;
        CMainWindow::ViewWindowHooks hooks;
        hooks.open = [](CMainWindow& editor) {
            ++sViewLog->opened;
            DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
            C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, &editor);
        };
        hooks.bringToFront = [] { ++sViewLog->broughtForward; };
        hooks.close = CloseView;
        CMainWindow::SetViewWindowHooks(hooks);
        CTrainControler::InitCTrainControler();
    }
    void TearDown() override {
        if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->Stop(true);
        CloseView();
        CMainWindow::SetViewWindowHooks({});
        EditorTest::TearDown();
        CTrainControler::DisposeCTrainControler();
        SoundChannel::SetSinkFactory(nullptr);
        sViewLog = nullptr;
    }

    // The editor with the sample layout and a vehicle on its first cell.
    CTrainItem* EditorWithVehicle(CTrainItem::eTrainType type) {
        window = MakeEditor();
        FSSpec sample{SamplePath().substr(0, SamplePath().rfind('/')),
                      SamplePath().substr(SamplePath().rfind('/') + 1)};
        EXPECT_EQ(window->LoadFile(sample), noErr);
        const CTrackItem::CellMap* cells = CTrackItem::GetTrackCellMap(0);
        EXPECT_TRUE(cells != nullptr && !cells->empty());
        return new CTrainItem(cells->begin()->second, type, "");
    }

    std::string MenuText(CommandT command, Boolean& enabled) {
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        enabled = false;
        window->FindCommandStatus(command, enabled, usesMark, mark, name);
        return PascalToString(name);
    }

    SoundLog sound;
    ViewLog view;
    StIgnoreDriverAllocations mDriverAllocations;
    CMainWindow* window = nullptr;
};

TEST_F(EditorTrainsTest, TheTrainCommandStartsAndStopsTheControllerAndSaysWhich) {
    window = MakeEditor();
    Boolean enabled = true;
    MenuText(kTrains, enabled);
    EXPECT_FALSE(enabled) << "no vehicle";

    delete EditorWithVehicle(CTrainItem::kAutomobile);
    MenuText(kTrains, enabled);
    EXPECT_FALSE(enabled) << "automobiles only";

    EditorWithVehicle(CTrainItem::kLocomotive);
    EXPECT_EQ(MenuText(kTrains, enabled), "Start Trains");
    EXPECT_TRUE(enabled);
    window->ObeyCommand(kTrains, nullptr);
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    EXPECT_TRUE(controler->IsRunning());
    EXPECT_EQ(view.opened, 1);
    // Forward once as it opens, once more as the editor steps aside (or not).
    EXPECT_EQ(view.broughtForward, 2);
    EXPECT_EQ(MenuText(kTrains, enabled), "Stop Trains");

    // Stopping gently lets the train thread end once the trains rest (the view comes
    // forward as the editor returns); at once ends it now.
    window->ObeyCommand(kTrains, nullptr);
    EXPECT_EQ(view.broughtForward, 3);
    window->Stop(true);
    EXPECT_FALSE(controler->IsRunning());
    EXPECT_EQ(MenuText(kTrains, enabled), "Start Trains");

    // With the view open, starting again brings it forward without opening another.
    window->Start();
    EXPECT_EQ(view.opened, 1);
    EXPECT_EQ(view.broughtForward, 5);
}

TEST_F(EditorTrainsTest, StartingTrainsThatCannotMoveSaysWhy) {
    // Only when no vehicle of the layout moves by itself: a car alone, not a locomotive.
    const struct {
        CTrainItem::eTrainType type;
        UInt32 messages;
    } cases[] = {{CTrainItem::kCar, 1}, {CTrainItem::kLocomotive, 0}};
    for (const auto& c : cases) {
        EditorWithVehicle(c.type);
        window->SetDontOpen3DView(true);
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        const UInt32 before = DialogScript::ShownCount(CWindowUtil::kMessageLayout);
        window->ObeyCommand(kTrains, nullptr);
        EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout) - before, c.messages) << c.type;
        EXPECT_TRUE(CTrainControler::GetCTrainControler()->IsRunning()) << c.type;
        window->Stop(true);
        DialogAnswer unused;
        DialogScript::Take(CWindowUtil::kMessageLayout, unused);
    }
}

TEST_F(EditorTrainsTest, ResizingTheLayoutClosesTheView) {
    EditorWithVehicle(CTrainItem::kLocomotive);
    window->Start();
    ASSERT_NE(C3DViewWindow::GetC3DViewWindow(), nullptr);
    CMainTrackView::GetCMainTrackView(0)->ChangeSize(20, 20);
    EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), nullptr);
}

TEST_F(EditorTrainsTest, TheViewStaysClosedWhenThePreferenceSaysSo) {
    EditorWithVehicle(CTrainItem::kLocomotive);
    window->SetDontOpen3DView(true);
    window->Start();
    EXPECT_EQ(view.opened, 0);
    EXPECT_TRUE(CTrainControler::GetCTrainControler()->IsRunning());
}

TEST_F(EditorTrainsTest, TheEditorStepsAsideWhileTrainsRunInTheViewWhenTheUserWantsIt) {
    for (bool hide : {true, false}) {
        EditorWithVehicle(CTrainItem::kLocomotive);
        window->SetHideLayoutWhen3DTrainRunning(hide);
        window->Start();
        EXPECT_EQ(window->IsVisible(), !hide) << hide;
        window->Stop(true);
        EXPECT_TRUE(window->IsVisible()) << hide;
        delete window;
        CloseView();
    }
}

TEST_F(EditorTrainsTest, AMovingSteamLocomotiveIsHeardAtTheVolumeOfTheView) {
    CTrainItem* steam = EditorWithVehicle(CTrainItem::kBuiltInSteam);
    CTrainItem* other = new CTrainItem(steam->GetCTrackItem(), CTrainItem::kLocomotive, "");
    window->Start();
    steam->Start();
    steam->SetSpeed(1.0);
    ASSERT_TRUE(steam->IsCanStep());
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    ASSERT_NE(renderer, nullptr);

    const struct {
        CDocumentRenderer::e3DViewType view;
        CTrainItem* camera;
        SInt32 volume;
    } cases[] = {
        {CDocumentRenderer::kOverviewView, nullptr, CMainWindow::kSoundVolumeOverview},
        {CDocumentRenderer::kWalkthroughView, nullptr, CMainWindow::kSoundVolumeOverview},
        {CDocumentRenderer::e3DViewType(1), steam, CMainWindow::kSoundVolumeSteamTrain},
        {CDocumentRenderer::e3DViewType(1), other, CMainWindow::kSoundVolumeOtherTrain},
    };
    for (const auto& c : cases) {
        CTrainItem::SetCameraTrain(c.camera);
        renderer->initCamera(c.view, false);
        ASSERT_EQ(renderer->Get3DViewType(), c.view);
        SInt32 volume = -1;
        EXPECT_TRUE(window->isNeedSound(volume)) << c.view;
        EXPECT_EQ(volume, c.volume) << c.view;
    }
    EXPECT_TRUE(window->GetTrainSound()->IsStarted());
    EXPECT_EQ(sound.plays, 1);
    CTrainItem::SetCameraTrain(nullptr);

    // The user who switched the sound off hears nothing; neither does anyone without the
    // view, nor once the locomotive stands or has crashed.
    SInt32 volume = -1;
    window->SetDontUseSound(true);
    EXPECT_FALSE(window->isNeedSound(volume));
    EXPECT_EQ(volume, 0);
    window->SetDontUseSound(false);
    steam->SetClash(true);
    EXPECT_FALSE(window->isNeedSound(volume));
    steam->SetClash(false);
    steam->SetSpeed(0.0);
    EXPECT_FALSE(window->isNeedSound(volume));
    steam->SetSpeed(1.0);
    CloseView();
    EXPECT_FALSE(window->isNeedSound(volume));

    // Idle time without the view stops the sound; the model's call finds no view and
    // leaves it to the editor.
    window->IdleSound();
    EXPECT_FALSE(window->GetTrainSound()->IsStarted());
    CPaneControlerHook::Get().IdleSound();
    EXPECT_FALSE(window->GetTrainSound()->IsStarted());
}

TEST_F(EditorTrainsTest, RemovedVehiclesGoAtTheNextIdleTime) {
    CTrainItem* head = EditorWithVehicle(CTrainItem::kLocomotive);
    CTrackItem* cell = head->GetCTrackItem();
    std::vector<CTrainItem*> train{head};
    for (int i = 0; i < 2; ++i) train.push_back(new CTrainItem(cell, CTrainItem::kCar, ""));
    for (size_t i = 1; i < train.size(); ++i) {
        train[i - 1]->SetJoinEndTrain(train[i]);
        train[i]->SetJoinBeginTrain(train[i - 1]);
    }
    // A chain that closes on itself is walked once round.
    train.back()->SetJoinEndTrain(head);
    CTrainItem* alone = new CTrainItem(cell, CTrainItem::kLocomotive, "");
    std::vector<CTrainItem::Id> ids;
    for (CTrainItem* vehicle : train) ids.push_back(vehicle->GetId());
    const CTrainItem::Id aloneId = alone->GetId();
    // A parameter that is no live vehicle changes nothing.
    window->ObeyCommand(FOUR_CHAR_CODE("delT"), reinterpret_cast<void*>(uintptr_t(0x10)));
    window->ObeyCommand(FOUR_CHAR_CODE("deAT"), train[1]);
    EXPECT_NE(CTrainItem::FindCTrainItem(ids[0]), nullptr) << "kept until idle time";
    ASSERT_FALSE(window->IsModified());
    window->SpendTime(EventRecord{});
    for (CTrainItem::Id id : ids) EXPECT_EQ(CTrainItem::FindCTrainItem(id), nullptr);
    EXPECT_NE(CTrainItem::FindCTrainItem(aloneId), nullptr);
    EXPECT_TRUE(window->IsModified());
    window->ObeyCommand(FOUR_CHAR_CODE("delT"), alone);
    window->SpendTime(EventRecord{});
    EXPECT_EQ(CTrainControler::GetCTrainControler()->GetTrainCount(), 0);
}

TEST_F(EditorTrainsTest, StoppingTheTrainsStopsTheirSound) {
    CTrainItem* steam = EditorWithVehicle(CTrainItem::kBuiltInSteam);
    window->Start();
    steam->Start();
    steam->SetSpeed(1.0);
    SInt32 volume = 0;
    ASSERT_TRUE(window->isNeedSound(volume));
    ASSERT_TRUE(window->GetTrainSound()->IsStarted());
    window->Stop(false);
    EXPECT_FALSE(window->GetTrainSound()->IsStarted());
    EXPECT_EQ(sound.stops, 1);
}


TEST_F(EditorTrainsTest, ATerminationSignalDuringTheRendererWarningAsksAboutTheLayoutOnlyAfterIt) {
    EditorWithVehicle(CTrainItem::kLocomotive);
    CMainWindow::ChangeDocument();
    LApplication* application = LApplication::GetApplication();
    const EProgramState state = application->GetState();
    application->SetState(EProgramState::ProcessingEvents);
    // Ahead of the view hook's answer: the warning waits (a click on its check box changes
    // nothing), the signal comes, and OK follows some passes later. The question about the
    // changed layout is cancelled, so the test's application goes on.
    DialogAnswer box;
    box.message = FOUR_CHAR_CODE("chbx");
    box.inspect = [](LWindow*) { std::raise(SIGTERM); };
    DialogScript::Answer(kAccelerationDialog, box);
    constexpr UInt32 kPassesToOK = 10;
    DialogAnswer ok;
    ok.afterPasses = kPassesToOK;
    bool signalled = false;
    UInt32 questionsDuringWarning = 0;
    ok.inspect = [&](LWindow*) {
        signalled = application->IsQuitSignalled();
        questionsDuringWarning = DialogScript::ShownCount(CMainWindow::kSaveChangesLayout);
    };
    DialogScript::Answer(kAccelerationDialog, ok);
    DialogAnswer cancel;
    cancel.message = msg_Cancel;
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, cancel);
    window->Start();
    // The warning comes once the view has its context, inside a pass of the loop; the quit
    // follows between passes.
    constexpr int kPatienceMs = 60000;
    QElapsedTimer timer;
    timer.start();
    while (DialogScript::ShownCount(kAccelerationDialog) == 0 && timer.elapsed() < kPatienceMs) {
        application->ProcessNextEvent();
    }
    application->SetState(state);
    EXPECT_EQ(DialogScript::ShownCount(kAccelerationDialog), 1U);
    EXPECT_TRUE(signalled);
    EXPECT_EQ(questionsDuringWarning, 0U) << "the question came up inside the renderer warning";
    EXPECT_EQ(DialogScript::ShownCount(CMainWindow::kSaveChangesLayout), 1U);
    EXPECT_TRUE(window->IsModified()) << "cancelled: nothing saved";
    EXPECT_FALSE(application->IsQuitSignalled());
}

} // namespace
