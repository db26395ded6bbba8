// C3DItemEditView: the preview's life, its OpenGL state and textures, its camera, the
// zoom mapping, the icon area and mouse turning.
#include "windows/C3DItemEditView.h"

#include "geometry/CVector.h"
#include "geometry/COpenGLUtil.h"
#include "geometry/UQuaternion.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrainItemWheel.h"
#include "platform/ui/UMouseTracking.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/CPreferenceWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Runs the preview apart from its drawing: it prepares the OpenGL state and textures, aims the
// camera and turns mouse drags into angles. InitializeGL loads the textures, then ApplyGLState
// sets the lights and camera and makes the wheel set; mGLReady is raised after that, and SpendTime
// asks for frames only once it is up. TurnBy changes the angles, which setupCamera and
// calcCamera_eyeAt read when the next frame is drawn. The registered view and the texture names
// are shared by all instances, and the first view constructed holds the registration until it is
// destroyed.
C3DItemEditView* sC3DItemEditView = nullptr;
std::array<GLuint, C3DItemEditView::kTextureCount> sTextureName{};
// Runs parallel to sTextureName, so the order matters: kBeamTexture, slot 5, loads 1011 and
// kSmokeTexture, slot 7, loads 1013. Moving an entry changes which picture every GetTextureName
// caller receives.
constexpr std::array<SInt16, C3DItemEditView::kTextureCount> kTextureID{1040, 1041, 1042, 1043,
                                                                        1044, 1011, 1012, 1013};
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kNoContextString = 35;
constexpr SInt32 kUnacceleratedString = 36;
constexpr UInt32 kNoAccelerationWarning = 1;
constexpr GLfloat kAmbient[4] = {0.2f, 0.2f, 0.2f, 0.2f};
constexpr GLfloat kDiffuse[4] = {1.0f, 1.0f, 1.0f, 0.2f};
constexpr double kNear = 0.0001;
constexpr double kFar = 100.0;
// Degrees per pixel of mouse travel: ten pixels turn by two degrees.
constexpr double kTurnPerPixel = 2.0 / 10.0;
constexpr SInt32 kFullTurn = 360;
constexpr double kLookUpLimit = 90.0;
constexpr double kIconShare = 0.75;
constexpr int kRGB = 3;
constexpr int kRGBA = 4;

// A Pascal string keeps its length in the first byte, so text beyond 255 bytes is cut rather than
// letting the count wrap.
void ShowMessage(SInt32 index) {
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    Str255 pascal;
    const size_t length = std::min<size_t>(text.size(), 255);
    pascal[0] = static_cast<unsigned char>(length);
    std::copy_n(text.data(), length, pascal + 1);
    CWindowUtil::ShowPpobMessageDlg(CWindowUtil::kMessageLayout + 1, pascal);
}

// An angle turned by a drag step: the integer part toward zero, then the remainder of a
// full turn with the sign of the angle.
double TurnedAngle(double angle, SInt32 delta) {
    // With an angle of 350 and a step of 62 pixels the sum is 362.4, cut to 362, and the result is
    // 2. A sum of -362.4 gives -2 in the same way.
    const auto turned = static_cast<SInt32>(kTurnPerPixel * delta + angle);
    return turned % kFullTurn;
}

// Passes on the movement since the previous point, not since the press, because TurnBy adds each
// step to the stored angle. The view is held by a bare pointer, so it is compared with the
// registered view before use: the destructor clears that registration, and a drag that outlives
// the view then does nothing.
class TurnTracker : public LMouseTracker {
public:
    TurnTracker(C3DItemEditView* view, Point port) : mView(view), mLast(port) {}
    void MouseMoved(Point port, UInt16) override {
        const SInt32 dh = port.h - mLast.h;
        const SInt32 dv = port.v - mLast.v;
        mLast = port;
        if ((dh != 0 || dv != 0) && C3DItemEditView::GetC3DItemEditView() == mView) mView->TurnBy(dh, dv);
    }

private:
    C3DItemEditView* mView;
    Point mLast;
};

} // namespace

C3DItemEditView::C3DItemEditView(LStream* stream)
    : LGLView(stream), mViewAngle(CDocumentRenderer::sCameraViewAngle) {
    // Only the first view registers. A later one leaves the registration alone, and the destructor
    // clears it only for its owner.
    if (sC3DItemEditView == nullptr) sC3DItemEditView = this;
    sTextureName.fill(0);
}

