// vantorel: the program. Registers the hooks through which the lower libraries reach the
// upper ones, starts the application with the first argument as the layout to open, and
// runs it until quit.
#include "app/CAppearanceApp.h"
#include "app/CLandscapeItemPane.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrackItemPane.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/import/ImportProgress.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "platform/process/QuitSignals.h"
#include "platform/quickdraw/GuiApplication.h"
#include "platform/ui/UFileChooser.h"
#include "render/CDocumentRenderer.h"
#include "util/CMiscUtil.h"
#include "util/StTemporaryResSounds.h"
#include "windows/C3DItemWindow.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The FSSpec of a command-line path, also for a path whose folder is missing (the load
// then says the file was not found).
FSSpec ArgumentSpec(const char* argument) {
    FSSpec spec;
    const OSErr err = CMiscUtil::FSPathMakeFSSpec(argument, &spec, nullptr);
    if (err == noErr || err == fnfErr) return spec;
    const std::filesystem::path path = std::filesystem::absolute(argument);
    return FSSpec{path.parent_path().string(), path.filename().string()};
}

void RegisterHooks() {
    CVantorelDocument::RegisterWithFacade();
    CVantorelDocument::RegisterWithItemDrawing();
    CDocumentRenderer::RegisterWithModel();
    CDocumentRenderer::RegisterWithFacade();
    C3DObjectUtil::RegisterWithUtil();
    CPaneControler::RegisterWithModel();
    CTrackItemPane::RegisterWithModel();
    CLandscapeItemPane::RegisterWithModel();
    // Every scan of the item library ends by making the train controller.
    CTrainControler::RegisterWithItemLibrary();
    C3DItemWindow::RegisterWithItemLibrary();
    CMainWindow::RegisterWithWindows();
    CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
    // Model imports report their progress in the editor window's progress window.
    import_progress::SetProgressProc(&CMainWindow::CallbackProgressProc);
    CDocumentRenderer::SetBackgroundColorProvider([](RGBColor& color) {
        CMainWindow* window = CMainWindow::GetCMainWindow();
        if (window != nullptr) window->GetBackgroundColor(color);
        return window != nullptr;
    });
}

} // namespace

int main(int argc, char** argv) {
    // Before anything makes a temporary file: a termination signal from now on waits for
    // the loop, which ends the program cleanly.
    quitsignals::Install();
    RegisterHooks();
    std::vector<FSSpec> documents;
    // Only the first document is opened, as the desktop's open event does.
    if (argc > 1) documents.push_back(ArgumentSpec(argv[1]));
    std::string failure;
    {
        // The sounds' temporary files live from start to quit.
        StTemporaryResSounds sounds;
        CAppearanceApp application;
        application.PostStartEvent(documents);
        application.Run();
        failure = application.StartError();
    }
    EndGuiApplication();
    if (!failure.empty()) {
        std::fprintf(stderr, "vantorel: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
