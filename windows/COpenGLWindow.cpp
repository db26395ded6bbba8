// COpenGLWindow: creation, the live list, drawing through the GL view and snapshots.
#include "windows/COpenGLWindow.h"

#include "items3d/import/GLModelData.h"
#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/WindowBackground.h"
#include "platform/ui/UReanimator.h"
#include "windows/COpenGLView.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Draws a window's OpenGL content through its child view and reads frames back into an offscreen
// picture. A paint of the view reaches PaintGL, which draws only once initGL has set the ready
// mark; Refresh and DrawGLNow go the other way, from the window to the view. A snapshot needs the
// flag set first, then a buffer, then a finished frame in the bound framebuffer. The constructor
// and destructor keep the shared list of live windows in step.
constexpr SInt32 kBytesPerPixel = 4;
// GL_MESA_pack_invert: glReadPixels delivers the top row first.
constexpr GLenum kPackInvertMesa = 0x8758;

// Whether the current context reads rows top first on request (asked once: every context
// of the process comes from the same driver).
bool HasPackInvert() {
    // The first call's answer is kept for the whole run, so that call needs a current context: a
    // null extension string would settle it at false.
    static const bool sHasPackInvert = [] {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions != nullptr && std::strstr(extensions, "GL_MESA_pack_invert") != nullptr;
    }();
    return sHasPackInvert;
}

std::vector<COpenGLWindow*>& WindowList() {
    static std::vector<COpenGLWindow*> sCOpenGLWindowList;
    return sCOpenGLWindowList;
}

} // namespace

COpenGLWindow::COpenGLWindow(LStream* stream) : LWindow(stream) {
    WindowList().push_back(this);
}

COpenGLWindow::~COpenGLWindow() {
    // With the mark cleared first, a paint that still arrives during the teardown draws nothing.
    mGLReady = 0;
    mSnapshotFlag = 0;
    disposeSnapshotBuffer();
    // The imported models' textures belong to this context: they go with it.
    if (COpenGLView* view = GetGLView(); view != nullptr && view->MakeCurrent()) {
        GLModelData::disposeTexture();
        view->DoneCurrent();
    }
    auto& list = WindowList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

COpenGLWindow* COpenGLWindow::CreateWindow(ResIDT layoutID, LCommander* superCommander) {
    auto* window = UReanimator::ReadWindowAs<COpenGLWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    // Called from here and not from the constructor, where a virtual call would not reach a
    // subclass's version and the layout's panes would not be built yet.
    window->FinishCreateSelf();
    window->Show();
    return window;
}

void COpenGLWindow::invertGLImage(char* image, char* scratch, SInt32 byteCount, SInt32 rowBytes) {
    if (image == nullptr || scratch == nullptr || rowBytes <= 0 || byteCount < rowBytes) return;
    // Only whole rows are turned: 10 bytes in rows of 4 give 2 rows, and the last 2 bytes stay as
    // they were.
    const SInt32 rows = byteCount / rowBytes;
    for (SInt32 row = 0; row < rows; ++row) {
        std::memcpy(scratch + size_t(rows - 1 - row) * size_t(rowBytes), image + size_t(row) * size_t(rowBytes),
                    size_t(rowBytes));
    }
    std::memcpy(image, scratch, size_t(rows) * size_t(rowBytes));
}

void COpenGLWindow::ReadFrameTopDown(char* image, char* scratch, SInt32 width, SInt32 height) {
    // Alignment 4 and row length 0 pack the rows without gaps, width * 4 bytes each, which the row
    // copies below and the snapshot image count on. A row length left set by other drawing code
    // would spread the rows past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, kBytesPerPixel);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (HasPackInvert()) {
        // Mesa turns the rows over while it reads.
        glPixelStorei(kPackInvertMesa, GL_TRUE);
        // The packed type puts alpha in the top byte of a 32-bit word and blue in the lowest,
        // whatever the byte order of the host.
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image);
        // Pack settings stay with the context, so the inversion is switched off again; later reads
        // in this context would otherwise come out upside down.
        glPixelStorei(kPackInvertMesa, GL_FALSE);
        return;
    }
    // Read bottom row first into the scratch, then copied once row by row in reverse.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, scratch);
    const size_t rowBytes = size_t(width) * kBytesPerPixel;
    for (SInt32 row = 0; row < height; ++row) {
        // With a height of 3, row 0 goes to row 2, row 1 stays in the middle and row 2 goes to row
        // 0.
        std::memcpy(image + size_t(height - 1 - row) * rowBytes, scratch + size_t(row) * rowBytes, rowBytes);
    }
}

bool COpenGLWindow::GetCOpenGLWindowList(std::vector<COpenGLWindow*>& windows) {
    // The caller gets a copy, so closing windows while walking it does not disturb the walk,
    // though its pointers to closed windows then dangle.
    windows = WindowList();
    return !windows.empty();
}

// --- Creation and drawing ------------------------------------------------------------------

void COpenGLWindow::FinishCreateSelf() {
    initGL();
}

