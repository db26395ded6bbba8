// The light panel on X with real widgets: day and night with the 3D view closed and open,
// the sliders driving only the open view's light, the stored position shown clamped and
// lighting a new view, the reset to the centre, the train light switch following the
// camera vehicle, and the panel's place under the landscape panel.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CLightControlWindow.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

using Light = CLightControlWindow;

// The tests set the inherited `editor` before they call Renderer() or ExpectNight(), because both
// dereference it. The panel is passed around as a plain pointer and read through its pane ids.
class LightControlWindowTest : public PanelTest {
protected:
    // What an axis slider shows for a stored coordinate of 0. The axis sliders run from 0 to 100,
    // with -0.5 stored at one end and 0.5 at the other.
    static constexpr SInt32 kSliderMiddle = 50;

    // A failed creation is recorded but does not end the test, so null can come back and each
    // caller asserts on the result before using it.
    Light* OpenPanel() {
        Light* panel = Light::CreateCLightControlWindow(Light::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        EXPECT_NE(panel, nullptr) << LWindow::LastLayoutError();
        Pump();
        return panel;
    }
    // The 3D view opened, once its renderer is set up in its context.
    CDocumentRenderer* Renderer() {
        C3DViewWindow* view = OpenView(*editor);
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return nullptr;
        // Polls until the view reports its GL set up, or until qWaitFor times out. A timeout only
        // records a failure and the renderer is still fetched, so callers check the returned
        // pointer themselves.
        EXPECT_TRUE(QTest::qWaitFor([view] {
            Pump();
            return view->IsGLReady();
        }));
        return CDocumentRenderer::GetCDocumentRenderer();
    }
    // A key on the slider's widget, as the keyboard moves it.
    static void Key(LView* panel, PaneIDT slider, Qt::Key key) {
        QWidget* widget = Widget(panel, slider);
        // A fatal assertion here leaves only this helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_NE(widget, nullptr);
        QTest::keyClick(widget, key);
    }
    static std::string Title(LView* view, PaneIDT id) {
        std::string text;
        Misc::GetDescriptor(view, id, text);
        return text;
    }
    // The expected title is read from the resources, so the check does not depend on the wording
    // of the text.
    static std::string DayNightString(bool night) {
        return Misc::LoadResorceCString(1000, night ? Light::kNightString : Light::kDayString);
    }
    // Checks that the document's flag, the button's value and its title agree. The value runs
    // opposite to the flag: night shows 0 and day shows 1.
    void ExpectNight(Light* panel, bool night) {
        EXPECT_EQ(editor->GetDocument()->GetEnvironmentControlFlg(Light::kNightFlag), night);
        EXPECT_EQ(Misc::GetValue(panel, Light::kDayNightPane), night ? 0 : 1);
        EXPECT_EQ(Title(panel, Light::kDayNightPane), DayNightString(night));
    }
};

TEST_F(LightControlWindowTest, NightIsStoredWithTheViewClosedAndDimsTheViewOpen) {
    editor = MakeEditor();
    Light* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ExpectNight(panel, false);
    // An unmodified start is needed for the check after the click, which then shows that the
    // switch itself marked the layout as changed.
    ASSERT_FALSE(editor->IsModified());

    Click(panel, Light::kDayNightPane);
    ExpectNight(panel, true);
    EXPECT_TRUE(editor->IsModified());
    KeepScreenshot("light-panel-night.png", panel);

    // The view opened later shows the layout's night.
    CDocumentRenderer* renderer = Renderer();
    ASSERT_NE(renderer, nullptr);
    // EXPECT_DOUBLE_EQ allows only four units in the last place of a double, so the expected value
    // is rounded to float first.
    EXPECT_DOUBLE_EQ(renderer->GetLight0Brightness(), float(Light::kNightBrightness));
    ExpectNight(panel, true);

    // With the view now open, both directions are tried, so the brightness has to follow each
    // click and not just the state found at opening.
    Click(panel, Light::kDayNightPane);
    ExpectNight(panel, false);
    EXPECT_DOUBLE_EQ(renderer->GetLight0Brightness(), Light::kDayBrightness);
    Click(panel, Light::kDayNightPane);
    ExpectNight(panel, true);
    EXPECT_DOUBLE_EQ(renderer->GetLight0Brightness(), float(Light::kNightBrightness));
    KeepScreenshot("light-panel-view.png");
}

TEST_F(LightControlWindowTest, SlidersMoveOnlyTheOpenViewsLightAndResetCentresIt) {
    editor = MakeEditor();
    Light* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Without the view the sliders change nothing.
    Key(panel, Light::kLightXPane, Qt::Key_Home);
    EXPECT_EQ(Misc::GetValue(panel, Light::kLightXPane), 0);
    // Leaves the slider at its far end, so the middle value expected after the view opens cannot
    // be a leftover of this key press.
    Key(panel, Light::kLightXPane, Qt::Key_End);

    CDocumentRenderer* renderer = Renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(Misc::GetValue(panel, Light::kLightXPane), kSliderMiddle) << "the view's opening shows the layout";
    vertex centre;
    // Taken before any slider moves; both the moved and the reset positions are compared with it.
    ASSERT_TRUE(renderer->GetLight0Pos(centre));

    for (PaneIDT slider : {Light::kLightXPane, Light::kLightYPane, Light::kLightZPane})
        Key(panel, slider, Qt::Key_Home);
    vertex moved;
    renderer->GetLight0Pos(moved);
    EXPECT_LT(moved.x, centre.x);
    EXPECT_LT(moved.y, centre.y);
    EXPECT_LT(moved.z, centre.z);
    // Starts at 1 so that a call which left the vertex untouched would fail the comparison with 0.
    vertex stored{1, 1, 1};
    editor->GetDocument()->GetEnvironmentLightPos(stored);
    EXPECT_EQ(stored.x, 0.0) << "the layout keeps its light";

    // Brightness: full at the end, never dark at 0.
    Key(panel, Light::kBrightnessPane, Qt::Key_Home);
    // The slider's 0 gives the same light as 1 of 100. As a float, 0.01 differs from the double
    // 0.01 by far more than the comparison allows, hence the cast.
    EXPECT_DOUBLE_EQ(renderer->GetLight0Brightness(), float(1.0 / 100));
    Key(panel, Light::kBrightnessPane, Qt::Key_End);
    EXPECT_DOUBLE_EQ(renderer->GetLight0Brightness(), 1.0);

    // The sliders have moved the view's light by now, but the stored position is still 0, so this
    // reset must not mark the layout as modified.
    Click(panel, Light::kResetPane);
    EXPECT_FALSE(editor->IsModified()) << "the light was at the centre";
    // Every axis gets a value other than 0, so the checks below would notice a reset that skipped
    // one.
    editor->GetDocument()->SetEnvironmentLightPos(vertex{0.25, -0.25, 0.5});
    Click(panel, Light::kResetPane);
    EXPECT_TRUE(editor->IsModified());
    for (PaneIDT slider : {Light::kLightXPane, Light::kLightYPane, Light::kLightZPane})
        EXPECT_EQ(Misc::GetValue(panel, slider), kSliderMiddle);
    editor->GetDocument()->GetEnvironmentLightPos(stored);
    EXPECT_EQ(stored.x, 0.0);
    EXPECT_EQ(stored.y, 0.0);
    EXPECT_EQ(stored.z, 0.0);
    vertex reset;
    renderer->GetLight0Pos(reset);
    // Compared as floats with a small tolerance, since the light has been moved away and brought
    // back since `centre` was read.
    EXPECT_FLOAT_EQ(float(reset.x), float(centre.x));
    EXPECT_FLOAT_EQ(float(reset.y), float(centre.y));
    EXPECT_FLOAT_EQ(float(reset.z), float(centre.z));
    KeepScreenshot("light-panel.png", panel);
}

TEST_F(LightControlWindowTest, WithoutStoredBoundsThePanelStandsUnderTheLandscapePanel) {
    editor = MakeEditor();
    // Opened before the light panel, so that its bounds already exist when the light panel takes
    // its place.
    LWindow* landscape = CLandscapeControlWindow::CreateCLandscapeControlWindow(CLandscapeControlWindow::kLayoutID,
                                                                                 CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(landscape, nullptr) << LWindow::LastLayoutError();
    Light* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Rect under, own;
    landscape->GetGlobalBounds(under);
    panel->GetGlobalBounds(own);
    EXPECT_EQ(own.left, under.left);
    EXPECT_EQ(own.top, under.bottom + CEditorHook::kWindowStackGap);
}

TEST_F(LightControlWindowTest, TheStoredPositionShowsClampedOnTheSliders) {
    editor = MakeEditor();
    Light* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A stored coordinate s is expected at 50 + 100 * s, held within 0 to 100: -0.25 gives 25,
    // while 3.0 would give 350 and shows 100. NaN shows the middle, infinities show the ends, and
    // the last row holds the exact limits.
    const struct {
        vertex stored;
        SInt32 x, y, z;
    } cases[] = {{{nan, 3.0, -0.25}, 50, 100, 25}, {{-inf, inf, -7.0}, 0, 100, 0}, {{0.5, -0.5, 0.0}, 100, 0, 50}};
    for (const auto& c : cases) {
        editor->GetDocument()->SetEnvironmentLightPos(c.stored);
        // The position was set on the document directly, past the panel, so this call has to bring
        // it to the sliders before they are read.
        editor->updateButton();
        EXPECT_EQ(Misc::GetValue(panel, Light::kLightXPane), c.x) << c.stored.x;
        EXPECT_EQ(Misc::GetValue(panel, Light::kLightYPane), c.y) << c.stored.y;
        EXPECT_EQ(Misc::GetValue(panel, Light::kLightZPane), c.z) << c.stored.z;
    }
}

TEST_F(LightControlWindowTest, ANewViewIsLitFromTheLayoutsStoredPosition) {
    editor = MakeEditor();
    // These values are exact in binary, so passing them as float or double changes nothing and the
    // positions below can be compared with plain equality.
    const float offset[3] = {0.25f, -0.25f, 0.5f};
    editor->GetDocument()->SetEnvironmentLightPos(vertex{offset[0], offset[1], offset[2]});
    CDocumentRenderer* renderer = Renderer();
    ASSERT_NE(renderer, nullptr);
    vertex opened;
    ASSERT_TRUE(renderer->GetLight0Pos(opened));
    // Applies the same offset again by hand. The light must stay where the opening put it, which
    // holds only if the offset counts from the centre and is not added to the current position.
    renderer->SetLight0PosTranslate(offset[0], offset[1], offset[2]);
    vertex stored;
    renderer->GetLight0Pos(stored);
    EXPECT_EQ(opened.x, stored.x);
    EXPECT_EQ(opened.y, stored.y);
    EXPECT_EQ(opened.z, stored.z);
}

TEST_F(LightControlWindowTest, TheTrainLightSwitchFollowsTheCameraVehicle) {
    editor = MakeEditor();
    Light* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Enabled(panel, Light::kTrainLightPane)) << "no vehicle";
    EXPECT_TRUE(Enabled(panel, Light::kLightXPane));
    // The panel stays open across the change of editor, and the same panel is refreshed below for
    // the layout with trains.
    delete editor;

    EditorWithTwoTrains();
    ASSERT_NE(CTrainItem::GetCameraTrain(), nullptr);
    panel->updateButton();
    ASSERT_TRUE(Enabled(panel, Light::kTrainLightPane));
    Click(panel, Light::kTrainLightPane);
    panel->updateButton();
    // Switching the train light on disables the position slider, while the switch itself stays
    // enabled so that the second click can turn it off again.
    EXPECT_FALSE(Enabled(panel, Light::kLightXPane)) << "the position group";
    EXPECT_TRUE(Enabled(panel, Light::kTrainLightPane));
    Click(panel, Light::kTrainLightPane);
    panel->updateButton();
    EXPECT_TRUE(Enabled(panel, Light::kLightXPane));
}

} // namespace
