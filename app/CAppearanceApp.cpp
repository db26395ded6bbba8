// The application object: construction, the start event, start-up, the desktop's events,
// quitting and shut-down.
#include "app/CAppearanceApp.h"
#include "app/CScrollWheelHandler.h"

#include "app/CMainWindow.h"
#include "app/CToolWindowTable.h"
#include "model/CTrackControlItemManager.h"
#include "model/CTrackItemBoundingBox.h"
#include "model/CTrainControler.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/LPeriodical.h"
#include "util/CMiscUtil.h"
#include "util/CVersionUtil.h"
#include "util/ui/FileMessages.h"
#include "windows/CPreferenceWindow.h"

#include <stdexcept>

namespace {

// Carries the program from its first event to its last save. PostStartEvent queues a one-shot
// periodical that feeds HandleAppleEvent once the loop runs; the open-application and
// open-documents cases both pass through StartUp, which shows the splash, makes the editor window
// and reopens tool windows from a stored flags word. The destructor writes that word back before
// it closes those windows. Commands are answered here or handed to the editor window while it is
// the front regular window. mStartError keeps the reason for a failed start.
constexpr std::size_t kFlagsSize = 4;

} // namespace

// The first event of the run, delivered from the event loop once it runs.
class CAppearanceApp::StartEvent : public LPeriodical {
public:
    StartEvent(CAppearanceApp& application, std::vector<FSSpec> documents)
        : mApplication(application), mDocuments(std::move(documents)) {}
    void SpendTime(const EventRecord&) override {
        // Stopping comes before the event is handled, because handling it runs the splash's own
        // loop; a periodical still repeating could deliver the event a second time.
        StopRepeating();
        mApplication.HandleAppleEvent(mDocuments.empty() ? ae_OpenApplication : ae_OpenDocuments, mDocuments);
    }

private:
    CAppearanceApp& mApplication;
    std::vector<FSSpec> mDocuments;
};

CAppearanceApp* CAppearanceApp::sCAppearanceApp = nullptr;

CAppearanceApp::CAppearanceApp() {
    // The layouts name their classes by id, so the registry has to be filled before the first
    // window is read.
    RegisterClasses();
    CVersionUtil::getCurrentAppVersion(mAppVersion);
    CMiscUtil::getCurrentAppVersion(mFloatVersion);
    // The hold timers of signals and stations run from start to quit.
    CTrackControlItemManager::InitCTrackControlItemManager();
    mWheelHandler = std::make_unique<CAppScrollWheelHandler>(false, 1);
    file_messages::RegisterRefusedNameNotice();
    // The first object made becomes the one GetCAppearanceApp returns; the destructor clears the
    // pointer only if it is its own.
    if (sCAppearanceApp == nullptr) sCAppearanceApp = this;
}

// The flags are collected before CloseAll runs; read afterwards, the word would describe a program
// with no tool windows open.
CAppearanceApp::~CAppearanceApp() {
    // The flags word of the tool windows open now, for the next start.
    const UInt32 flags = CToolWindowTable::FlagsOfOpenWindows();
    std::string bytes;
    {
        ByteWriter writer(bytes);
        writer.WriteU32(flags);
    }
    CPreferenceWindow::SavePreferenceData(kFlagsType, kFlagsNumber, bytes.data(), SInt32(bytes.size()));
    CToolWindowTable::CloseAll();
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->DoClose();
    delete mStartEvent;
    CTrackItemBoundingBox::DisposeRoot();
    CTrainControler::DisposeCTrainControler();
    CTrackControlItemManager::DisposeCTrackControlItemManager();
    if (sCAppearanceApp == this) sCAppearanceApp = nullptr;
}

void CAppearanceApp::PostStartEvent(const std::vector<FSSpec>& documents) {
    // A second call replaces the event queued before it; on the first call the pointer is null and
    // the delete does nothing.
    delete mStartEvent;
    // The event holds its own copy of the list, so the caller's vector need not outlive this call.
    mStartEvent = new StartEvent(*this, documents);
    mStartEvent->StartRepeating();
}

void CAppearanceApp::MakeMenuBar() {
    if (LMenuBar::Make(kMenuBarID) == nullptr) {
        // The reason is stored before the throw, so StartError() has it whoever catches the
        // exception. Run leaves it alone, since it fills in its general message only when no
        // reason is set.
        mStartError = "the menus could not be read: " + LMenuBar::LastError();
        throw std::runtime_error(mStartError);
    }
}

void CAppearanceApp::Run() {
    LApplication::Run();
    if (mStartError.empty() && GetState() == EProgramState::StartingUp) mStartError = "the program could not start";
}

