// The layout resize: the layout written out, the editor cleared at the new size and the
// layout read back moved by the anchor's offset, all inside the critical section. The
// clearing sets the environment and ground textures to their defaults; the layout keeps its
// own (the light returns to the centre of the new extent).
#include "windows/CLayoutSizeWindow.h"

#include "geometry/vertex.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "util/StThreadCritical.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CManagementWindow.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr SInt32 kLevels = 5;
constexpr SInt32 kLandscapeLayer = 5;

} // namespace

bool CLayoutSizeWindow::ResizeLayout(SInt32 columns, SInt32 rows, TrackCell const& offset, TrackCell const& end) {
    CEditorHook& editor = CEditorHook::Get();
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    CTrainControler* trains = CTrainControler::GetCTrainControler();
    if (document == nullptr || trains == nullptr || !editor.HasLayoutViews()) return false;
    if (columns < kMinSize || columns > kMaxSize || rows < kMinSize || rows > kMaxSize) return false;
    const StThreadCritical critical;
    const SInt32 currentLevel = editor.GetLevel();
    SInt32 oldColumns = 0;
    SInt32 oldRows = 0;
    editor.GetGridSize(oldColumns, oldRows);
    if (oldColumns == columns && oldRows == rows) return true;

    trains->Stop(true);
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->DoClose();
    std::string pictures;
    CLandscapeItem::ArchiveAll(pictures);
    std::string vehicles;
    trains->Archive(vehicles);
    std::array<std::string, kLevels> levels;
    const TrackCell oldEnd{SInt16(oldColumns), SInt16(oldRows)};
    for (SInt32 level = kLevels - 1; level >= 0; --level) {
        editor.ArchiveTrackLevel(level, TrackCell{0, 0}, oldEnd, levels[size_t(level)]);
    }
    CVantorelDocument::EnvironmentInfo environment;
    document->GetEnvironmentInfo(environment);
    CVantorelDocument::TerrainTextureInfo textures;
    document->GetTerrainTexture(textures);

    editor.ResizeAndClearEditor(columns, rows);
    editor.SwitchLevel(kLandscapeLayer);
    CLandscapeItem::UnArchiveAll(pictures.data(), SInt32(pictures.size()), SInt32(offset.column) * TrackCell::kCellPixels,
                                 SInt32(offset.row) * TrackCell::kCellPixels);
    for (SInt32 level = kLevels - 1; level >= 0; --level) {
        editor.SwitchLevel(level);
        editor.UnArchiveTrackLevel(level, levels[size_t(level)], offset, end);
    }
    editor.SwitchLevel(0);
    trains->UnArchive(vehicles, &offset);

    document->SetEnvironmentInfo(&environment);
    document->SetTerrainTexture(textures);
    document->SetEnvironmentLightPos(vertex{0, 0, 0});
    editor.UpdateLandscapeView();
    editor.SwitchLevel(currentLevel);
    editor.ScrollEditorBy(std::max<SInt32>(offset.column, 0) * TrackCell::kCellPixels,
                          std::max<SInt32>(offset.row, 0) * TrackCell::kCellPixels);
    CTrackControlItem::ReCalcControlIndexNumber();
    // The layout was cleared before its vehicles and environment came back: the editor and
    // the panels learn of them now.
    editor.UpdateEditorButtons();
    CManagementWindow::UpdateWindow();
    CLandscapeControlWindow::FollowOpenedLayout();
    return true;
}
