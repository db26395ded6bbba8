// CDocumentRenderer: the controls a driver sees beside the track, built from cylinders and
// quads: the signal post with its three lamps showing the aspect, the switch lever, and the
// switch number floating over a switch, turned toward the eye.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"

#include <GL/gl.h>

#include <charconv>

namespace {

// Sizes per cell size.
constexpr double kPostRadius = 1.0 / 30.0;
constexpr double kHousingRadius = 0.125;
constexpr double kHousingLength = 2.1 * kPostRadius;
constexpr double kLampRadius = 0.0625;
// The lamp is longer than its housing, so its coloured ends stand out on both sides. For a cell
// size of 60 the post radius is 2, the housing 4.2 long and the lamp 5, which leaves 0.4 showing
// at each end.
constexpr double kLampLength = 2.5 * kPostRadius;
// The order must match kLampColor and the Aspect values, since one index serves all three.
constexpr double kLampHeights[3] = {1.0, 0.85, 0.7}; // green, yellow, red
constexpr SInt32 kPostSlices = 8;
constexpr SInt32 kLampSlices = 16;
constexpr SInt32 kDiscSlices = 32;
constexpr double kLeverLength = 0.3;
constexpr double kLeverTilt = 10.0;
constexpr double kKnobHeight = 0.85;
constexpr double kBaseRadius = 1.0 / 12.0;
constexpr double kNumberLift = 0.1;
constexpr double kNumberHeight = 0.33;
constexpr unsigned long kSignalListBase = 47;
// The lever keeps its geometry in lists, its colour and tilt set around them each frame:
// the base disc, and the lever with its knob.
constexpr unsigned long kLeverBaseListBase = 147;
constexpr unsigned long kLeverListBase = 207;
constexpr SInt32 kDigitTexture = 55;
// Control frames are measured in units of which 40 make a cell side, independent of the cell size
// used for drawing.
constexpr SInt32 kCellUnits = 40;

constexpr float kLampColor[3][3] = {{0.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
constexpr float kLampOff = 0.3f;
enum Aspect { kGreen = 0, kYellow = 1, kRed = 2 };

// A cylinder along +y from its centre, as the builders stand them up.
void StandUp() { glRotated(-90.0, 1, 0, 0); }

} // namespace

// Moves the matrix from the cell's corner to where the control stands, judged by which cell sides
// its frame touches. A corner is reached by turning the cell about its middle, an edge by a plain
// shift. A frame that touches no side stays at the origin.
void CDocumentRenderer::object_adjustControlAnchor(CTrackControlItem* control) {
    Rect frame;
    control->GetFrame(frame);
    const double c = renderInfo.trackWidth;
    const SInt32 l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    double x = 0.0, z = 0.0, turn = 0.0;
    // The top left corner needs no move, but the empty branch must stay: without it such a frame
    // would fall through to the edge tests. Corners are tested before edges for the same reason,
    // as a corner frame meets two edge conditions.
    if (l <= 0 && t <= 0) {
    } else if (r >= kCellUnits && t <= 0) {
        // A frame of (30, 0, 40, 10) touches top and right, and the turn by -90 degrees carries
        // the origin from (0, 0) to (c, 0).
        turn = -90.0;
    } else if (r >= kCellUnits && b >= kCellUnits) {
        turn = -180.0;
    } else if (l <= 0 && b >= kCellUnits) {
        turn = -270.0;
    } else if (t <= 0) {
        // A frame of (15, 0, 25, 10) touches the top alone and puts the control halfway along it,
        // unturned.
        x = 0.5 * c;
    } else if (b >= kCellUnits) {
        x = 0.5 * c, z = c;
    } else if (l <= 0) {
        z = 0.5 * c;
    } else if (r >= kCellUnits) {
        x = c, z = 0.5 * c;
    }
    glTranslated(x, getLandscapeTrackLineDepth(control->GetCTrackItem()), z);
    if (turn != 0.0) {
        // GL applies these to a point in reverse order: the cell's middle goes to the origin, the
        // turn happens there, and the middle goes back.
        glTranslated(0.5 * c, 0.0, 0.5 * c);
        glRotated(turn, 0, 1, 0);
        glTranslated(-0.5 * c, 0.0, -0.5 * c);
    }
}

void CDocumentRenderer::object_signal(bool shadow, float alpha, eDetail detail,
                                      CTrackControlItem* control) {
    if (control == nullptr) return;
    const double c = renderInfo.trackWidth;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    object_adjustControlAnchor(control);
    const unsigned long id = getBuildinItemDisplayListIndexID(kSignalListBase, detail, shadow);
    // An id of 0 means that no list is available, so the geometry is drawn directly. A failed call
    // with a valid id means that the list has yet to be recorded.
    if (id == 0 || !callDisplayList(id)) {
        if (id != 0) createNewDisplayList(id);
        glPushMatrix();
        glDisable(GL_TEXTURE_2D);
        if (!shadow) glColor4f(1.0f, 1.0f, 1.0f, alpha);
        glPushMatrix();
        // The cylinder is centred on its origin and c long, so raising it by half of c stands its
        // foot on the anchor.
        glTranslated(0.0, 0.5 * c, 0.0);
        StandUp();
        COpenGLUtil::cylinder(kPostSlices, kPostRadius * c, c);
        glPopMatrix();
        if (!shadow) glColor4f(0.0f, 0.0f, 0.0f, alpha);
        for (double height : kLampHeights) {
            glPushMatrix();
            glTranslated(0.0, height * c, 0.0);
            // No StandUp here: the housings keep the cylinder's own axis along z, so their round
            // ends face along z.
            COpenGLUtil::cylinder(kLampSlices, kHousingRadius * c, kHousingLength * c);
            glPopMatrix();
        }
        glPopMatrix();
        if (id != 0) endDisplayList();
    }
    // The lamps stay outside the list because the aspect can change from one frame to the next.
    if (!shadow) {
        const CTrackControlItemManager* manager =
            CTrackControlItemManager::GetCTrackControlItemManager();
        // Being found by the manager outranks the control value, so such a signal shows yellow
        // even with a nonzero value. Otherwise nonzero gives red and zero green; without a manager
        // the value alone decides.
        Aspect aspect = kGreen;
        if (manager != nullptr && manager->FindCTrackControlItem(control))
            aspect = kYellow;
        else if (control->GetControlValue() != 0)
            aspect = kRed;
        // Unlit colours keep the lamps at full strength when light 0 is dimmed.
        glDisable(GL_LIGHTING);
        for (int lamp = kGreen; lamp <= kRed; ++lamp) {
            if (lamp == aspect)
                glColor4f(kLampColor[lamp][0], kLampColor[lamp][1], kLampColor[lamp][2], alpha);
            else
                glColor4f(kLampOff, kLampOff, kLampOff, alpha);
            glPushMatrix();
            glTranslated(0.0, kLampHeights[lamp] * c, 0.0);
            COpenGLUtil::cylinder(kLampSlices, kLampRadius * c, kLampLength * c);
            glPopMatrix();
        }
        glEnable(GL_LIGHTING);
        // White is set again because colour material is on, and the last lamp's colour would tint
        // whatever is drawn next without a colour of its own.
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
    }
    glPopMatrix();
}

void CDocumentRenderer::object_switch(bool shadow, float alpha, eDetail detail,
                                      CTrackControlItem* control) {
    if (control == nullptr || shadow || alpha == 0.0f) return;
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    if (item == nullptr || item->HasMonorailStraddleTrack() || item->HasMonorailSuspendedTrack())
        return;
    const double c = renderInfo.trackWidth;
    const double r = kPostRadius * c, lever = kLeverLength * c;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    object_adjustControlAnchor(control);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    // The turn lays the disc's axis along x. With c 60 its radius is 5 and its centre is raised by
    // 2, so it reaches from -3 to 7 and is partly sunk below the anchor's height.
    glRotated(-90.0, 0, 1, 0);
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    glTranslated(0.0, r, 0.0);
    drawThroughList(getBuildinItemDisplayListIndexID(kLeverBaseListBase, detail, false), [c] {
        COpenGLUtil::cylinder(kDiscSlices, kBaseRadius * c, kHousingLength * c);
    });
    glPopMatrix();
    glPushMatrix();
    // The lever tilts about its foot: value 0 leans it 10 degrees towards -z of the anchor, any
    // other value the same amount towards +z.
    glRotated(control->GetControlValue() == 0 ? -kLeverTilt : kLeverTilt, 1, 0, 0);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    drawThroughList(getBuildinItemDisplayListIndexID(kLeverListBase, detail, false), [r, lever] {
        glPushMatrix();
        glTranslated(0.0, 0.5 * lever, 0.0);
        StandUp();
        COpenGLUtil::cylinder(kPostSlices, 0.5 * r, lever);
        glPopMatrix();
        glPushMatrix();
        // For c 100 the lever is 30 long and the knob sits at 25.5, a flat disc across it. The
        // second rotation spins the disc about its own axis, so it moves the slices and not the
        // shape.
        glTranslated(0.0, kKnobHeight * lever, 0.0);
        glRotated(-90.0, 1, 0, 0);
        glRotated(-90.0, 0, 0, 1);
        COpenGLUtil::cylinder(kDiscSlices, 2.0 * r, 0.5 * r);
        glPopMatrix();
    });
    glPopMatrix();
    glPopMatrix();
}

void CDocumentRenderer::object_switch_number(bool shadow, CTrackControlItem* control) {
    if (control == nullptr || shadow) return;
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    if (item == nullptr) return;
    const TrackCell cell = item->GetTrackCell();
    const SInt32 number = item->GetSwitchControlIndexNumber();
    const double c = renderInfo.trackWidth;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // This offset is local to the cell, whereas point below is the same spot in layout
    // coordinates, the space the eye is given in.
    glTranslated(0.5 * c, getLandscapeTrackLineDepth(item) + kNumberLift * c, 0.5 * c);
    // calcCamera_eyeAt works on copies, so cameraInfo keeps its values.
    vertex eye = cameraInfo.eye, at = cameraInfo.at;
    calcCamera_eyeAt(eye, at);
    const vertex point{c * cell.column + 0.5 * c, 0.0, c * cell.row + 0.5 * c};
    COpenGLUtil::billboard_rotate(eye, point);
    glPushMatrix();
    // The digits are built facing +z; this quarter turn points them along +x of the frame that
    // billboard_rotate leaves.
    glRotated(90.0, 0, 1, 0);
    object_billbard_number(number, SInt32(GetBuildinTextureName(kDigitTexture)), c,
                           kNumberHeight * c);
    glPopMatrix();
    glPopMatrix();
}

void CDocumentRenderer::object_billbard_number(SInt32 number, SInt32 textureName, double width,
                                               double height) {
    // Sixteen characters hold any 32-bit number with its sign. to_chars writes no terminator, so
    // the length comes from the returned pointer.
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, int(number));
    const int n = int(written.ptr - text);
    if (written.ec != std::errc() || n <= 0) return;
    // Four digits share the width above 999, else three; shorter numbers get wider digits.
    constexpr int kWideBudget = 4, kBudget = 3;
    constexpr SInt32 kWideFrom = 1000;
    const int budget = number >= kWideFrom ? kWideBudget : kBudget;
    double w = width / budget;
    // For width 60 the number 7 gets one digit of 16, 42 two of 12, 123 three of 10 and 1234 four
    // of 7.5. Three and four digits thus both fill half the width.
    w *= n >= budget ? 0.5 : n == 2 ? 0.6 : 0.8;
    constexpr double kGlyph = 0.1; // each digit is a tenth of the strip
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(-0.5 * w * n, 0.0, 0.0);
    glEnable(GL_TEXTURE_2D);
    BindBuildinTextureByName(GLuint(textureName));
    glDisable(GL_LIGHTING);
    for (int i = 0; i < n; ++i) {
        const int d = text[i] - '0';
        // The skipped character keeps its place, because positions follow i.
        if (d < 0 || d > 9) continue; // a sign has no glyph
        // Digit 3 takes the strip from 0.3 to 0.4. The t coordinate is 1 at the digit's foot and 0
        // at its head.
        const double s = d * kGlyph;
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(0.0, 0.0, 1.0);
        glTexCoord2d(s, 1.0);
        glVertex3d(w * i, 0.0, 0.0);
        glTexCoord2d(s + kGlyph, 1.0);
        glVertex3d(w * (i + 1), 0.0, 0.0);
        glTexCoord2d(s, 0.0);
        glVertex3d(w * i, height, 0.0);
        glTexCoord2d(s + kGlyph, 0.0);
        glVertex3d(w * (i + 1), height, 0.0);
        glEnd();
    }
    // Texturing is left off and lighting on whatever the state was on entry, so callers cannot
    // rely on their own settings surviving.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}
