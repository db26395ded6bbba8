// The renderer object: its singleton, construction and teardown, start-up and window size.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/CLightControler.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/StTemporaryGLContext.h"
#include "render/CDocumentRendererThread.h"
#include "render/RendererFlags.h"
#include "render/RendererShared.h"
#include "util/CMisc.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

using renderershared::DrawsGL;

constexpr SInt32 kNotProbed = -1;
constexpr char kMultitextureExtension[] = "GL_ARB_multitexture";
constexpr SInt32 kGroundTextureUnits = 4; // the multi-texture ground needs four units

} // namespace

CDocumentRenderer* CDocumentRenderer::sCDocumentRenderer = nullptr;
bool CDocumentRenderer::sDrawRenderer = false;
SInt32 CDocumentRenderer::sMaxTextureUnit = kNotProbed;

CDocumentRenderer* CDocumentRenderer::CreateCDocumentRenderer(CVantorelDocument* document) {
    GetMultiTextureSupportedCount();
    if (sCDocumentRenderer == nullptr && document != nullptr) {
        clearBuildinTextureSlots(); // the previous renderer's teardown deleted them
        new CDocumentRenderer(document);
    }
    return sCDocumentRenderer;
}

CDocumentRenderer* CDocumentRenderer::GetCDocumentRenderer() {
    return sCDocumentRenderer;
}

void CDocumentRenderer::DisposeCDocumentRenderer() {
    delete sCDocumentRenderer;
}

// The unit count is read in the same context as the extension list: without one current,
// a temporary context answers both.
SInt32 CDocumentRenderer::GetMultiTextureSupportedCount() {
    if (sMaxTextureUnit == kNotProbed) {
        StTemporaryGLContext context;
        GLint units = 0;
        if (context.IsReady() && COpenGLUtil::EnableGLExtension(kMultitextureExtension))
            glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        sMaxTextureUnit = units;
    }
    return sMaxTextureUnit;
}

bool CDocumentRenderer::IsMultiTextureSupported() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document != nullptr &&
        document->GetPreferenceDataFlg(rendererflags::kMultiTextureGroundOff))
        return false;
    return GetMultiTextureSupportedCount() >= kGroundTextureUnits;
}

CDocumentRenderer::CDocumentRenderer(CVantorelDocument* document) : document(document) {
    if (sCDocumentRenderer == nullptr) sCDocumentRenderer = this;
    setDefaultRendererInfo();
}

// GL names live in the context the renderer was initialised in: teardown makes that
// context current for its GL calls (and none at all when no context was recorded, so that
// another window's objects are never touched).
CDocumentRenderer::~CDocumentRenderer() {
    CDocumentRendererThread::DisposeCDocumentRendererThread();
    {
        StGLContextMakeCurrent context(glContext);
        if (context.IsReady() && DrawsGL()) {
            destructCDocumentRendererGL();
            DisposeBindTerrainTexture();
            disposeFontText();
        }
        delete lightControler;
        lightControler = nullptr;
    }
    disposeTerrainMeshes();
    if (sCDocumentRenderer == this) sCDocumentRenderer = nullptr;
}

void CDocumentRenderer::destructCDocumentRendererGL() {
    disposeAllDisplayListIndexIDMap();
    delete lightControler;
    lightControler = nullptr;
    disposeBuildinTexture();
}

void CDocumentRenderer::forgetGLObjects() {
    displayListMap.clear();
    fontText = 0;
    forgetTerrainGLNames();
    clearBuildinTextureSlots();
}

bool CDocumentRenderer::IsInited() {
    return inited;
}

bool CDocumentRenderer::IsDrawing() {
    return sDrawRenderer;
}

void CDocumentRenderer::InitRenderer(SInt32 width, SInt32 height, bool keepCamera) {
    const CGLContextHandle current = CGLContextHandle::Current();
    if (current.IsValid() && !(current == glContext)) {
        // A new context (the 3D view made anew): the names of the old one mean nothing here.
        if (glContext.IsValid()) forgetGLObjects();
        glContext = current;
    }
    // The track's heights are fitted before anything measures them, and the cells' boxes
    // are measured anew from them.
    CTrackItem::RecalcLineItemVertexPoint();
    CTrackItem::RecalcTrackTunnelInfo();
    CTrackItem::RecalcBoundingBoxDepth();
    cullCellsValid = false;
    initFontText();
    initRenderer(width, height, keepCamera);
    setupClearColor();
    if (DrawsGL()) initAttributeGL();
    setupCamera(viewType);
    inited = true;
}

void CDocumentRenderer::initRenderer(SInt32 width, SInt32 height, bool keepCamera) {
    if (width > 0 && height > 0) SetWindowSize(width, height);
    InitRendererInfo();
    initCamera(viewType, keepCamera);
    if (lightControler == nullptr) lightControler = CLightControler::CreateCLightControler();
    if (lightControler == nullptr) return;
    lightControler->EnableLight(true);
}

void CDocumentRenderer::IdleUpdate() {
    CMisc::RefreshDocumentRenderer();
}

void CDocumentRenderer::GetWindowSize(SInt32& width, SInt32& height) {
    width = windowWidth;
    height = windowHeight;
}

void CDocumentRenderer::SetWindowSize(SInt32 width, SInt32 height) {
    windowWidth = width;
    windowHeight = height;
}

void CDocumentRenderer::ResizeWindowSize(SInt32 width, SInt32 height) {
    if (width != windowWidth || height != windowHeight) InitRenderer(width, height, false);
}

double CDocumentRenderer::viewAspect() const {
    // Before a size arrives the view is 0 x 0: each side counts as at least one pixel.
    const double width = std::max<SInt16>(SInt16(windowWidth), 1);
    const double height = std::max<SInt16>(SInt16(windowHeight), 1);
    return width / height;
}
