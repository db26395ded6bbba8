// C3DItemEditView: one frame of the preview, its guides, and the snapshot from which the
// editor makes the item's icon.
#include "windows/C3DItemEditView.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "items3d/import/GLModel.h"
#include "model/CTrainItemWheel.h"
#include "platform/Errors.h"
#include "platform/gl/StGLFramebuffer.h"
#include "platform/quickdraw/GWorlds.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/COpenGLWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <memory>

namespace {

// The length of one layout cell in preview units.
constexpr double kCellSize = 1.0 / 3;
constexpr SInt32 kGridCells = 3;
// Covers enable switches, lights and material, line width and current colour. Matrices, texture
// binding, blend function and depth mask are not included, so code that changes those must save
// them separately.
constexpr GLbitfield kPushedAttributes = GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_CURRENT_BIT;
// The last component is 1, which makes this a lamp at a point rather than a direction.
constexpr GLfloat kLightPosition[4] = {0.5f, 2.0f, 0.5f, 1.0f};
constexpr GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Lifts the grid off height 0 so that its lines do not flicker against surfaces lying exactly
// there.
constexpr double kGroundLift = 0.001;
constexpr double kAxisLength = 100.0;
// Under gluOrtho2D this gives a depth of 0.45. With the near plane at 0.0001, a model point
// reaches that only within about 0.0002 of the eye, so the outline passes the depth test in front
// of the model.
constexpr double kFrameDepth = 0.1;
constexpr SInt32 kSleepers = 9;
constexpr int kBytesPerPixel = 4;
constexpr SInt16 kStopperItem = 133;
constexpr SInt16 kSpeedometerItem = 132;
constexpr SInt32 kRoadLine = 2;
constexpr SInt32 kPlainLine = 1;
constexpr SInt32 kStraddleLine = 100;
constexpr SInt32 kSuspendedLine = 101;
constexpr double kEyeMarkShare = 0.1;
constexpr double kSmokeShare = 0.2;
constexpr double kArrowShare = 0.3;
constexpr double kArrowAt = 0.7;
constexpr double kMonorailRepeat = 4.0;

constexpr PaneIDT kCoordinatesPane = FOUR_CHAR_CODE("codT");
constexpr SInt32 kCoordSpeedometer = 4;
constexpr SInt32 kCoordSmoke = 5;
constexpr SInt32 kCoordLight0 = 6;
constexpr SInt32 kCoordLight1 = 7;

// Without an editor window the result is 0, which matches none of the kCoord values, so no axes
// are drawn for a point.
SInt32 Coordinates() {
    C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow();
    return window != nullptr ? Misc::GetValue(window, kCoordinatesPane) : 0;
}

SInt32 ViewTypeNow() {
    C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow();
    return window != nullptr ? window->Get3DViewType() : 0;
}

// The section held for a whole frame, left also when nothing is drawn.
class StCritical {
public:
    StCritical() { Misc::ThreadBeginCritical(); }
    ~StCritical() { Misc::ThreadEndCritical(); }
    StCritical(const StCritical&) = delete;
    StCritical& operator=(const StCritical&) = delete;
};

} // namespace

// Asks for a frame through DrawNow. It differs only in case from DrawGL, the override that leads
// to drawGLModel.
void C3DItemEditView::drawGL() {
    DrawNow();
}

void C3DItemEditView::DrawGL() {
    drawGLModel();
}

// Must follow setupCamera, since each call multiplies onto the camera's matrix. OpenGL applies the
// last transform first: the model is turned by yaw, then pitch, then lowered by its height plus
// 0.5, so an item 0.4 high drops by 0.9. In other view types the camera stands at a point given in
// the item's coordinates, and the model stays put.
void C3DItemEditView::PlaceModel(double s) {
    if (ViewTypeNow() == 0) {
        vertex min;
        vertex max;
        if (mItem != nullptr && mItem->GetBoundingBox(s, min, max)) glTranslated(0.0, -(max.y - min.y), 0.0);
        glTranslated(0.0, -0.5, 0.0);
        glRotated(mPitch, 1.0, 0.0, 0.0);
        glRotated(mYaw, 0.0, 1.0, 0.0);
    }
    // OpenGL transforms the position by the matrix in force at this call. Set after the rotations,
    // the lamp turns with the model; set before them, it would stay fixed to the camera.
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    glColor4fv(kWhite);
}

