// The about box (also the start-up splash, during which the item library is indexed), the
// OpenGL information dialog and the help page.
#include "app/CAppearanceApp.h"

#include "items3d/C3DItemObjectControler.h"
#include "items3d/CItemLibraryHook.h"
#include "platform/gl/StTemporaryGLContext.h"
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FSTypes.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/StDialogHandler.h"
#include "util/CMiscUtil.h"
#include "util/Misc.h"
#include "util/ui/CKeyUtil.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"

#include <GL/gl.h>

namespace {

// Runs the about and OpenGL boxes and finds the help page. ShowAboutBox draws its layout, indexes
// the item library the first time it opens, then waits in the dialog loop. While it is open,
// sShowAboutDialog lets the static ShowAboutBoxCallback write progress steps into its text.
// ShowSystemInfo gathers its text from a temporary OpenGL context before it shows the dialog.
// GetHelpFSSpec serves both the status of the help item and OpenHelp, so the two agree on what
// counts as a page.
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kIconsString = 3;
constexpr SInt32 kStepString = 4;
constexpr SInt32 kHelpFolderString = 17;
constexpr SInt32 kHelpFileString = 18;
constexpr SInt32 kHelpNotOpenedString = 154;
constexpr PaneIDT kWaitText = FOUR_CHAR_CODE("wait");
constexpr PaneIDT kOKButton = FOUR_CHAR_CODE("ok  ");
constexpr PaneIDT kInfoText = FOUR_CHAR_CODE("info");
// The title picture, and the one shown instead while Option is held as the box opens.
constexpr PaneIDT kTitlePicture = FOUR_CHAR_CODE("img1");
constexpr PaneIDT kOptionPicture = FOUR_CHAR_CODE("img0");
constexpr SInt16 kOptionKeyCode = 0x3A;
constexpr UInt32 kDrawPasses = 5;
// At sixty ticks to the second the splash stays for three seconds, counted from the start of the
// dialog loop and not from the indexing before it.
constexpr UInt32 kSplashTicks = 180;
constexpr char kLineBreak = '\r';

LWindow* sShowAboutDialog = nullptr;

} // namespace

void CAppearanceApp::ShowAboutBox(bool startUp) {
    static bool sInitC3DItemObjectMap = false;
    const bool option = CKeyUtil::CheckKeyDown(false, kOptionKeyCode);
    StDialogHandler handler(kAboutLayout, nullptr);
    LWindow* dialog = handler.GetDialog();
    // The indexing flag is still unset here, so if the layout fails the indexing is left to the
    // next opening of the box.
    if (dialog == nullptr) return;
    sShowAboutDialog = dialog;
    EraseDialogBackground(dialog);
    if (option) {
        Misc::Show(dialog, kOptionPicture, true);
        Misc::Show(dialog, kTitlePicture, false);
    }
    // The button stays disabled while the indexing keeps the dialog loop from running, and is
    // enabled again just before that loop starts.
    Misc::Disable(dialog, kOKButton);
    dialog->Show();
    dialog->Select();
    // These passes get the box onto the screen before the indexing begins.
    handler.DoPasses(kDrawPasses);
    if (!sInitC3DItemObjectMap) {
        C3DItemObjectControler::InitC3DItemObjectFullPath(false);
        std::string text;
        Misc::SetDescriptor(dialog, kWaitText, std::string(Misc::LoadResorceCString(kStringList, kIconsString, text)));
        // The text is drawn at once, since no event loop runs here to redraw it.
        Misc::Draw(dialog, kWaitText);
        CItemLibraryHook::Get().InitTrainIcon();
        sInitC3DItemObjectMap = true;
        Misc::SetDescriptor(dialog, kWaitText, std::string());
    }
    Misc::Enable(dialog, kOKButton);
    // Any button closes the box, and so does quitting; the splash also closes by itself.
    // Each pass yields to the threads.
    SDialogRun run;
    // Zero means no time limit.
    run.timeoutTicks = startUp ? kSplashTicks : 0;
    run.stopWhen = [this] { return GetState() == EProgramState::Quitting || IsQuitSignalled(); };
    handler.Run(run);
    // Cleared before the handler goes out of scope, so a later progress step finds null and not a
    // closed dialog.
    sShowAboutDialog = nullptr;
}

