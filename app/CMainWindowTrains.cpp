// The layout editor window's trains: starting and stopping the train controller with the
// 3D view (reached through the hooks it registers), and the looping sound of moving steam
// locomotives.
#include "app/CMainWindow.h"

#include "app/CPaneControler.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/ui/LApplication.h"
#include "render/CDocumentRenderer.h"
#include "util/CQuickTimeSound.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewWindow.h"

#include <algorithm>

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kNothingDrivesString = 152;

CMainWindow::ViewWindowHooks sViewWindowHooks;

LCommander* TopCommander(LCommander* commander) {
    while (commander->GetSuperCommander() != nullptr) commander = commander->GetSuperCommander();
    return commander;
}

// Whether the layout has vehicles of which none moves by itself (cars without a
// locomotive): started, nothing would move.
bool NothingDrives(const CTrainControler& controler) {
    const std::vector<CTrainItem*>& vehicles = controler.GetCTrainItemList();
    return !vehicles.empty() && std::none_of(vehicles.begin(), vehicles.end(), [](const CTrainItem* vehicle) {
        return vehicle != nullptr && vehicle->IsCanDrive();
    });
}

bool IsHeard(const CTrainItem* vehicle) {
    return vehicle != nullptr && vehicle->IsSteamLocomotive() && vehicle->IsCanStep() && !vehicle->IsClash() &&
           vehicle->GetSpeed() > 0.0;
}

// Loud while the camera rides a steam train, soft riding another one (or none), between
// the two seen from above or walking.
SInt16 VolumeOfView() {
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    const CDocumentRenderer::e3DViewType view =
        renderer != nullptr ? renderer->Get3DViewType() : CDocumentRenderer::kOverviewView;
    if (view == CDocumentRenderer::kOverviewView || view == CDocumentRenderer::kWalkthroughView) {
        return CMainWindow::kSoundVolumeOverview;
    }
    const CTrainItem* camera = CTrainItem::GetCameraTrain();
    return camera != nullptr && camera->IsSteamLocomotive() ? CMainWindow::kSoundVolumeSteamTrain
                                                            : CMainWindow::kSoundVolumeOtherTrain;
}

} // namespace

void CMainWindow::SetViewWindowHooks(const ViewWindowHooks& hooks) {
    sViewWindowHooks = hooks;
}

void CMainWindow::BringViewWindowToFront() {
    if (C3DViewWindow::GetC3DViewWindow() != nullptr && sViewWindowHooks.bringToFront != nullptr) {
        sViewWindowHooks.bringToFront();
    }
}

void CMainWindow::CloseViewWindow() {
    if (C3DViewWindow::GetC3DViewWindow() != nullptr && sViewWindowHooks.close != nullptr) sViewWindowHooks.close();
}

void CMainWindow::Start() {
    // The trains start all the same; the user learns why nothing will move.
    if (CTrainControler* controler = CTrainControler::GetCTrainControler();
        controler != nullptr && !controler->IsRunning() && NothingDrives(*controler)) {
        std::string message;
        Misc::LoadResorceCString(kStringList, kNothingDrivesString, message);
        CWindowUtil::ShowPpobMessageDlg(message.c_str());
    }
    if (!mDontOpen3DView && C3DViewWindow::GetC3DViewWindow() == nullptr && sViewWindowHooks.open != nullptr) {
        sViewWindowHooks.open(*this);
        // Lets the new window show before the trains move.
        LApplication* application = LApplication::GetApplication();
        if (application != nullptr && TopCommander(this) == application) application->ProcessNextEvent();
    }
    BringViewWindowToFront();
    if (CTrainControler* controler = CTrainControler::GetCTrainControler()) {
        if (!controler->IsRunning()) controler->Start();
        Refresh();
        IdleSound();
    }
    updateButton();
    CPaneControler::UpdateCManagementWindow();
    showHideLayoutWindow(true);
}

void CMainWindow::Stop(bool immediately) {
    if (CTrainControler* controler = CTrainControler::GetCTrainControler()) {
        if (controler->IsRunning()) controler->Stop(immediately);
        Refresh();
    }
    // Stopped trains are not heard, whichever way they stop.
    if (mSound != nullptr) mSound->StopSound();
    updateButton();
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->Refresh();
    showHideLayoutWindow(false);
}

void CMainWindow::IdleSound() {
    if (mSound == nullptr) return;
    SInt32 volume = 0;
    if (!isFrontProcess() || C3DViewWindow::GetC3DViewWindow() == nullptr || !isNeedSound(volume)) {
        mSound->StopSound();
        return;
    }
    if (!mSound->IsStarted()) return;
    if (mSound->GetVolume() != volume) mSound->SetVolume(SInt16(volume));
    mSound->IdleSound();
}

bool CMainWindow::isNeedSound(SInt32& volume) {
    volume = 0;
    // The sound is for users who have not switched it off.
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (mDontUseSound || C3DViewWindow::GetC3DViewWindow() == nullptr || controler == nullptr) return false;
    const std::vector<CTrainItem*>& vehicles = controler->GetCTrainItemList();
    const bool needed = std::any_of(vehicles.begin(), vehicles.end(), IsHeard);
    if (needed && mSound != nullptr) {
        mSound->StartSound();
        volume = VolumeOfView();
    }
    return needed;
}
