// CDocumentRenderer: the structure pass of one visible cell: its structure, turned and
// mirrored by its frame, and its controls, each inside the shadow bracket; and the
// orientation rule every structure builder shares.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "items3d/StGLColor.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CVantorelDocument.h"
#include "render/PlacedDraw.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

namespace {

using renderershared::DrawsGL;
using renderershared::IsEmptyFrame;
using Control = CTrackControlItem;

// One row of the frame table: a frame fits when its four edges equal the ones given here, and the
// row then supplies the turn about the vertical axis in degrees and whether the x axis is flipped.
struct Orientation {
    SInt16 left, top, right, bottom; // -1: any
    double angle;
    bool mirrored;
};

// The frames that turn and mirror a structure, first match wins.
constexpr SInt16 kAny = -1;
// Each row leaves one edge free, so a frame can fit two rows and the order decides. The four
// unmirrored rows come first: the frame 1, 0, 40, 39 fits both the second row and the fifth, and
// gets -90 degrees without mirroring.
constexpr Orientation kOrientations[] = {
    {0, 0, kAny, 39, 0.0, false},      {1, 0, 40, kAny, -90.0, false},
    {kAny, 1, 40, 40, -180.0, false},  {0, kAny, 39, 40, -270.0, false},
    {kAny, 0, 40, 39, 0.0, true},      {0, 0, 39, kAny, -90.0, true},
    {0, 1, kAny, 40, -180.0, true},    {1, kAny, 40, 40, -270.0, true},
};

// The wildcard counts on the table's side only: a wanted -1 accepts an edge of 7, but a wanted 0
// rejects an edge of -1.
bool Matches(SInt16 want, SInt16 value) { return want == kAny || want == value; }


} // namespace

// Multiplies the turn into the current matrix and returns whether it mirrors. The caller has to
// push the matrix beforehand and reverse the front face on true, as turnStructure and
// drawBuildinStructure do between them.
bool CDocumentRenderer::object_adjustStructurePosition(const Rect& frame) {
    if (IsEmptyFrame(frame)) return false;
    double angle = 0.0;
    bool mirrored = false;
    for (const Orientation& o : kOrientations) {
        if (Matches(o.left, frame.left) && Matches(o.top, frame.top) &&
            Matches(o.right, frame.right) && Matches(o.bottom, frame.bottom)) {
            angle = o.angle;
            mirrored = o.mirrored;
            break;
        }
    }
    // A frame that fits no row still comes here with angle 0 and scale 1; the two shifts then
    // cancel and the matrix keeps its value.
    if (DrawsGL()) object_adjustStructurePosition_GL(angle, mirrored ? -1.0 : 1.0, 1.0);
    return mirrored;
}

void CDocumentRenderer::object_adjustStructurePosition_GL(double angle, double scaleX,
                                                          double scaleZ) {
    // GL applies the last call to a vertex first: the cell's centre moves to the origin, the shape
    // turns, then mirrors, then moves back. With width w and -90 degrees, the corner (0, 0) in x
    // and z lands on (w, 0); mirrored as well, it returns to (0, 0). Swapping the scale and the
    // rotation would change the mirrored quarter turns.
    const double half = 0.5 * renderInfo.trackWidth;
    glTranslated(half, 0.0, half);
    glScaled(scaleX, 1.0, scaleZ);
    glRotated(angle, 0, 1, 0);
    glTranslated(-half, 0.0, -half);
}

void CDocumentRenderer::drawRendererStructure(ItemData& item, bool shadow, SInt32 light) {
    if (DrawsGL()) drawRendererStructureGL(item, shadow, light);
}

