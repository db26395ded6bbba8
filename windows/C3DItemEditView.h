// C3DItemEditView: the item editor's live OpenGL preview: the item being edited at one
// third of a unit per layout cell, with guides (ground grid, track under it, direction,
// eye points, speedometer, wheels, lights, smoke) and axes through the point edited. The
// mouse turns the model (or the view in the first-person views); the preview also renders
// the item alone into an image, from which the editor makes the item's icon.
#pragma once

#include "geometry/vertex.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LGLView.h"
#include "platform/ui/LPeriodical.h"

#include <memory>

class C3DItemObject;
class CTrainItemWheel;

class C3DItemEditView : public LGLView, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dEV");
    static constexpr PaneIDT kPaneID = FOUR_CHAR_CODE("3dEV");

    // Draw flags: which guides are shown.
    static constexpr UInt32 kDrawGuides = 0x1;
    static constexpr UInt32 kDrawRail = 0x2;
    static constexpr UInt32 kDrawStopper = 0x4;
    static constexpr UInt32 kDrawArrow = 0x8;
    static constexpr UInt32 kDrawStraddleMonorail = 0x10;
    static constexpr UInt32 kDrawSuspendedMonorail = 0x20;
    static constexpr UInt32 kDrawRoad = 0x40;
    static constexpr UInt32 kDrawSpeedometer = 0x80;
    static constexpr UInt32 kDrawCameraEye = 0x100;
    static constexpr UInt32 kDrawChaseEye = 0x200;
    static constexpr UInt32 kDrawWheels = 0x2000;
    // The guide textures: the built-in texture of each slot.
    static constexpr int kTextureCount = 8;
    static constexpr int kBeamTexture = 5;
    static constexpr int kSmokeTexture = 7;

    explicit C3DItemEditView(LStream* stream);
    // A preview made by code, outside any window (it then has no context of its own).
    explicit C3DItemEditView(const Rect& frame);
    ~C3DItemEditView() override;

    static C3DItemEditView* GetC3DItemEditView();

    // Reads the preference for the acceleration warning and starts the repeater; the
    // editor window calls it once its panes are built.
    virtual void FinishCreateSelf();
    virtual void SetC3DItemObject(C3DItemObject* item) { mItem = item; }
    C3DItemObject* GetC3DItemObject() const { return mItem; }
    virtual void SetHardwareAccerater(bool wanted) { mHardwareAccerater = wanted ? 1 : 0; }
    virtual void SetDrawFlg(UInt32 mask, bool on);
    virtual bool GetDrawFlg(UInt32 mask) const { return (mDrawFlg & mask) != 0; }
    // Redraws on every pass while the application is in front (a coalesced update).
    void SpendTime(const EventRecord& event) override;
    // Applies the OpenGL state and the camera; the first call with a context makes the
    // guide textures. Drawing waits until it has run.
    virtual void initGL();
    virtual void disposeContext();
    virtual void initCamera();
    // The eye in model coordinates (the model turned back by pitch and yaw in view type 0).
    virtual void calcCamera_eyeAt(vertex& eye, vertex& target, double unused);
    virtual void setupCamera(double s);
    virtual void drawGL();
    virtual void drawGLModel();
    // The frame itself into the current context's framebuffer of that size in device
    // pixels: drawGLModel's work once its context is current.
    void DrawFrame(SInt32 width, SInt32 height);
    // Renders the item, its wheels and lights on white into a new 32-bit image of the
    // pane's size cropped to the icon area; pixels is the buffer beneath it. The caller
    // disposes the image, then frees pixels with delete[]. Both null without a context.
    virtual void drawGLSnapshot(GWorldPtr& image, char*& pixels);
    virtual void drawGL_debug_line(SInt32 columns, SInt32 rows, double s);
    virtual void drawGL_rail_Line_A_1(double s);
    virtual void drawGL_road(double s);
    virtual void drawGL_monorail(double s, bool straddle);
    virtual void drawGL_camera_eye(double s);
    virtual void drawGL_speedometer(double s);
    virtual void drawGL_wheel(double s);
    virtual void drawGL_light(double s);
    virtual void drawGL_smoke(double s);
    virtual void drawGL_train_arrow(double s);
    virtual void drawGL_coordinate_line(const vertex& p);
    virtual void initC3DItemObject();
    virtual void disposeC3DItemObject();
    virtual void initTexture();
    virtual void disposeTexture();

    // Zoom slider mapping: the slider's middle is the default view angle, its ends the
    // renderer's widest and narrowest angles.
    void PowerZoom(double value, double min, double max);
    double getPowerZoom() const;
    // The icon area: a centred square of three quarters of the pane's shorter side.
    void getSnapshotFrame(Rect& frame) const;

    // The OpenGL name of a guide texture, 0 when it was not made.
    static UInt32 GetTextureName(int index);
    CTrainItemWheel* GetWheelSet() const { return mWheel.get(); }
    bool IsGLReady() const { return mGLReady != 0; }

    // Read and written by the editor window.
    double mViewAngle;
    double mPitch = 0.0;
    double mYaw = 0.0;
    double mLookUp = 1.0;
    double mLookAround = 1.0;
    SInt32 mSnapshotFrame = 0;

    // One step of mouse turning by (dh, dv) pixels in the current view type.
    void TurnBy(SInt32 dh, SInt32 dv);

protected:
    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override {}
    void InitializeGL() override;
    void ContextFailed() override;
    void DrawGL() override;

private:
    // The model transform of view type 0 and the light: shared by frames and snapshots.
    void PlaceModel(double s);
    // The clear colour of a frame: the editor's background with the guides, white without.
    void SetClearColor() const;
    // The view type the editor window asks for; 0 without one.
    static SInt32 ViewType();
    static SInt32 CoordinatesType();
    void ApplyGLState();
    // The perspective of the view angle over a viewport of that size.
    void SetProjection(SInt32 width, SInt32 height);

    SInt32 mGLReady = 0;
    // The framebuffer of the frame being drawn, in device pixels.
    SInt32 mFrameWidth = 1;
    SInt32 mFrameHeight = 1;
    SInt32 mContextMade = 0;
    SInt32 mHardwareAccerater = 1;
    UInt32 mDrawFlg = kDrawGuides;
    vertex mEye;
    vertex mTarget;
    C3DItemObject* mItem = nullptr;
    std::unique_ptr<CTrainItemWheel> mWheel;
};