void COpenGLWindow::initGL() {
    mGLReady = 1;
}

void COpenGLWindow::PaintGL() {
    if (mGLReady != 0) drawGL();
}

void COpenGLWindow::Refresh() {
    LPane::Refresh();
    if (COpenGLView* view = GetGLView()) view->UpdateGL();
}

bool COpenGLWindow::DrawGLNow() {
    COpenGLView* view = GetGLView();
    return view != nullptr && view->DrawNow();
}

void COpenGLWindow::DrawSelf() {
    SDimension16 size;
    GetFrameSize(size);
    const Rect all{0, 0, size.height, size.width};
    const RGBColor background = WindowBackgroundColor(this);
    RGBBackColor(&background);
    EraseRect(&all);
}

void COpenGLWindow::Activate() {
    LWindow::Activate();
    Refresh();
}

void COpenGLWindow::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    LWindow::ResizeFrameTo(width, height, refresh);
    Refresh();
    // HasContext also makes the view's context current, so a subclass's initGL may issue GL calls
    // here.
    if (HasContext()) initGL();
}

COpenGLView* COpenGLWindow::GetGLView() const {
    return dynamic_cast<COpenGLView*>(const_cast<COpenGLWindow*>(this)->FindPaneByID(COpenGLView::kPaneID));
}

bool COpenGLWindow::HasContext() const {
    COpenGLView* view = GetGLView();
    // The width is tested first, so a view without a drawing area never has its context made
    // current. Callers rely on the side effect: after true, GL calls go to this view.
    return view != nullptr && view->DeviceWidth() > 0 && view->MakeCurrent();
}

void COpenGLWindow::GetGLSize(SInt32& width, SInt32& height) const {
    if (COpenGLView* view = GetGLView()) {
        width = view->DeviceWidth();
        height = view->DeviceHeight();
        return;
    }
    SDimension16 size;
    GetFrameSize(size);
    width = size.width;
    height = size.height;
}

// --- Snapshots -------------------------------------------------------------------------------

bool COpenGLWindow::initSnapshotBuffer() {
    if (mSnapshotFlag == 0 || !HasContext()) return false;
    SInt32 width = 0;
    SInt32 height = 0;
    GetGLSize(width, height);
    return initSnapshotBuffer(0, 0, width, height);
}

bool COpenGLWindow::initSnapshotBuffer(SInt32, SInt32, SInt32 width, SInt32 height) {
    if (mSnapshotFlag == 0 || !HasContext()) return false;
    // A complete buffer of the same size is kept, and its frame count runs on. Another size goes
    // through disposeSnapshotBuffer, which also sets the count back to 0.
    if (width == mSnapshotWidth && height == mSnapshotHeight && checkSnapshotBuffer()) return true;
    disposeSnapshotBuffer();
    if (width <= 0 || height <= 0) return false;
    mSnapshotWidth = width;
    mSnapshotHeight = height;
    const size_t bytes = size_t(width) * size_t(height) * kBytesPerPixel;
    // A failed allocation gives null instead of throwing; the test below then drops whatever was
    // made, so the buffer is either complete or absent. A 640 x 480 area takes 1,228,800 bytes for
    // each of the two blocks.
    mPixelsA.reset(new (std::nothrow) char[bytes]);
    mPixelsB.reset(new (std::nothrow) char[bytes]);
    const Rect bounds{0, 0, SInt16(height), SInt16(width)};
    if (mPixelsA == nullptr || mPixelsB == nullptr ||
        NewGWorldFromPtr(&mSnapshotImage, 32, &bounds, nullptr, nullptr, 0, mPixelsA.get(),
                         width * kBytesPerPixel) != noErr) {
        disposeSnapshotBuffer();
    }
    return checkSnapshotBuffer();
}

bool COpenGLWindow::checkSnapshotBuffer() const {
    return mSnapshotWidth != 0 && mSnapshotHeight != 0 && mPixelsA != nullptr && mPixelsB != nullptr &&
           mSnapshotImage != nullptr;
}

void COpenGLWindow::disposeSnapshotBuffer() {
    mSnapshotWidth = 0;
    mSnapshotHeight = 0;
    mSnapshotCount = 0;
    // The image goes before mPixelsA, whose memory it uses.
    if (mSnapshotImage != nullptr) DisposeGWorld(mSnapshotImage);
    mSnapshotImage = nullptr;
    mPixelsA.reset();
    mPixelsB.reset();
}

bool COpenGLWindow::snapshotGL() {
    if (mSnapshotFlag == 0) return false;
    // A complete buffer is filled at the size it has; the drawing area is measured only when a
    // buffer must be made.
    if (!checkSnapshotBuffer() && !initSnapshotBuffer()) return false;
    // The frame stands in the bound framebuffer (the view's own, not a window's back
    // buffer).
    ReadFrameTopDown(mPixelsA.get(), mPixelsB.get(), mSnapshotWidth, mSnapshotHeight);
    ++mSnapshotCount;
    return true;
}
