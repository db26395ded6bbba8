// CDocumentRenderer: one frame of the 3D view, its passes in order.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"
#include "platform/gl/CGLContextHandle.h"

#include <GL/gl.h>

void CDocumentRenderer::drawRenderer() {
    if (!inited || sDrawRenderer) return;
    sDrawRenderer = true;
    // Renderer type 1 has no drawing of its own: the view stays as its window cleared it.
    if (CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL)
        drawRendererGL();
    sDrawRenderer = false;
}

void CDocumentRenderer::drawRendererGL() {
    // Item lists and textures ask for the current context at every node: once a frame.
    const StGLCurrentContextCache context;
    init_original_track_displayList();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();

    resetCreateNewDisplayListFlg();
    setupClearColor();
    setupCamera(viewType);
    const bool lit = setupLight();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const bool water = isNeedDrawWater();
    const bool shadows = isShadowFrame();
    setupFog();
    drawRendererSky();
    drawRendererLandscape();

    ItemDataMap items;
    ItemDataMap shadowItems;
    GetVisibleItemDataMap(items, false);
    if (shadows) GetVisibleItemDataMap(shadowItems, true);
    CalcItemDataDetail(items, false);
    if (shadows) CalcItemDataDetail(shadowItems, true);

    if (lit) object_lump();
    drawRendererBase();
    // Shadows go down before any item, only where the ground pass left stencil value 1.
    if (shadows) drawRendererItemData(shadowItems, true, 0);
    drawRendererTrackBlendObject(items);
    if (water) drawRendererWater();
    drawRendererItemData(items, false, 0);
    drawRendererTrainSmoke();
    if (viewType == kOverviewView) object_clouds();
    drawRendererInfo();
    recycleItemNodes(items);
    recycleItemNodes(shadowItems);

    glPopMatrix();
    glFinish();
}
