// The texture picker and its grid.
#include "windows/CTextureWindow.h"

#include "geometry/COpenGL.h"
#include "platform/files/FSTypes.h"

#include <algorithm>

namespace {

// Fills the texture picker's grid from the terrain texture folder and resolves texture names to
// files in it. FinishCreateSelf finds the folder, works out how many cells fit and hands both to
// the grid, whose createDirFileFSSpecList narrows the base class's listing to regular files ending
// in png or PNG. The two static lookups also serve other code, such as the texture panes, and
// report failure by returning false.
bool IsTextureName(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot + 1);
    return extension == "png" || extension == "PNG";
}

// A name that stays inside its folder: no path, no "." or "..".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Turns the spec into a path and resolves it again, so an entry that no longer exists fails as
// well as a folder.
bool IsRegularFile(const FSSpec& file) {
    FSSpec resolved;
    Boolean folder = false;
    std::string path;
    return FSMakePath(file, path) == noErr && FSPathMakeFSSpec(path, &resolved, &folder) == noErr && !folder;
}

} // namespace

// --- The grid -------------------------------------------------------------------------------

CTextureView::CTextureView(LStream* stream) : CImageView(stream) {}

void CTextureView::createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool unused,
                                           bool visibleOnly) {
    CImageView::createDirFileFSSpecList(folder, out, unused, visibleOnly);
    std::erase_if(out, [](const FSSpec& item) { return !IsTextureName(item.name) || !IsRegularFile(item); });
    // Compares names character by character, so 10.png comes before 2.png.
    std::sort(out.begin(), out.end(), [](const FSSpec& a, const FSSpec& b) { return a.name < b.name; });
}

// --- The window -----------------------------------------------------------------------------

CTextureWindow::CTextureWindow(LStream* stream) : LWindow(stream) {}

void CTextureWindow::FinishCreateSelf() {
    FSSpec folder;
    auto* grid = dynamic_cast<CTextureView*>(FindPaneByID(kGridPane));
    // Without the folder or the grid pane the window stays open with nothing set up.
    if (!GetTextureFolderFSSpec(folder) || grid == nullptr) return;
    Rect frame{};
    grid->CalcLocalFrameRect(frame);
    // Only whole cells count, but at least one, so a very small frame still gives a usable grid.
    const SInt32 columns = std::max(1, (frame.right - frame.left) / kCellSide);
    const SInt32 rows = std::max(1, (frame.bottom - frame.top) / kCellSide);
    grid->SetupCImageView(folder, rows, columns, true);
    grid->ScrollImageTo(0, 0, true);
}

void CTextureWindow::ListenToMessage(MessageT message, void*) {
    // OK and Cancel do the same here: they just close the window.
    if (message == msg_OK || message == msg_Cancel) DoClose();
}

bool CTextureWindow::GetTextureFolderFSSpec(FSSpec& folder) {
    std::string path;
    COpenGL::GetAppResourceSubFolderPath(COpenGL::TerrainTexture_FolderName, path);
    Boolean isFolder = false;
    // isFolder is read after the call that sets it, and a plain file in the folder's place is
    // refused. Use folder only when the result is true.
    return !path.empty() && FSPathMakeFSSpec(path, &folder, &isFolder) == noErr && isFolder;
}

bool CTextureWindow::GetTextureFileFSSpec(std::string_view name, FSSpec& file) {
    // Emptied first, so each failure below leaves an empty spec; CTexturePane relies on this.
    file = FSSpec{};
    FSSpec folder;
    if (!IsPlainName(name) || !GetTextureFolderFSSpec(folder)) return false;
    // Takes the call's output, so that whatever it writes on an error does not reach file.
    FSSpec found;
    if (FSMakeFSSpec(folder, name, &found) != noErr) return false;
    file = found;
    return true;
}
