// CPaneControler: the model's calls into the windows, and their registration with the
// model.
#include "app/CPaneControler.h"

#include "app/CMainTrackView.h"
#include "app/CLandscapeItemPane.h"
#include "app/CMainWindow.h"
#include "app/CTrainItemPane.h"
#include "items3d/CImageUtil.h"
#include "model/CLandscapeItem.h"
#include "model/CPaneControlerHook.h"
#include "model/CVantorelDocument.h"
#include "platform/RecordFields.h"
#include "platform/ByteReader.h"
#include "render/CDocumentRenderer.h"
#include "util/CMiscUtil.h"
#include "util/image/OffscreenImages.h"
#include "windows/C3DViewWindow.h"
#include "windows/CControlWindow.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CManagementWindow.h"

#include <string>

namespace {

// Carries the layout model's calls to the windows that happen to be open. RegisterWithModel hands
// the model one hook object, whose overrides go on to the static CPaneControler functions or, for
// train panes and icons, straight to CTrainItemPane. The static functions keep no window pointers:
// each call asks anew, so a window may close between two calls. The train speed falls back on the
// stored preference block, and a new depth list ends with the ground's display lists being
// dropped.
constexpr FourCharCode kPreferenceType = FOUR_CHAR_CODE("PreW");
constexpr SInt32 kPreferenceNumber = 1001;

// The stored preference block when it has its full length, else the defaults.
void LoadPreferenceBlock(CVantorelDocument::PreferenceData& preferences) {
    // The defaults go in first, so both ways out below, a failed load and a block of another size,
    // leave a complete record. The caller gets no sign of which it was.
    CVantorelDocument::GetDefaultPreferenceData(preferences);
    std::string bytes;
    if (!CMiscUtil::LoadPreferenceData(kPreferenceType, kPreferenceNumber, bytes) ||
        bytes.size() != CVantorelDocument::PreferenceData::kSize)
        return;
    ByteReader reader(bytes);
    ReadRecord(reader, preferences);
}

// The model's hook, forwarding every call to the static functions.
class CPaneControlerModelHook : public CPaneControlerHook {
public:
    void ChangeDocument() override { CPaneControler::ChangeDocument(); }
    void UpdateCManagementWindow() override { CPaneControler::UpdateCManagementWindow(); }
    void UpdateCMainWindowButton() override { CPaneControler::UpdateCMainWindowButton(); }
    void UpdateCControlWindowButton() override { CPaneControler::UpdateCControlWindowButton(); }
    SInt32 UpdateCLandscapeControlButton(CLandscapeItem* item) override {
        return CPaneControler::UpdateCLandscapeControlButton(item);
    }
    bool IsRecordingMovie() override { return CPaneControler::IsRecordingMovie(); }
    void IdleSound() override { CPaneControler::IdleSound(); }
    bool GetDontUseATS() override { return CPaneControler::GetDontUseATS(); }
    void GetCMainWindowTrainSpeed(SInt32& speed, SInt32& maximum) override {
        CPaneControler::GetCMainWindowTrainSpeed(speed, maximum);
    }
    void disposeCLandscapeItemDisplayList() override {
        CPaneControler::disposeCLandscapeItemDisplayList();
    }
    void disposeCLandscapeItemTrackDisplayList(CLandscapeItem* item) override {
        CPaneControler::disposeCLandscapeItemTrackDisplayList(item);
    }
    void GetTrackRoadSize(SInt32 lineType, double size, double& width, double& height,
                          double& raise) override {
        CPaneControler::GetTrackRoadSize(lineType, size, width, height, raise);
    }
    CTrainItemPane* CreateCTrainItemPane(CTrainItem* vehicle, SInt32 level) override {
        return CTrainItemPane::CreateCTrainItemPane(vehicle, CMainTrackView::GetCMainTrackView(level));
    }
    void AdjustTrainItemPane(CTrainItemPane* pane) override { pane->adjustTrack(); }
    void RefreshTrainItemPane(CTrainItemPane* pane) override { pane->Refresh(); }
    void DisposeTrainItemPane(CTrainItemPane* pane) override {
        // The refresh needs the living pane, so it comes before the delete; the model's pointer is
        // dead afterwards.
        pane->Refresh();
        delete pane;
    }
    void InitTrainIcon() override { CTrainItemPane::InitTrainIcon(); }
    void disposeTrainIcon() override { CTrainItemPane::disposeTrainIcon(); }
};

} // namespace