void CAppearanceApp::FailStart(const std::string& reason) {
    mStartError = reason;
    SetState(EProgramState::Quitting);
}

void CAppearanceApp::StartUp() {
    static bool sStartUpFlg = false;
    static bool sShowStartupAboutBox = false;
    // Open-documents events come through here too, so later calls return at once. The flag is set
    // before the splash, which means an event handled during the splash cannot start a second
    // start-up.
    if (sStartUpFlg) return;
    sStartUpFlg = true;
    std::string bytes;
    CPreferenceWindow::LoadPreferenceData(kFlagsType, kFlagsNumber, bytes);
    UInt32 flags = 0;
    // A missing record or one of another length leaves the flags at 0.
    if (bytes.size() == kFlagsSize) {
        ByteReader reader(bytes);
        reader.ReadU32(flags);
    }
    if (!sShowStartupAboutBox) {
        sShowStartupAboutBox = true;
        ShowAboutBox(true);
    }
    // A quit during the splash ends the run here (a signal's once the loop takes it).
    if (GetState() == EProgramState::Quitting || IsQuitSignalled()) return;
    if (CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, this) == nullptr) {
        FailStart("the layout editor window could not be made: " + LWindow::LastLayoutError());
        return;
    }
    CToolWindowTable::OpenFromFlags(flags, this);
}

void CAppearanceApp::DoAEOpen(const std::vector<FSSpec>& event, std::vector<FSSpec>& documents) {
    // An empty event adds nothing, and the caller then finds its own list empty.
    if (!event.empty()) documents.push_back(event.front());
}

void CAppearanceApp::HandleAppleEvent(SInt32 number, const std::vector<FSSpec>& event) {
    switch (number) {
    case ae_OpenDocuments: {
        std::vector<FSSpec> documents;
        DoAEOpen(event, documents);
        StartUp();
        CMainWindow* window = CMainWindow::GetCMainWindow();
        // The window is null after a failed or abandoned start. CheckSaveFile comes last, so it
        // runs only when there is a document to load, and a false result keeps the present layout.
        if (window == nullptr || documents.empty() || !window->CheckSaveFile()) return;
        // A file that is no layout stays out of the recent files.
        if (window->LoadFile(documents.front()) == noErr) window->AddOpenHistory(documents.front());
        if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
        return;
    }
    case ae_Quit: {
        CMainWindow* window = CMainWindow::GetCMainWindow();
        if (window != nullptr && !window->CheckSaveFile()) return;
        DoQuit();
        return;
    }
    case ae_OpenApplication: StartUp(); return;
    case ae_Preferences: DoPreferences(); return;
    default: return;
    }
}

// The result is true for commands answered here and also for those nothing takes; the editor
// window's own answer is passed on unchanged.
Boolean CAppearanceApp::ObeyCommand(CommandT command, void* ioParam) {
    if (command == cmd_Quit) {
        if (CMainWindow* window = CMainWindow::GetCMainWindow(); window != nullptr && !window->CheckSaveFile()) {
            // A refused save check drops the quit, but the command still counts as handled.
            return true;
        }
        DoQuit();
        return true;
    }
    if (command == CMainWindow::cmd_SystemInfo) {
        ShowSystemInfo();
        return true;
    }
    if (command == cmd_About) {
        ShowAboutBox(false);
        return true;
    }
    if (command == cmd_Help) {
        OpenHelp();
        return true;
    }
    // Commands from a floating tool window reach the editor behind it.
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window != nullptr && LWindow::FetchFrontRegularWindow() == window) return window->ObeyCommand(command, ioParam);
    return true;
}

void CAppearanceApp::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                       UInt16& outMark, Str255 outName) {
    if (command == CMainWindow::cmd_SystemInfo || command == cmd_About) {
        outEnabled = true;
        return;
    }
    if (command == cmd_Help) {
        FSSpec page;
        // The page is looked up on each status request, so the item goes grey if the page
        // disappears while the program runs.
        outEnabled = mHelpEnabled && GetHelpFSSpec(page);
        return;
    }
    LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    // The editor window is asked only about commands the framework left disabled, so it cannot
    // override an item already enabled.
    if (outEnabled) return;
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window != nullptr && LWindow::FetchFrontRegularWindow() == window) {
        window->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

void CAppearanceApp::DoPreferences() {
    // This goes straight to the editor window without the front window test of ObeyCommand; with
    // no editor window nothing happens.
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->ObeyCommand(kPreferencesCommand, nullptr);
}