C3DItemEditView::C3DItemEditView(const Rect& frame)
    : LGLView(frame), mViewAngle(CDocumentRenderer::sCameraViewAngle) {
    if (sC3DItemEditView == nullptr) sC3DItemEditView = this;
    sTextureName.fill(0);
}

// The repeater stops first, so that SpendTime is not called on a view being taken apart. The
// textures go while the context can still be made current, which is why disposeContext comes last.
// Virtual calls made here reach this class's versions, not those of a derived class.
C3DItemEditView::~C3DItemEditView() {
    StopRepeating();
    disposeTexture();
    disposeC3DItemObject();
    if (sC3DItemEditView == this) sC3DItemEditView = nullptr;
    disposeContext();
}

C3DItemEditView* C3DItemEditView::GetC3DItemEditView() {
    return sC3DItemEditView;
}

// The mask may hold several flags; bits outside it keep their value. From 0x1, switching on 0xA
// (rail and arrow) gives 0xB, and switching off 0x2 then gives 0x9.
void C3DItemEditView::SetDrawFlg(UInt32 mask, bool on) {
    mDrawFlg = on ? (mDrawFlg | mask) : (mDrawFlg & ~mask);
}

void C3DItemEditView::SpendTime(const EventRecord&) {
    if (isFrontProcess() && mGLReady != 0) UpdateGL();
}

void C3DItemEditView::FinishCreateSelf() {
    CVantorelDocument::PreferenceData preference{};
    CPreferenceWindow::LoadPreference(preference);
    // The preference bit suppresses the warning, so it is inverted here: a set bit gives 0, and
    // InitializeGL then shows no message about missing acceleration. This has to run before
    // InitializeGL to have any effect on it.
    mHardwareAccerater = (preference.flags & kNoAccelerationWarning) != 0 ? 0 : 1;
    StartRepeating();
}

// --- OpenGL set-up ---------------------------------------------------------------------------

void C3DItemEditView::initGL() {
    // The ready flag below is raised even when no context can be made current; the drawing methods
    // call MakeCurrent themselves and return if it fails.
    if (MakeCurrent()) ApplyGLState();
    mGLReady = 1;
    // Turns on the outline of the icon area, which DrawFrame draws in view type 0 only.
    mSnapshotFrame = 1;
}

void C3DItemEditView::InitializeGL() {
    // The first context: the guide textures and every item's textures live in its group.
    mContextMade = 1;
    C3DItemObject::BindAllC3DItemObjectTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // initTexture starts with disposeTexture, which touches OpenGL only when mContextMade is set,
    // hence the flag at the top.
    initTexture();
    ApplyGLState();
    mGLReady = 1;
    if (mHardwareAccerater != 0 && !IsAccelerated()) ShowMessage(kUnacceleratedString);
}

void C3DItemEditView::ContextFailed() {
    ShowMessage(kNoContextString);
}

void C3DItemEditView::ApplyGLState() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow()) {
        RGBColor color;
        window->GetBackgroundColor(color);
        // Components run from 0 to 65535 and OpenGL wants 0 to 1, so 65535 becomes 1.0.
        // SetClearColor chooses the colour again for each frame.
        glClearColor(color.red / 65535.0f, color.green / 65535.0f, color.blue / 65535.0f, 1.0f);
    }
    initCamera();
    // initCamera leaves the projection matrix selected, so the model matrix must be chosen again
    // before it is reset.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    // Makes glColor calls set the material while lighting is on; without it the colours of lit
    // guides would be ignored.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_AUTO_NORMAL);
    // Faces wound clockwise as seen by the camera are dropped, so flat guides show from one side
    // only.
    glEnable(GL_CULL_FACE);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kDiffuse);
    glShadeModel(GL_SMOOTH);
    initC3DItemObject();
}

void C3DItemEditView::disposeContext() {
    // The context belongs to the view's widget and goes with it; nothing draws after this.
    mGLReady = 0;
}