void CAppearanceApp::ShowAboutBoxCallback(char const* step) {
    if (sShowAboutDialog == nullptr || step == nullptr || step[0] == '\0') return;
    std::string format;
    Misc::LoadResorceCString(kStringList, kStepString, format);
    std::string text;
    const size_t at = format.find("%s");
    // The step replaces the two characters of the first "%s": "Reading %s now" with the step
    // "rails" gives "Reading rails now". The step is joined as plain text, so a percent sign in it
    // does no harm. A format without "%s" is shown as it stands.
    text = at == std::string::npos ? format : format.substr(0, at) + step + format.substr(at + 2);
    Misc::SetDescriptor(sShowAboutDialog, kWaitText, text);
    Misc::Draw(sShowAboutDialog, kWaitText);
}

void CAppearanceApp::ShowSystemInfo() {
    StDialogHandler handler(kSystemInfoLayout, this);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return;
    EraseDialogBackground(dialog);
    std::string text;
    {
        StTemporaryGLContext context;
        auto glText = [](GLenum name) {
            const auto* value = reinterpret_cast<const char*>(glGetString(name));
            // glGetString may return null, and a std::string must not be built from a null
            // pointer.
            return std::string(value != nullptr ? value : "");
        };
        // Without a usable context the text stays empty and the dialog opens all the same.
        if (context.IsReady()) {
            std::string extensions = glText(GL_EXTENSIONS);
            for (char& c : extensions) {
                // OpenGL separates extension names with spaces, so each name gets a line of its
                // own.
                if (c == ' ') c = kLineBreak;
            }
            text = "Vender: " + glText(GL_VENDOR) + kLineBreak + "Renderer: " + glText(GL_RENDERER) + kLineBreak +
                   "Version: " + glText(GL_VERSION) + kLineBreak + kLineBreak + "Extensions:  " + kLineBreak +
                   extensions;
        }
    }
    Misc::SetDescriptor(dialog, kInfoText, text);
    dialog->Show();
    dialog->Select();
    while (handler.DoDialog() == msg_Nothing) {
    }
}

bool CAppearanceApp::GetHelpFSSpec(FSSpec& result) {
    result = FSSpec{};
    std::string folder;
    std::string file;
    Misc::LoadResorceCString(kStringList, kHelpFolderString, folder);
    Misc::LoadResorceCString(kStringList, kHelpFileString, file);
    std::string application;
    CMiscUtil::GetAppBundlePath(application);
    if (application.empty()) return false;
    FSSpec helpFolder;
    Boolean isFolder = false;
    // The folder string is joined to the bundle path with no separator, so one of the two has to
    // supply the slash; the file name gets its slash in the code.
    if (CMiscUtil::FSPathMakeFSSpec((application + folder).c_str(), &helpFolder, &isFolder) != noErr || !isFolder) {
        return false;
    }
    // The page is a file: a folder of its name is no help.
    if (CMiscUtil::FSPathMakeFSSpec((application + folder + "/" + file).c_str(), &result, &isFolder) != noErr ||
        isFolder) {
        // The lookup may have filled in the result for a folder, so it is emptied again before the
        // failure is reported.
        result = FSSpec{};
        return false;
    }
    return !result.name.empty();
}

void CAppearanceApp::SetEnableHelp(bool enable) {
    mHelpEnabled = enable;
}

void CAppearanceApp::OpenHelp() {
    FSSpec page;
    if (!GetHelpFSSpec(page)) return;
    std::string path;
    if (FSMakePath(page, path) != noErr) return;
    if (!AppBundle::OpenLocalFile(path)) {
        CWindowUtil::ShowPpobMessageDlg(Misc::LoadResorceCString(kStringList, kHelpNotOpenedString));
    }
}
