// How the resource facade reaches the layers above it: the layout document and the train
// controller (model), the renderer (render) and the item library (items3d). Each layer
// registers its hook at start-up; until then there is none and every call does nothing
// and answers false.
#pragma once

#include "platform/MacTypes.h"

// The registered hook of a kind, or one that does nothing.
template <class Hook> class COpenGLHookRegistry {
public:
    static Hook& Get() {
        static Hook sNone;
        return sRegistered != nullptr ? *sRegistered : sNone;
    }
    // null goes back to none; the hook must outlive its registration.
    static void Register(Hook* hook) { sRegistered = hook; }

private:
    static inline Hook* sRegistered = nullptr;
};

class COpenGLDocumentHook : public COpenGLHookRegistry<COpenGLDocumentHook> {
public:
    virtual ~COpenGLDocumentHook() = default;
    virtual bool DocumentExists() { return false; }
    // Makes the document with these sizes when none exists.
    virtual void CreateDocument(SInt32, SInt32) {}
    // Empties the document for a new layout of these sizes (0: the default).
    virtual void NewDocument(SInt32, SInt32) {}
    virtual bool LoadDocument(char const*) { return false; }
    virtual bool SaveDocument(char const*) { return false; }
    virtual void StartTrain() {}
    virtual void StopTrain(bool) {}
    virtual bool IsTrainRunning() { return false; }
};

class COpenGLRendererHook : public COpenGLHookRegistry<COpenGLRendererHook> {
public:
    virtual ~COpenGLRendererHook() = default;
    virtual bool RendererExists() { return false; }
    // Makes the renderer for the document when there is a document and no renderer.
    virtual void CreateRenderer() {}
    virtual void InitRenderer(SInt32, SInt32, bool) {}
    virtual void InitCamera(SInt32) {}
    virtual void DrawRenderer() {}
};

class COpenGLItemsHook : public COpenGLHookRegistry<COpenGLItemsHook> {
public:
    virtual ~COpenGLItemsHook() = default;
    // Indexes the item library (again when asked).
    virtual void InitC3DItemObjectFullPath(bool) {}
};