void C3DItemEditView::SetClearColor() const {
    if (!GetDrawFlg(kDrawGuides)) {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    } else if (C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow()) {
        RGBColor color;
        window->GetBackgroundColor(color);
        glClearColor(color.red / 65535.0f, color.green / 65535.0f, color.blue / 65535.0f, 1.0f);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void C3DItemEditView::drawGLModel() {
    StCritical critical;
    GLModel::mBindTextureCount = 0;
    if (mGLReady == 0 || !MakeCurrent()) return;
    DrawFrame(DeviceWidth(), DeviceHeight());
}

void C3DItemEditView::DrawFrame(SInt32 width, SInt32 height) {
    mFrameWidth = std::max<SInt32>(width, 1);
    mFrameHeight = std::max<SInt32>(height, 1);
    const double s = kCellSize;
    const bool guides = GetDrawFlg(kDrawGuides);
    SetClearColor();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glPushAttrib(kPushedAttributes);
    // Goes before setupCamera, which replaces the eye and target set here and selects the model
    // matrix again.
    initCamera();
    setupCamera(s);
    PlaceModel(s);
    const SInt32 viewType = ViewTypeNow();
    if (guides) drawGL_debug_line(kGridCells, kGridCells, s);
    // In the other view types the camera itself stands at one of these points, so the marks are
    // left to view type 0.
    if ((guides || GetDrawFlg(kDrawCameraEye | kDrawChaseEye)) && viewType == 0) drawGL_camera_eye(s);
    if (guides && GetDrawFlg(kDrawSpeedometer)) drawGL_speedometer(s);
    drawGL_wheel(s);
    if (guides && GetDrawFlg(kDrawRail)) drawGL_rail_Line_A_1(s);
    // A combined mask is true if either flag is set. With both set, the straddle form is drawn.
    if (guides && GetDrawFlg(kDrawStraddleMonorail | kDrawSuspendedMonorail))
        drawGL_monorail(s, GetDrawFlg(kDrawStraddleMonorail));
    if (guides && GetDrawFlg(kDrawRoad)) drawGL_road(s);
    if (guides && GetDrawFlg(kDrawStopper)) {
        if (C3DItemObject* stopper = C3DItemObject::FindC3DItemObjectResID(kStopperItem))
            stopper->drawGL(s, false, 1.0f, eDetail(0));
    }
    if (guides && GetDrawFlg(kDrawArrow)) drawGL_train_arrow(s);
    if (mItem != nullptr) mItem->drawGL(s, false, 1.0f, eDetail(0));
    drawGL_light(s);
    // The smoke blends over what is already in the frame and writes no depth, so it has to follow
    // everything solid.
    drawGL_smoke(s);
    glPopAttrib();
    glPopMatrix();
    if (mSnapshotFrame != 0 && viewType == 0) {
        SDimension16 size;
        GetFrameSize(size);
        Rect frame;
        getSnapshotFrame(frame);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Works in the pane's logical units, which are stretched over the viewport: on a frame of
        // 800 by 600 device pixels, a pane of 400 by 300 still gets its outline in the right
        // place. The projection is not restored, because initCamera rebuilds it for the next
        // frame.
        gluOrtho2D(0, size.width, 0, size.height);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glColor4fv(kWhite);
        // Port rows run down, the projection's up.
        const double top = size.height - frame.top;
        const double bottom = size.height - frame.bottom;
        glBegin(GL_LINE_LOOP);
        glVertex3d(frame.left, top, kFrameDepth);
        glVertex3d(frame.right, top, kFrameDepth);
        glVertex3d(frame.right, bottom, kFrameDepth);
        glVertex3d(frame.left, bottom, kFrameDepth);
        glEnd();
        glPopMatrix();
        // The outline is drawn after glPopAttrib, so nothing else would bring lighting back for
        // the next frame.
        glEnable(GL_LIGHTING);
    }
    glFlush();
}

void C3DItemEditView::drawGLSnapshot(GWorldPtr& image, char*& pixels) {
    // Both results are cleared before the first check, so every early return hands back nulls.
    image = nullptr;
    pixels = nullptr;
    SDimension16 size;
    GetFrameSize(size);
    const SInt32 w = size.width;
    const SInt32 h = size.height;
    if (w <= 0 || h <= 0 || mGLReady == 0 || !MakeCurrent()) return;
    // The pane's logical size, whatever the screen's scale.
    StGLFramebuffer framebuffer(w, h);
    if (!framebuffer.IsBound()) return;
    const double s = kCellSize;
    glViewport(0, 0, w, h);
    // On the preview's background: an untextured model is drawn white, and on white its
    // icon would show nothing of it.
    SetClearColor();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glPushAttrib(kPushedAttributes);
    // Called directly instead of through initCamera, which would take the device size and not that
    // of this framebuffer.
    SetProjection(w, h);
    setupCamera(s);
    PlaceModel(s);
    drawGL_wheel(s);
    if (mItem != nullptr) mItem->drawGL(s, false, 1.0f, eDetail(0));
    drawGL_light(s);
    glFinish();
    // Widened before multiplying so that the product is formed in size_t; 400 by 300 pixels need
    // 480000 bytes.
    const size_t byteCount = size_t(w) * size_t(h) * kBytesPerPixel;
    pixels = new char[byteCount];
    // The scratch buffer is a temporary that lives until the end of this statement, long enough
    // for the call.
    COpenGLWindow::ReadFrameTopDown(pixels, std::make_unique<char[]>(byteCount).get(), w, h);
    auto* words = reinterpret_cast<UInt32*>(pixels);
    // Clears the top byte of each pixel and keeps the other three: 0xFFC08040 becomes 0x00C08040.
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) words[i] &= 0x00FFFFFF;
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    const Rect bounds{0, 0, SInt16(h), SInt16(w)};
    // The image uses the pixel buffer in place, so the buffer must outlive it. If this fails,
    // image is null but pixels is still set, and the caller still has to free it.
    if (NewGWorldFromPtr(&image, 32, &bounds, nullptr, nullptr, 0, pixels, w * kBytesPerPixel) != noErr) {
        image = nullptr;
        return;
    }
    Rect area;
    getSnapshotFrame(area);
    Rect destination = area;
    LockOP(image);
    CGWorldUtil::TrimGWorld(&image, &area, &destination);
    UnLockOP(image);
}

// --- Guides ------------------------------------------------------------------------------------

void C3DItemEditView::drawGL_debug_line(SInt32 columns, SInt32 rows, double s) {
    glPushAttrib(kPushedAttributes);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(1.0f);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    // Counts one past the cells because both borders are drawn: three cells need four lines, at
    // -0.5, -0.167, 0.167 and 0.5.
    for (SInt32 i = 0; i <= columns; ++i) {
        glVertex3d(s * i - 0.5, kGroundLift, -0.5);
        glVertex3d(s * i - 0.5, kGroundLift, 0.5);
    }
    for (SInt32 j = 0; j <= rows; ++j) {
        glVertex3d(-0.5, kGroundLift, s * j - 0.5);
        glVertex3d(0.5, kGroundLift, s * j - 0.5);
    }
    glEnd();
    glPopAttrib();
}

void C3DItemEditView::drawGL_rail_Line_A_1(double s) {
    // The rails stand a quarter of a cell apart and are an eighth of that thick: about 0.083 and
    // 0.0104 for a cell of one third. drawGL_wheel passes the same proportions, so a change here
    // must be made there too.
    const double g = s * 0.25;
    const double t = g * 0.125;
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    // Moves the origin to the cell's corner and up by one thickness. The sleepers, at -t, are then
    // centred on height 0 and the rails one thickness above, on either side of the middle line.
    glTranslated(-s / 2, t, -s / 2);
    glColor4d(90 / 255.0, 45 / 255.0, 42 / 255.0, 1.0);
    // Ten sleepers over nine gaps, with the first and last exactly on the cell's edges.
    for (SInt32 i = 0; i <= kSleepers; ++i) {
        vertex from{i * s / kSleepers, -t, s / 2 - g / 2};
        vertex to{i * s / kSleepers, -t, s / 2 + g / 2};
        COpenGLUtil::stick_cube(t, from, to, COpenGLUtil::cube_pipe_axis(3), false);
    }
    glColor4d(51 / 255.0, 60 / 255.0, 80 / 255.0, 1.0);
    COpenGLUtil::metal_material();
    for (double z : {s / 2 - g / 2, s / 2 + g / 2}) {
        vertex from{0.0, 0.0, z};
        vertex to{s, 0.0, z};
        COpenGLUtil::stick_cube(t, from, to, COpenGLUtil::cube_pipe_axis(3), false);
    }
    COpenGLUtil::init_material();
    glPopAttrib();
    glPopMatrix();
}

void C3DItemEditView::drawGL_road(double s) {
    double width = 0.0;
    double height = 0.0;
    double raise = 0.0;
    CDocumentRenderer::GetTrackRoadSize(kRoadLine, s, width, height, raise);
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    // A thirty-second of a cell is the same lift that the rail guide gets from its thickness.
    glTranslated(0.0, s / 32, 0.0);
    CDocumentRenderer::object_track_road_texture_stick_cube(width, raise, height, kPlainLine, vertex{-s / 2, 0, 0},
                                                            vertex{s / 2, 0, 0}, GetTextureName(1), GetTextureName(0),
                                                            GetTextureName(0), 0.0, 1.0, true);
    glPopAttrib();
    glPopMatrix();
}

void C3DItemEditView::drawGL_monorail(double s, bool straddle) {
    double width = 0.0;
    double height = 0.0;
    double raise = 0.0;
    CDocumentRenderer::GetTrackRoadSize(straddle ? kStraddleLine : kSuspendedLine, s, width, height, raise);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    // The straddle form uses texture slots 0, 2 and 0, the suspended one 3, 3 and 4. No matrix is
    // saved here because none is changed.
    CDocumentRenderer::object_track_road_texture_stick_cube(
        width, raise, height, kPlainLine, vertex{-s / 2, 0, 0}, vertex{s / 2, 0, 0},
        GetTextureName(straddle ? 0 : 3), GetTextureName(straddle ? 2 : 3), GetTextureName(straddle ? 0 : 4), 0.0,
        kMonorailRepeat, true);
    glPopAttrib();
}

void C3DItemEditView::drawGL_camera_eye(double s) {
    glPushMatrix();
    glPushAttrib(kPushedAttributes);
    glDisable(GL_TEXTURE_2D);
    vertex p;
    if (mItem != nullptr) {
        // The camera eye takes precedence when both flags are set, marked in blue; the chase eye
        // is green. The axes drawn below take over the same colour.
        if (GetDrawFlg(kDrawCameraEye)) {
            glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
            mItem->GetCameraEye(s, p);
        } else if (GetDrawFlg(kDrawChaseEye)) {
            glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
            mItem->GetCameraChaseEye(s, p);
        }
    }
    glTranslated(p.x, p.y, p.z);
    COpenGLUtil::cube(kEyeMarkShare * s, kEyeMarkShare * s, kEyeMarkShare * s);
    // The matrix has already been moved to the point, so a default vertex is passed; passing p
    // would shift the axes twice.
    drawGL_coordinate_line(vertex{});
    glPopAttrib();
    glPopMatrix();
}

void C3DItemEditView::drawGL_speedometer(double s) {
    C3DItemObject* body = C3DItemObject::FindC3DItemObjectResID(kSpeedometerItem);
    if (mItem == nullptr || body == nullptr) return;
    vertex p;
    mItem->GetSpeedometer(s, p);
    glPushMatrix();
    glPushAttrib(kPushedAttributes);
    CDocumentRenderer::object_train_speedometer(p, mItem->GetSpeedometerRotate(), mItem->GetSpeedometerColor(), s,
                                                body, 0.0, nullptr, nullptr);
    glPopAttrib();
    glPopMatrix();
    if (Coordinates() == kCoordSpeedometer) {
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        drawGL_coordinate_line(p);
    }
    // The colour for the axes is set after glPopAttrib, so white is restored here to keep yellow
    // from tinting the parts drawn next.
    glColor4fv(kWhite);
}

void C3DItemEditView::drawGL_wheel(double s) {
    if (mItem == nullptr || mWheel == nullptr) return;
    const double g = s * 0.25;
    CTrainItemWheel::WheelDrawInfo info{};
    mWheel->GetTrainWheelDrawInfo(mItem, s, g, g * 0.125, info);
    glPushAttrib(kPushedAttributes);
    mWheel->drawGL(info, s, false, 1.0f, eDetail(0));
    glPopAttrib();
}

void C3DItemEditView::drawGL_light(double s) {
    if (mItem == nullptr) return;
    const SInt32 coordinates = Coordinates();
    if (coordinates == kCoordLight0 || coordinates == kCoordLight1) {
        vertex p;
        // Turns the chosen value into a light index: 6 gives light 0 and 7 gives light 1.
        mItem->GetLight(coordinates - kCoordLight0, s, p);
        glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
        drawGL_coordinate_line(p);
    }
    // The two buffer bits also save the blend function and the depth mask, so changes to them
    // while drawing the light end at the pop.
    glPushAttrib(kPushedAttributes | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mItem->drawGL_Light(true, s, GetTextureName(kBeamTexture), false);
    glPopAttrib();
}

void C3DItemEditView::drawGL_smoke(double s) {
    if (mItem == nullptr) return;
    vertex eye;
    vertex target;
    // The billboard is placed in the turned model's coordinates, so it needs the eye in those
    // coordinates to face the viewer.
    calcCamera_eyeAt(eye, target, 0.0);
    vertex p;
    mItem->GetSmoke(s, p);
    if (Coordinates() == kCoordSmoke) {
        glColor4fv(kWhite);
        drawGL_coordinate_line(p);
    }
    glPushAttrib(kPushedAttributes | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT);
    glEnable(GL_BLEND);
    // Adds the texture's light, weighted by its alpha, to the colour behind it; smoke can
    // therefore brighten the picture but not darken it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4fv(kWhite);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GetTextureName(kSmokeTexture));
    // The quad is still tested against the model's depth but leaves none of its own, so its
    // transparent parts hide nothing drawn later.
    glDepthMask(GL_FALSE);
    COpenGLUtil::billboard(eye, p, kSmokeShare * s, kSmokeShare * s, 0.0, 1.0, 1.0);
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

void C3DItemEditView::drawGL_train_arrow(double s) {
    glPushAttrib(kPushedAttributes);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const auto w = static_cast<float>(kArrowShare * s);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    // The corners run counterclockwise seen from above, so with back faces culled the arrow shows
    // from above only. For a cell of one third it is 0.1 long, from x = 0.233 to 0.333, beyond the
    // cell's edge at 0.167.
    glVertex3d(kArrowAt * s, 0.0, -w / 2);
    glVertex3d(kArrowAt * s, 0.0, w / 2);
    glVertex3d(kArrowAt * s + w, 0.0, 0.0);
    glEnd();
    glPopAttrib();
}

// Sets no colour of its own: the lines take the caller's, unshaded because lighting is off. Each
// axis reaches 100 units both ways, as far as the far plane, so it crosses the whole preview.
void C3DItemEditView::drawGL_coordinate_line(const vertex& p) {
    if (C3DItemEditWindow::GetC3DItemEditWindow() == nullptr) return;
    glPushMatrix();
    glPushAttrib(kPushedAttributes);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glTranslated(p.x, p.y, p.z);
    glBegin(GL_LINES);
    glVertex3d(-kAxisLength, 0, 0);
    glVertex3d(kAxisLength, 0, 0);
    glVertex3d(0, 0, -kAxisLength);
    glVertex3d(0, 0, kAxisLength);
    glVertex3d(0, -kAxisLength, 0);
    glVertex3d(0, kAxisLength, 0);
    glEnd();
    glPopAttrib();
    glPopMatrix();
}