void C3DItemEditView::initTexture() {
    // Frees the names of an earlier run, so that repeated calls do not leak textures.
    disposeTexture();
    for (int index = 0; index < kTextureCount; ++index) {
        if (sTextureName[index] != 0) continue;
        // glTexImage2D below fills whichever texture is bound, so this call has to leave the new
        // name bound.
        COpenGLUtil::GenRepeatingTexture(sTextureName[index]);
        char* pixels = nullptr;
        SInt32 width = 0;
        SInt32 height = 0;
        SInt32 channels = 0;
        char* block = CDocumentRenderer::UnArchiveBuildinTexture(kTextureID[index], pixels, width, height, channels);
        // Only when both pointers are null is the slot given up; its name goes back to 0, which
        // GetTextureName then reports.
        if (block == nullptr && pixels == nullptr) {
            glDeleteTextures(1, &sTextureName[index]);
            sTextureName[index] = 0;
            continue;
        }
        if (pixels != nullptr && (channels == kRGB || channels == kRGBA)) {
            const GLenum format = channels == kRGBA ? GL_RGBA : GL_RGB;
            glTexImage2D(GL_TEXTURE_2D, 0, channels == kRGBA ? GL_RGBA : kRGB, width, height, 0, format,
                         GL_UNSIGNED_BYTE, pixels);
        }
        // glTexImage2D has copied the pixels by now. The two pointers must be separate malloc
        // blocks, and either may be null, which free accepts.
        std::free(block);
        std::free(pixels);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void C3DItemEditView::disposeTexture() {
    // Before the first context exists the flag test keeps MakeCurrent from being called. The names
    // are zeroed in either case, so a second call finds nothing to do.
    const bool current = mContextMade != 0 && MakeCurrent();
    for (GLuint& name : sTextureName) {
        if (name == 0) continue;
        // Without the context the names went with it.
        if (current) glDeleteTextures(1, &name);
        name = 0;
    }
}

void C3DItemEditView::initC3DItemObject() {
    mWheel = std::make_unique<CTrainItemWheel>();
}

void C3DItemEditView::disposeC3DItemObject() {
    mWheel.reset();
}

// --- Camera ------------------------------------------------------------------------------------

SInt32 C3DItemEditView::ViewType() {
    C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow();
    return window != nullptr ? window->Get3DViewType() : 0;
}

SInt32 C3DItemEditView::CoordinatesType() {
    C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow();
    return window != nullptr ? Misc::GetValue(window, FOUR_CHAR_CODE("codT")) : 0;
}

UInt32 C3DItemEditView::GetTextureName(int index) {
    return index >= 0 && index < kTextureCount ? sTextureName[size_t(index)] : 0;
}

// Leaves the projection matrix selected; setupCamera switches back to the model matrix. The height
// must not be zero because it divides the width: 600 by 400 gives an aspect of 1.5.
void C3DItemEditView::SetProjection(SInt32 width, SInt32 height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    gluPerspective(mViewAngle, double(width) / double(height), kNear, kFar);
}

void C3DItemEditView::initCamera() {
    // The viewport is the view's own size (the framebuffer's, in device pixels).
    if (DeviceWidth() > 0 && DeviceHeight() > 0) {
        mFrameWidth = DeviceWidth();
        mFrameHeight = DeviceHeight();
    }
    SetProjection(mFrameWidth, mFrameHeight);
    mEye = {0.5, 1.0, 1.0};
    mTarget = {0.5, 0.0, 0.5};
}

// Multiplies the camera onto the current model matrix, so callers load the identity first. Type 0,
// or a missing item, keeps the fixed eye looking down at the model; type 6 uses the item's chase
// eye; types 1 to 4 look from the item's camera eye along +x, -z, +z and -x.
void C3DItemEditView::setupCamera(double s) {
    mEye = {0.0, 1.0, 1.0};
    mTarget = {0.0, -0.5, 0.0};
    glMatrixMode(GL_MODELVIEW);
    const SInt32 type = ViewType();
    if (mItem != nullptr && type == 6) {
        mItem->GetCameraChaseEye(s, mEye);
        // From the origin the default target lies straight below, parallel to the up vector, and
        // gluLookAt cannot form a view from that. Moving the target to x = -1 tilts the line of
        // sight.
        if (mEye.x == 0.0 && mEye.y == 0.0 && mEye.z == 0.0) mTarget.x = -1.0;
    } else if (mItem != nullptr && type != 0) {
        mItem->GetCameraEye(s, mEye);
        mTarget = mEye;
        if (type == 1) mTarget.x += 1.0;
        if (type == 2) mTarget.z -= 1.0;
        if (type == 3) mTarget.z += 1.0;
        if (type == 4) mTarget.x -= 1.0;
        vertex up{mEye.x, mEye.y + 1.0, mEye.z};
        if (mLookAround != 0.0) {
            vertex turned = mTarget;
            UQuaternion::QuaternionRotation(mTarget, turned, -float(mLookAround), mEye, up);
            mTarget = turned;
        }
        if (mLookUp != 0.0) {
            vertex normal;
            // The axis for looking up is built from the target already turned sideways, so the
            // look-around step must come first or the tilt would follow the old heading.
            CVector::cross_product(mEye, mTarget, up, normal, false);
            vertex turned = mTarget;
            UQuaternion::QuaternionRotation(mTarget, turned, -float(mLookUp), mEye, normal);
            mTarget = turned;
        }
    }
    gluLookAt(mEye.x, mEye.y, mEye.z, mTarget.x, mTarget.y, mTarget.z, 0.0, 1.0, 0.0);
}

// PlaceModel turns the model by yaw and then pitch, so the eye is carried back in reverse, pitch
// first and then yaw, each with its sign changed. Other view types do not turn the model and
// return the eye as it is.
void C3DItemEditView::calcCamera_eyeAt(vertex& eye, vertex& target, double) {
    eye = mEye;
    target = mTarget;
    if (C3DItemEditWindow::GetC3DItemEditWindow() != nullptr && ViewType() != 0) return;
    vertex from{mTarget.x, 0.0, mTarget.z};
    vertex alongX{1.0, 0.0, mTarget.z};
    vertex alongY{mTarget.x, 1.0, mTarget.z};
    vertex pitched = mEye;
    UQuaternion::QuaternionRotation(eye, pitched, -float(mPitch), from, alongX);
    vertex turned = pitched;
    UQuaternion::QuaternionRotation(pitched, turned, -float(mYaw), from, alongY);
    eye = turned;
}

// --- Zoom and icon area ------------------------------------------------------------------------

void C3DItemEditView::PowerZoom(double value, double min, double max) {
    const double standard = CDocumentRenderer::sCameraZoomDefaultAngle;
    const double widest = CDocumentRenderer::sCameraZoomMaxAngle;
    const double narrowest = CDocumentRenderer::sCameraZoomMinAngle;
    const double mid = min + (max - min) * 0.5;
    double angle = standard;
    if (value > mid) angle = standard + (value - mid) / (max - mid) * (widest - standard);
    if (value < mid) angle = standard + (value - mid) / (mid - min) * (standard - narrowest);
    if (narrowest <= angle && angle <= widest) mViewAngle = angle;
}

// Gives a position from -1 (narrowest) through 0 (default) to 1 (widest), not a slider value.
// Below the default the divisor is negative, which supplies the sign: slider value 25 of 0 to 100
// reads back as -0.5.
double C3DItemEditView::getPowerZoom() const {
    const double standard = CDocumentRenderer::sCameraZoomDefaultAngle;
    if (mViewAngle > standard) return (mViewAngle - standard) / (CDocumentRenderer::sCameraZoomMaxAngle - standard);
    if (mViewAngle < standard) return (standard - mViewAngle) / (CDocumentRenderer::sCameraZoomMinAngle - standard);
    return 0.0;
}

void C3DItemEditView::getSnapshotFrame(Rect& frame) const {
    SDimension16 size;
    GetFrameSize(size);
    const SInt32 w = size.width;
    const SInt32 h = size.height;
    const auto side = static_cast<SInt32>(kIconShare * (w > h ? h : w));
    const SInt32 dx = (w - side) / 2;
    const SInt32 dy = (h - side) / 2;
    // The halved margins are rounded down, so a side can come out one pixel longer. A pane of 400
    // by 300 gives side 225, margins 87 and 37, and a frame of 226 by 226.
    frame = Rect{SInt16(dy), SInt16(dx), SInt16(h - dy), SInt16(w - dx)};
}

// --- Mouse -------------------------------------------------------------------------------------

void C3DItemEditView::TurnBy(SInt32 dh, SInt32 dv) {
    if (ViewType() == 0) {
        if (dh != 0) mYaw = TurnedAngle(mYaw, dh);
        if (dv != 0) mPitch = TurnedAngle(mPitch, dv);
    } else {
        if (dh != 0) mLookAround = TurnedAngle(mLookAround, dh);
        if (dv != 0) {
            const double candidate = TurnedAngle(mLookUp, dv);
            // A step that reaches 90 degrees is dropped whole, not clamped: from 85, a drag of 30
            // pixels gives 91 and the angle stays 85. This keeps the line of sight from becoming
            // parallel to the up vector in setupCamera.
            if (-kLookUpLimit < candidate && candidate < kLookUpLimit) mLookUp = candidate;
        }
    }
    drawGL();
}

void C3DItemEditView::ClickSelf(const SMouseDownEvent& event) {
    if (C3DItemEditWindow::GetC3DItemEditWindow() == nullptr) return;
    UMouseTracking::Begin(GetWindow(), std::make_unique<TurnTracker>(this, event.wherePort));
}
