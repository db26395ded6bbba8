// CRendererHook: how the layout model reaches the 3D renderer that stands above it. The
// renderer registers its hook at start-up; until then there is no renderer and every call
// does nothing.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

class CTrackItem;
class CVantorelDocument;

class CRendererHook {
public:
    CRendererHook() = default;
    virtual ~CRendererHook() = default;
    CRendererHook(const CRendererHook&) = delete;
    CRendererHook& operator=(const CRendererHook&) = delete;

    // Makes the single renderer for the document when none exists.
    virtual void CreateRenderer(CVantorelDocument*) {}
    // Deletes the single renderer, if any.
    virtual void DisposeRenderer() {}
    // Lets the renderer, if any, drop its ground textures so that it loads them anew.
    virtual void DisposeBindTerrainTexture() {}
    // Lets the renderer drop the display lists of one cell of a level, of a cell item
    // (resetting its cached raised box), or of every cell.
    virtual void DisposeTrackDisplayList(SInt32 /*level*/, SInt32 /*column*/, SInt32 /*row*/) {}
    virtual void DisposeTrackDisplayList(CTrackItem*) {}
    virtual void DisposeTrackDisplayList() {}
    // Lets the renderer drop its ground and landscape display lists.
    virtual void DisposeTerrainDisplayList() {}
    // A cell item's box raised by its level and the ground under it, as the renderer
    // caches it in the item; false, box untouched, while there is no renderer.
    virtual bool GetTrackBoundingBoxDepth(CTrackItem*, vertexBox& /*box*/, bool /*withLines*/) {
        return false;
    }
    // The renderer's (cell size, level height, cell size) in world units; false, with out
    // untouched, while there is no renderer.
    virtual bool GetTrackWidth(vertex& /*out*/) { return false; }
    // The layout's (width, larger of width and depth, depth) in world units; false while
    // there is no renderer.
    virtual bool GetBaseWidth(vertex& /*out*/) { return false; }

    // The registered hook, or one that does nothing.
    static CRendererHook& Get();
    // Registers the renderer's hook; null goes back to no renderer. The hook must outlive
    // its registration.
    static void Register(CRendererHook* hook);
};
