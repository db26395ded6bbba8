// CDocumentRenderer: the single 3D renderer of the open layout. It is made for the layout
// document, prepared for the 3D view's size once a context is current, and draws frames.
#pragma once

#include "platform/MacTypes.h"

#include <GL/gl.h>

class CVantorelDocument;

class CDocumentRenderer {
public:
    enum e3DViewType : SInt32 {
        kOverviewView = 0,
        kTrainViewAhead = 1,
        kTrainViewSide = 2,
        kTrainViewOtherSide = 3,
        kTrainViewBehind = 4,
        kWalkthroughView = 5,
        kChaseView = 6,
    };

    // Makes the renderer for the document when none exists and the document is not null;
    // returns the renderer, or null when there is none. The texture-unit count is probed
    // once per process beforehand.
    static CDocumentRenderer* CreateCDocumentRenderer(CVantorelDocument* document);
    // The single renderer, or null.
    static CDocumentRenderer* GetCDocumentRenderer();
    // Deletes the single renderer, if any.
    static void DisposeCDocumentRenderer();
    // The number of texture units when the implementation offers "GL_ARB_multitexture",
    // else 0; probed once per process, in a temporary context when none is current.
    static SInt32 GetMultiTextureSupportedCount();
    // Makes the renderer's creation, disposal and texture drops the layout document's way
    // to the renderer (at start-up).
    static void RegisterWithModel();
    // Makes the renderer the resource facade's way to drawing (at start-up).
    static void RegisterWithFacade();

    virtual ~CDocumentRenderer();

    CDocumentRenderer(const CDocumentRenderer&) = delete;
    CDocumentRenderer& operator=(const CDocumentRenderer&) = delete;

    // Chooses the view type; an unknown type becomes the overview.
    virtual void initCamera(e3DViewType type, bool keep);
    virtual e3DViewType Get3DViewType();
    virtual bool IsInited();
    // Prepares drawing a view of width x height pixels; the context must be current.
    virtual void InitRenderer(SInt32 width, SInt32 height, bool keepCamera);
    virtual void GetWindowSize(SInt32& width, SInt32& height);
    // True while a frame is being drawn.
    virtual bool IsDrawing();

    // The OpenGL names of the three ground textures; 0 for one not loaded.
    struct TerrainTextureName {
        static constexpr int kCount = 3;
        GLuint name[kCount] = {};
    };
    // Deletes the ground textures, so that the document's current choice is loaded when
    // they are next needed (renderer type 0 only).
    virtual void DisposeBindTerrainTexture();
    // Draws one frame into the current context once initialised; a call made while a
    // frame is being drawn does nothing.
    virtual void drawRenderer();

protected:
    explicit CDocumentRenderer(CVantorelDocument* document);

    // The OpenGL frame.
    virtual void drawRendererGL();

private:
    CVantorelDocument* document;
    SInt32 windowWidth = 0;
    SInt32 windowHeight = 0;
    e3DViewType viewType = kOverviewView;
    bool inited = false;
    TerrainTextureName terrainTextureName;

    static CDocumentRenderer* sCDocumentRenderer;
    static bool sDrawRenderer;
    static SInt32 sMaxTextureUnit;
};
