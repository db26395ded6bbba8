// CAppearanceApp: the application object. It registers every window and view class,
// answers the open-application, open-documents and quit events (start-up with the splash
// and the editor window, loading the first document, the save check before quitting),
// routes the application's commands and reopens the tool windows of the last run.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/ui/LApplication.h"

class CAppScrollWheelHandler;

#include <memory>
#include <string>
#include <vector>

class CAppearanceApp : public LApplication {
public:
    // The events of the desktop, by the framework's numbers.
    static constexpr SInt32 ae_OpenApplication = 1001;
    static constexpr SInt32 ae_OpenDocuments = 1002;
    static constexpr SInt32 ae_Quit = 1004;
    static constexpr SInt32 ae_Preferences = 1006;
    static constexpr CommandT kPreferencesCommand = 27;

    static constexpr ResIDT kMenuBarID = 128;
    static constexpr CommandT cmd_Help = FOUR_CHAR_CODE("Help");
    static constexpr ResIDT kAboutLayout = 11000;
    static constexpr ResIDT kSystemInfoLayout = 11116;
    static constexpr FourCharCode kFlagsType = FOUR_CHAR_CODE("wind");
    static constexpr SInt16 kFlagsNumber = 0;

    CAppearanceApp();
    ~CAppearanceApp() override;

    static CAppearanceApp* GetCAppearanceApp() { return sCAppearanceApp; }

    UInt16 GetAppVersion() const { return mAppVersion; }
    float GetAppFloatVersion() const { return mFloatVersion; }

    // Queues the first event: open-application without documents, else open-documents.
    void PostStartEvent(const std::vector<FSSpec>& documents);
    // The framework's start, then the loop; a failed start is kept for StartError().
    void Run() override;
    // Why the program could not start; empty when it started.
    const std::string& StartError() const { return mStartError; }

    virtual void StartUp();
    virtual void HandleAppleEvent(SInt32 number, const std::vector<FSSpec>& documents);
    // The first document of the event's list (later ones are never looked at).
    static void DoAEOpen(const std::vector<FSSpec>& event, std::vector<FSSpec>& documents);

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;
    virtual void DoPreferences();

    // The about box: at start-up a splash during which the item library is indexed, which
    // closes by itself; from the menu it waits for its button.
    virtual void ShowAboutBox(bool startUp);
    static void ShowAboutBoxCallback(char const* step);
    // The OpenGL implementation's vendor, renderer, version and extensions.
    virtual void ShowSystemInfo();
    // Opens the help page beside the program in the desktop's browser; says so when
    // nothing could open it.
    virtual void OpenHelp();
    // The layout editor window enables the help as it is activated and disables it as it
    // is deactivated; the help item is enabled only while the help page can be found.
    virtual void SetEnableHelp(bool enable);
    // The help page: string 18 inside the folder of string 17 beside the program.
    virtual bool GetHelpFSSpec(FSSpec& result);

    // Every window and view class of the program, by its class id.
    static void RegisterClasses();

protected:
    void MakeMenuBar() override;

private:
    // Notes why the program cannot start and ends the loop.
    void FailStart(const std::string& reason);

    static CAppearanceApp* sCAppearanceApp;

    UInt16 mAppVersion = 0;
    // The mouse wheel's scrolling and zooming, from construction to destruction.
    std::unique_ptr<CAppScrollWheelHandler> mWheelHandler;
    float mFloatVersion = 0;
    bool mHelpEnabled = false;
    std::string mStartError;
    class StartEvent;
    StartEvent* mStartEvent = nullptr;
};
