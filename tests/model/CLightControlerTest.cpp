// The lights of the 3D view: one per OpenGL light once a renderer gives the sizes, light 0
// above the layout's centre, parameter arrays by name and index, switching.
#include "model/CLightControler.h"
#include "model/CLight.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"
#include "tests/support/GLTestFixture.h"

#include <GL/gl.h>

namespace {

// A renderer of a 20 x 10 layout.
class SizesHook : public CRendererHook {
public:
    // One cell is 1.0 wide and deep and 1.2 high, the same sizes the beam test passes by hand.
    bool GetTrackWidth(vertex& out) override {
        out = {1.0, 1.2, 1.0};
        return true;
    }
    bool GetBaseWidth(vertex& out) override {
        out = {20.0, 20.0, 10.0};
        return true;
    }
};

// Checks the light controller against real OpenGL state, with a small renderer hook supplying the
// layout's sizes. The hook is registered before a test creates the controller, because without it
// there are no lights. The controller is one shared object, so it is deleted after each test and
// the next one starts with a new one.
class CLightControlerTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        CRendererHook::Register(&mHook);
    }
    void TearDown() override {
        // Done while the hook is still registered. Create returns an existing controller, so one
        // left over would carry its lights into the next test.
        delete CLightControler::GetCLightControler();
        CRendererHook::Register(nullptr);
        GLTestFixture::TearDown();
    }
    SizesHook mHook;
};

// Asks OpenGL itself, not the controller, so a switch that never reached OpenGL is noticed. The
// light constants are consecutive, which allows adding the index.
bool Enabled(SInt32 i) {
    return glIsEnabled(GLenum(GL_LIGHT0 + i)) == GL_TRUE;
}

} // namespace

TEST_F(CLightControlerTest, OneLightPerOpenGLLightWithLight0AboveTheCentre) {
    CLightControler* lights = CLightControler::CreateCLightControler();
    EXPECT_EQ(CLightControler::CreateCLightControler(), lights);
    GLint count = 0;
    // The number of lights depends on the OpenGL implementation, so it is queried instead of
    // assumed.
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    ASSERT_EQ(lights->GetLightMax(), count);
    vertex p;
    lights->GetLight0Position(p);
    // The coordinates are half of the base sizes 20, 20 and 10.
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    EXPECT_DOUBLE_EQ(p.y, 10.0);
    EXPECT_DOUBLE_EQ(p.z, 5.0);
    EXPECT_TRUE(lights->IsLightEnabled(0));
    EXPECT_NE(lights->getCLight(0), nullptr);
    EXPECT_FALSE(lights->IsLightEnabled(1));
    EXPECT_EQ(lights->getCLight(1), nullptr);
    // The valid indexes end at count - 1. Indexes outside the range read as disabled.
    EXPECT_FALSE(lights->IsLightEnabled(count));
    EXPECT_FALSE(lights->IsLightEnabled(-1));

    lights->EnableLight(false);
    for (SInt32 i = 0; i < count; ++i)
        EXPECT_FALSE(Enabled(i)) << i;
    lights->EnableLight(true); // no locomotives: light 0 alone
    EXPECT_TRUE(Enabled(0));
    for (SInt32 i = 1; i < count; ++i)
        EXPECT_FALSE(Enabled(i)) << i;
}

