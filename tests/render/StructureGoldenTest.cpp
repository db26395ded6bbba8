// Golden images of the scene builders, each drawn by the structure pass into a small lit
// view: the two trees and the house near (boards, posts, window crosses) and far (flat
// panels, window pictures), and a placed item by day and at night (its night variant,
// glow and lamp beam).
#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackStructureItem.h"
#include "model/CellUnits.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/TrackRenderer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

using cellunits::MakeRect;

// The placed structure, the day object's map entry and the night variant's derived name all start
// from this one string, so they cannot drift apart.
constexpr const char* kLamp = "Lamp.vn3";

// A test places cells first, then for each image calls Begin, Structure and the golden comparison
// in that order. Begin clears the frame and sets up the camera and light; Structure only draws
// into what Begin left.
class StructureGoldenTest : public TrackRendererTest {
protected:
    TrackRenderer* r = nullptr;
    void SetUp() override { r = MakeTrack(8, 8); }
    // The objects and cells made with new in the tests are released here through their static
    // dispose calls, since the fixture keeps no pointers to them. The base's teardown runs last.
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
        TrackRendererTest::TearDown();
    }

    // All structures stand in row 2, so only the column tells them apart. The cell is created
    // first because the structure's constructor takes it; the frame decides how the structure is
    // turned.
    CTrackItem* Place(SInt16 column, CTrackStructureItem::eStructureType type, const Rect& frame,
                      const char* name = nullptr) {
        CTrackItem* cell = CTrackItem::CreateCTrackItem(TrackCell{column, 2}, 0);
        auto* structure = new CTrackStructureItem(type, cell, name);
        structure->SetFrame(frame);
        cell->SetTrackStructureItem(structure);
        return cell;
    }

    // A perspective view from the eye to the target, lit from the eye's side with the
    // brightness given, over a sky-blue clear.
    void Begin(const vertex& eye, const vertex& at, float brightness) {
        glViewport(0, 0, kFrameWidth, kFrameHeight);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The half angle is 0.35 radians, about 20 degrees, so half is 0.1 x tan(0.35), about
        // 0.0365, at the near plane. The cast to double keeps the aspect from being cut to a whole
        // number.
        const double n = 0.1, half = n * std::tan(0.35), aspect = double(kFrameWidth) / kFrameHeight;
        glFrustum(-half * aspect, half * aspect, -half, half, n, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        LookAt(eye, at);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // With lighting on, glColor would otherwise be ignored; this makes it feed the ambient and
        // diffuse material.
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        const GLfloat position[4] = {-0.3f, 1.0f, 0.8f, 0.0f};
        const GLfloat diffuse[4] = {brightness, brightness, brightness, 1.0f};
        const GLfloat ambient[4] = {0.3f * brightness, 0.3f * brightness, 0.3f * brightness, 1.0f};
        // OpenGL transforms a light's position by the model view current at this call, so it has
        // to follow LookAt for the direction to be fixed in the world. The fourth component 0
        // makes it a direction, not a point.
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }
    // The model view of an eye looking at a target with y up.
    static void LookAt(const vertex& eye, const vertex& at) {
        // The eye and the target must differ, or the length is zero and the division below fails.
        double f[3] = {at.x - eye.x, at.y - eye.y, at.z - eye.z};
        const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (double& v : f) v /= fl;
        // The cross product with (0, 1, 0) leaves no y part. It vanishes when the view is straight
        // up or down, so such views cannot be used here.
        double s[3] = {-f[2], 0.0, f[0]}; // f x up, up = +y
        const double sl = std::sqrt(s[0] * s[0] + s[2] * s[2]);
        for (double& v : s) v /= sl;
        // This is s x f; both are unit length and at right angles, so the result needs no
        // normalising.
        const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                             s[0] * f[1] - s[1] * f[0]};
        // OpenGL reads the array column by column: s, u and -f are therefore the rows of the
        // matrix, although each group of four here holds one component of each.
        const GLdouble m[16] = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0,
                                s[2], u[2], -f[2], 0, 0,    0,    0,     1};
        glMultMatrixd(m);
        // Multiplied in after the rotation, the translation acts on vertices first: the eye moves
        // to the origin, then the world turns.
        glTranslated(-eye.x, -eye.y, -eye.z);
    }
    void Structure(CTrackItem* cell, eDetail detail) {
        TrackRenderer::ItemData item;
        item.trackItem = cell;
        item.detail = detail;
        item.alpha = 1.0f;
        r->drawRendererStructureGL(item, false, 0);
    }
};

} // namespace

TEST_F(StructureGoldenTest, HouseAndTreesNearAndFar) {
    // Neighbouring columns 1 to 3 put the house in the middle, and x = 2.5 in the camera is the
    // centre of its cell. The house's frame is the one StructuresTest lists as a turn of -90
    // degrees, so its walls cover the full width in x and 0.7 in z.
    CTrackItem* first = Place(1, CTrackStructureItem::kStructureBuiltin1, MakeRect(0, 0, 40, 39));
    CTrackItem* house = Place(2, CTrackStructureItem::kStructureBuiltin2, MakeRect(1, 0, 40, 40));
    CTrackItem* second = Place(3, CTrackStructureItem::kStructureBuiltin3, MakeRect(0, 0, 40, 39));
    for (eDetail detail : {kDetailFull, eDetail(1)}) {
        // Begin runs again for each detail, so the far image starts from a cleared frame while the
        // same three cells are reused.
        Begin({2.5, 2.0, 6.2}, {2.5, 0.4, 2.5}, 1.0f);
        for (CTrackItem* cell : {first, house, second}) Structure(cell, detail);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(CompareWithGolden(*mFrame, detail == kDetailFull ? "house_trees_near"
                                                                   : "house_trees_far",
                                    {}),
                  "");
    }
}

TEST_F(StructureGoldenTest, PlacedItemByDayAndAtNight) {
    // A white box with a lamp on its front; at night a yellow variant glows.
    auto box = [](const char* name, const RGBColor& colour) {
        auto* item = new C3DItemObject();
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
        param.SetBoxSize(0.6, 0.4, 0.6);
        item->GetC3DObject()->AddCPrimitive(param);
        item->GetC3DObject()->SetRootColor(colour);
        item->GetC3DObject()->SetRootColorEnabled(true);
        item->SetScale(0.5);
        item->SetTransration({0.0, 0.1, 0.0});
        C3DItemObject::GetC3DItemObjectNameMap()[name] = item;
        return item;
    };
    C3DItemObject* day = box(kLamp, RGBColor{65535, 65535, 65535});
    // Only the day object is given a lamp; the night variant is left without one.
    day->SetLightFlg(1);
    day->SetLight(0, vertex{0.0, 0.15, 0.25});
    box(C3DItemObject::GetNightC3DObjectName(kLamp), RGBColor{65535, 52000, 12000});
    CTrackItem* cell = Place(2, CTrackStructureItem::kStructure3DItem, MakeRect(0, 0, 40, 39), kLamp);
    // Each brightness goes both to the renderer, as its own light level, and to the OpenGL light
    // through Begin. At 0.3 the diffuse light is 0.3 and the ambient 0.3 x 0.3 = 0.09. The
    // renderer's value has to be set before Structure draws.
    for (double brightness : {1.0, 0.3}) {
        r->SetLight0Brightness(brightness);
        Begin({3.6, 1.5, 5.0}, {2.5, 0.25, 2.5}, float(brightness));
        Structure(cell, kDetailFull);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(CompareWithGolden(*mFrame, brightness == 1.0 ? "placed_item_day"
                                                               : "placed_item_night",
                                    {}),
                  "");
    }
}
