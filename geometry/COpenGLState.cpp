// COpenGL: the OpenGL state queries, the drawing flag, and the entry points that drive the
// layout document, the renderer and the trains through the hooks of the layers above.
#include "geometry/COpenGL.h"

#include "geometry/COpenGLHooks.h"

namespace {

bool sIsDrawing = false;
bool sIsInitedRenrerer = false;

COpenGLDocumentHook& Document() {
    return COpenGLDocumentHook::Get();
}
COpenGLRendererHook& Renderer() {
    return COpenGLRendererHook::Get();
}

} // namespace

bool COpenGL::IsExistOpenGLView() {
    return false;
}

int COpenGL::GLGetError(char const*, int, int) {
    return 0;
}

int COpenGL::GLGetError(char const* where, int line) {
    return GLGetError(where, line, 0);
}

int COpenGL::GLGetError(char const* where) {
    return GLGetError(where, 0, 0);
}

bool COpenGL::IsDrawing() {
    return sIsDrawing;
}

bool COpenGL::IsInitRenderer() {
    if (!Renderer().RendererExists()) sIsInitedRenrerer = false;
    return sIsInitedRenrerer;
}

void COpenGL::InitDocument() {
    if (Document().DocumentExists()) return;
    Document().CreateDocument(0, 0);
    COpenGLItemsHook::Get().InitC3DItemObjectFullPath(false);
}

void COpenGL::NewFile(SInt32 width, SInt32 height) {
    StopTrain(true);
    if (!Document().DocumentExists()) return;
    Document().NewDocument(0, 0);
    if (width > 0 && height > 0) InitDocumentRenderer(width, height, false);
}

bool COpenGL::LoadFile(char const* path) {
    if (path == nullptr) return false;
    InitDocument();
    StopTrain(true);
    return Document().LoadDocument(path);
}

bool COpenGL::SaveFile(char const* path) {
    return path != nullptr && Document().SaveDocument(path);
}

void COpenGL::InitRenderer(SInt32 width, SInt32 height, bool flag) {
    sIsInitedRenrerer = false;
    if (!Renderer().RendererExists()) return;
    Renderer().InitRenderer(width, height, flag);
    sIsInitedRenrerer = true;
}

void COpenGL::InitDocumentRenderer(SInt32 width, SInt32 height, bool flag) {
    if (width <= 0 || height <= 0) return;
    if (!Renderer().RendererExists() && Document().DocumentExists() && IsExistOpenGLView())
        Renderer().CreateRenderer();
    if (Renderer().RendererExists()) InitRenderer(width, height, flag);
}

void COpenGL::InitCamera(SInt32 viewType) {
    Renderer().InitCamera(viewType);
}

void COpenGL::drawRenderer() {
    if (!IsInitRenderer() || sIsDrawing) return;
    sIsDrawing = true;
    Renderer().DrawRenderer();
    sIsDrawing = false;
}

void COpenGL::StartTrain() {
    Document().StartTrain();
}

void COpenGL::StopTrain(bool immediately) {
    Document().StopTrain(immediately);
}

bool COpenGL::IsTrainRunning() {
    return Document().IsTrainRunning();
}

void COpenGL::CreateThread(eThreadType) {}

void COpenGL::DisposeThread(eThreadType) {}