void CPaneControler::RegisterWithModel() {
    // A function static is built on the first call and lasts until the program ends, so the
    // pointer handed to the model stays valid and a second call registers the same object.
    static CPaneControlerModelHook sHook;
    CPaneControlerHook::Register(&sHook);
}

void CPaneControler::ChangeDocument() {
    CMainWindow::ChangeDocument();
}

void CPaneControler::UpdateCMainWindowButton() {
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->updateButton();
}

void CPaneControler::IdleSound() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window != nullptr && C3DViewWindow::GetC3DViewWindow() != nullptr) window->IdleSound();
}

// Each call below does nothing while its window is closed.

void CPaneControler::UpdateCManagementWindow() {
    CManagementWindow::UpdateWindow();
}

void CPaneControler::UpdateCControlWindowButton() {
    CControlWindow::UpdateButtons();
}


SInt32 CPaneControler::UpdateCLandscapeControlButton(CLandscapeItem* item) {
    if (CLandscapeControlView* view = CLandscapeControlView::GetCLandscapeControlView()) view->UpdateControl(item);
    return 0;
}

bool CPaneControler::IsRecordingMovie() {
    C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
    return view != nullptr && view->IsRecordingMovie();
}

bool CPaneControler::GetDontUseATS() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    return window != nullptr && window->GetDontUseATS();
}

void CPaneControler::GetCMainWindowTrainSpeed(SInt32& speed, SInt32& maximum) {
    speed = 0;
    maximum = 0;
    if (CControlWindow* panel = CControlWindow::GetCControlWindow()) {
        panel->GetSpeed(&speed, &maximum);
        return;
    }
    // With the panel closed the block is loaded again on each call, nothing being cached here.
    CVantorelDocument::PreferenceData preferences;
    LoadPreferenceBlock(preferences);
    speed = preferences.trainSpeed;
    maximum = CPaneControlerHook::kTrainSpeedMaximum;
}

void CPaneControler::disposeCLandscapeItemDisplayList() {
    if (CDocumentRenderer::GetCDocumentRenderer() != nullptr)
        CDocumentRenderer::DisposeTerrainDisplayList();
}

void CPaneControler::disposeCLandscapeItemTrackDisplayList(CLandscapeItem* item) {
    if (item == nullptr || C3DViewWindow::GetC3DViewWindow() == nullptr) return;
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    std::vector<CTrackItem*> cells;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        // Without a renderer the levels are still walked but nothing is dropped; a level where the
        // search finds no cell is skipped.
        if (!item->FindCTrackItem(cells, level) || renderer == nullptr) continue;
        for (CTrackItem* cell : cells)
            if (cell != nullptr) renderer->DisposeTrackDisplayList(cell);
    }
    // Reached with or without a renderer; only a null item or a closed 3D view window keeps the
    // tunnels from being recomputed.
    CTrackItem::RecalcTrackTunnelInfo();
}

void CPaneControler::GetTrackRoadSize(SInt32 lineType, double size, double& width, double& height,
                                      double& raise) {
    CDocumentRenderer::GetTrackRoadSize(lineType, size, width, height, raise);
}

void CPaneControler::planeImage2DepthList(CLandscapeItem* item, char const* data, SInt32 length,
                                          std::vector<std::vector<double>>&) {
    // These early returns leave both the depths and the display lists as they were.
    if (item == nullptr || data == nullptr || length <= 0) return;
    GWorldPtr image = nullptr;
    // When no image can be made from the data, the item keeps its old depths, but the two steps
    // after the block still run.
    if (CLandscapeItemPane::planeImage2Gworld(data, length, image)) {
        SInt32 columns = 0, rows = 0;
        item->calcMeshCount(columns, rows);
        // Column and row counts come from the item's own mesh, so the depths match the mesh they
        // are for.
        CImageUtil::convertImage2DepthList(image, columns, rows, item->GetDepthList());
    }
    // Stands outside the block so that the image is released on either outcome; it began as null
    // for a conversion that sets nothing.
    DisposeOP(image);
    // Display lists built from the old depths would go on being drawn, so they are dropped last,
    // once the new depths are in.
    disposeCLandscapeItemDisplayList();
}