void CDocumentRenderer::drawRendererStructureGL(ItemData& item, bool shadow, SInt32 light) {
    CTrackItem* track = item.trackItem;
    if (item.detail == kDetailHidden || item.alpha == 0.0f || track == nullptr) return;
    const TrackCell cell = track->GetTrackCell();
    // Shadows are drawn only in cells whose centre lies at height 0 exactly; on raised or sunken
    // ground both the structure and the controls go without one.
    if (shadow && getLandscapeTrackCenterDepth(cell) != 0.0) return;
    const bool tunnel = isTunnelTrack(track) == 1;
    const double c = renderInfo.trackWidth;
    if (CTrackStructureItem* structure = track->GetCTrackStructureItem()) {
        vertexBox box{};
        // Only the returned height is used, to stand the structure on the ground; the box is a
        // required output. The controls below are placed at height 0 instead.
        const double h = getTrackBoundingBoxDepth(track, box, false);
        glMatrixMode(GL_MODELVIEW);
        // The shadow bracket opens after the push and closes before the pop, so a change it makes
        // to this matrix cannot reach the next object. Keep the nesting when adding an early exit.
        glPushMatrix();
        initializeShadow(shadow, light, item.alpha);
        glTranslated(c * cell.column, h, c * cell.row);
        // A billboard item turns about the cell's centre to face the eye.
        C3DItemObject* object = structure->GetC3DItemObject();
        const bool billboard = object != nullptr && object->GetItemInfoFlg(C3DItemObject::kBillboard);
        vertex eye, at;
        // The extra push confines the turn to the object. The shifts by half a cell put the pivot
        // at the centre, while the rotation itself is worked out from world positions: for column
        // 3 and row 2 the centre is 3.5c, 2.5c in x and z.
        if (billboard) {
            glPushMatrix();
            calcCamera_eyeAt(eye, at);
            glTranslated(0.5 * c, 0.0, 0.5 * c);
            COpenGLUtil::billboard_rotate(eye, {c * cell.column + 0.5 * c, 0.0, c * cell.row + 0.5 * c});
            glTranslated(-0.5 * c, 0.0, -0.5 * c);
        }
        object_structure(structure, shadow, item.alpha, item.detail);
        if (billboard) glPopMatrix();
        terminateShadow(shadow);
        glPopMatrix();
    }
    if (track->GetControlCount() <= 0) return;
    // Controls are looked up by type, not taken from a list, so the enum's order is the drawing
    // order and a type outside this range is not drawn.
    for (UInt32 type = Control::kSwitch; type <= Control::kBridgeStand6; ++type) {
        Control* control = track->HasControl(Control::eControlType(type));
        if (control == nullptr) continue;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        initializeShadow(shadow, light, item.alpha);
        glTranslated(c * cell.column, 0.0, c * cell.row);
        // In a tunnel only the stopper is drawn; for other controls the bracket and the matrix are
        // still opened and closed in pairs.
        if (!tunnel || type == Control::kStopper)
            object_control(control, shadow, item.alpha, item.detail);
        terminateShadow(shadow);
        glPopMatrix();
    }
}

// The structure kinds that have a builder; others draw nothing.
void CDocumentRenderer::object_structure(CTrackStructureItem* structure, bool shadow, float alpha,
                                         eDetail detail) {
    switch (structure->GetStructureType()) {
    case CTrackStructureItem::kStructureBuiltin1: object_tree_01(shadow, structure, alpha, detail); break;
    case CTrackStructureItem::kStructureBuiltin2: object_house(shadow, structure, alpha, detail); break;
    case CTrackStructureItem::kStructureBuiltin3: object_tree_02(shadow, structure, alpha, detail); break;
    case CTrackStructureItem::kStructure3DItem: object_3DItemObject(shadow, structure, alpha, detail); break;
    default: break;
    }
}

// The face object belongs to the caller, so the reversal covers the drawing that follows this
// call. It is needed because mirroring swaps the winding of each polygon, which would make culling
// and lighting take the wrong side.
void CDocumentRenderer::turnStructure(CTrackStructureItem* structure, StGLFrontFace& face) {
    Rect frame;
    structure->GetFrame(frame);
    if (object_adjustStructurePosition(frame)) face.ReverseFrontFace();
}

// Draws one built-in shape through a display list picked by list base, detail and shadow alone.
// Structures of one kind in different cells and orientations share that list, so the turn must
// stay outside it, and the body gets no structure to depend on.
void CDocumentRenderer::drawBuildinStructure(CTrackStructureItem* structure,
                                             unsigned long listBase, bool shadow, float alpha,
                                             eDetail detail, StructureBody body) {
    if (structure == nullptr || CTrackItem::FindTrackCell(structure->GetCTrackItem()) == nullptr)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        // The inner block ends the life of the face object before the matrix is popped.
        StGLFrontFace face;
        turnStructure(structure, face);
        const unsigned long id = getBuildinItemDisplayListIndexID(listBase, detail, shadow);
        // Placed on the CPU: the list holds no matrix calls between its primitives.
        drawThroughList(id, [&] {
            placed::DrawPlaced([&] { (this->*body)(shadow, alpha, detail); });
        });
    }
    glPopMatrix();
}

void CDocumentRenderer::object_control(CTrackControlItem* control, bool shadow, float alpha,
                                       eDetail detail) {
    switch (control->GetControlType()) {
    case Control::kSwitch:
        object_switch(shadow, alpha, detail, control);
        if (isVisibleSwitchNumber()) object_switch_number(shadow, control);
        break;
    case Control::kSignal:
        // A signal needs a track item with rails; on a road, or with no item, it is skipped.
        if (control->GetCTrackItem() != nullptr && control->GetCTrackItem()->HasRailTrack())
            object_signal(shadow, alpha, detail, control);
        break;
    case Control::kBridgeStand:
        object_bridgeStand(control->GetControlType(), shadow, alpha, detail, control);
        break;
    case Control::kElevatedTrackBridge: object_bridge(shadow, alpha, detail, control); break;
    case Control::kStopper: object_stopper(shadow, alpha, detail, control); break;
    case Control::kCrossing: object_crossing(shadow, alpha, detail, control); break;
    case Control::kStation1:
    case Control::kStation2: object_station(shadow, alpha, detail, control); break;
    default:
        // The six numbered stands are recognised by range, which relies on their enum values being
        // consecutive with no other type between them.
        if (control->GetControlType() >= Control::kBridgeStand1 &&
            control->GetControlType() <= Control::kBridgeStand6)
            object_bridgeStand(control->GetControlType(), shadow, alpha, detail, control);
        break;
    }
}
