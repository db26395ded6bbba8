// The demo layout's 3D view as it opens (the overview, trains standing) compared with its
// golden image, outside the frame rate line at the top and the renderer's name at the
// bottom, which the view writes over the picture.
#include "tests/app/EditorFixture.h"
#include "tests/app/ViewTestSupport.h"

#include "items3d/C3DItemObjectControler.h"
#include "model/CTrainControler.h"
#include "platform/bundle/AppBundle.h"
#include "platform/ui/DialogScript.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/TestPaths.h"
#include "windows/C3DViewWindow.h"

namespace {

using namespace view_test;

// The renderer's name and vendor stand in the bottom rows.
constexpr int kRendererRows = 48;

class ViewGoldenTest : public EditorTest {
protected:
    void TearDown() override {
        delete C3DViewWindow::GetC3DViewWindow();
        DialogScript::Clear();
        EditorTest::TearDown();
    }
    StIgnoreDriverAllocations mDriver;
};

} // namespace

TEST_F(ViewGoldenTest, TheDemoLayoutsViewMatchesItsGolden) {
    // The vehicles' items come from the library beside the program.
    AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
    ASSERT_GT(C3DItemObjectControler::InitC3DItemObjectFullPath(true), 0);
    CTrainControler::InitCTrainControler();
    C3DViewWindow* view = OpenLayoutView(std::string(VANTOREL_APP_FOLDER) + "/Samples/Demo Layout.vnl");
    ASSERT_NE(view, nullptr);
    Frame frame;
    ASSERT_TRUE(SettledFrame(view, frame));
    std::vector<std::uint8_t> rgba;
    rgba.reserve(frame.pixels.size() * 4);
    for (UInt32 word : frame.pixels) {
        for (int shift : {16, 8, 0}) rgba.push_back(std::uint8_t(word >> shift));
        rgba.push_back(0xFF);
    }
    const int height = frame.height;
    EXPECT_EQ(CompareRgbaWithGolden(rgba, frame.width, frame.height, testpaths::SourceDir() / "tests/app/golden/demo-view.png",
                                    "demo-view",
                                    [height](int, int y) { return y < kRateLineRows || y >= height - kRendererRows; }),
              "");
}