TEST_F(CLightControlerTest, ParameterArraysByName) {
    CLightControler* lights = CLightControler::CreateCLightControler();
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(lights->SetLight0FloatArray(GL_DIFFUSE, half));
    // With no array to fill, the getter returns a pointer to its own scratch array. The value must
    // be read before the next such call overwrites it.
    const float* diffuse = lights->GetLight0FloatArray(GL_DIFFUSE, nullptr);
    EXPECT_EQ(diffuse[0], 0.5f);
    EXPECT_EQ(lights->GetLight0FloatArray(GL_POSITION, nullptr), diffuse); // one scratch array

    const float odd[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    // An ignored name still returns true; false is kept for a bad index. The diffuse value read
    // below is unchanged.
    EXPECT_TRUE(lights->SetLightFloatArray(0, GL_SPECULAR, odd)); // ignored name
    EXPECT_FALSE(lights->SetLightFloatArray(lights->GetLightMax(), GL_DIFFUSE, odd));
    EXPECT_FALSE(lights->SetLightFloatArray(-1, GL_DIFFUSE, odd));
    float out[4] = {};
    EXPECT_TRUE(lights->GetLightFloatArray(0, GL_DIFFUSE, out));
    EXPECT_EQ(out[0], 0.5f);

    // The ambient colour reaches OpenGL scaled by the diffuse red.
    lights->SetupLight0();
    GLfloat ambient[4] = {};
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    // With a diffuse red of 0.5, an ambient of 0.2 arrives as 0.1. The fourth component is scaled
    // as well, from 1.0 to 0.5.
    EXPECT_FLOAT_EQ(ambient[0], 0.1f);
    EXPECT_FLOAT_EQ(ambient[3], 0.5f);
}

TEST_F(CLightControlerTest, HeadLightsAreOffByDay) {
    CLightControler* lights = CLightControler::CreateCLightControler();
    const float day[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    lights->SetLight0FloatArray(GL_DIFFUSE, day);
    lights->SetupTrainLight();
    // Starts at 1 because light 0 is the scene light, not a head light.
    for (SInt32 i = 1; i < lights->GetLightMax(); ++i)
        EXPECT_FALSE(Enabled(i)) << i;
}

TEST_F(CLightControlerTest, WithoutARendererThereAreNoLights) {
    // Has to come before the controller is created, as the renderer's sizes decide whether it gets
    // lights.
    CRendererHook::Register(nullptr);
    CLightControler* lights = CLightControler::CreateCLightControler();
    EXPECT_EQ(lights->GetLightMax(), 0);
    EXPECT_EQ(lights->getCLight(0), nullptr);
    float out[4] = {7, 7, 7, 7};
    EXPECT_FALSE(lights->GetLightFloatArray(0, GL_DIFFUSE, out));
    // The remaining calls have no expected result; they only have to return when there is no light
    // to work on.
    vertex p;
    lights->GetLight0Position(p);
    lights->EnableLight(true);
    lights->SetupTrainLight();
}

// A head light at the middle of cell 3 of row 0 aimed along +x reaches four cells ahead and
// nothing behind; the scene light reaches every cell.
TEST_F(CLightControlerTest, HeadLightBeamsReachFourCellsAhead) {
    const auto rail = [](SInt16 column) {
        TrackCell cell;
        cell.column = column;
        CTrackItem* item = CTrackItem::CreateCTrackItem(cell, 0);
        item->InitTrackRail(kTrackStraight);
        return item;
    };
    // Uses the cell sizes that SetupBeam gets below, so boxes and beam share one scale.
    const auto box = [](CTrackItem* item) {
        vertexBox out;
        item->GetBoundingBox(1.0, 1.2, out, true);
        return out;
    };
    CTrackItem* behind = rail(1);
    CTrackItem* ahead = rail(6);
    CTrackItem* beyond = rail(9);
    CLight headLight(1);
    headLight.SetupBeam(vertex{3.5, 0.3, 0.5}, vertex{1, 0, 0}, vertex{1, 1.2, 1});
    EXPECT_EQ(headLight.spotDirection[0], 1.0f);
    // A fourth component of 1 makes this a light at a place; 0 would mean a direction only.
    EXPECT_EQ(headLight.position[3], 1.0f);
    // The beam starts at x = 3.5 and reaches four cells, to 7.5. Cell 6 begins at 6 and is inside,
    // cell 9 lies beyond the end, and cell 1 is behind the start.
    EXPECT_TRUE(headLight.IsInBeam(box(ahead)));
    EXPECT_FALSE(headLight.IsInBeam(box(behind)));
    EXPECT_FALSE(headLight.IsInBeam(box(beyond)));

    CLightControler* lights = CLightControler::CreateCLightControler();
    // The cell that the head light missed is visible from light 0. A null cell or an index outside
    // the range gives false.
    EXPECT_TRUE(lights->IsVisibleTrackFromLight(0, behind));
    EXPECT_FALSE(lights->IsVisibleTrackFromLight(0, nullptr));
    EXPECT_FALSE(lights->IsVisibleTrackFromLight(-1, ahead));
    EXPECT_FALSE(lights->IsVisibleTrackFromLight(lights->GetLightMax(), ahead));
    // Created cells stay registered with CTrackItem beyond this test, so they are disposed of
    // here.
    CTrackItem::DisposeAllCTrackItem();
}
