// The editor's random terrain command on X: from a track level it switches to the landscape
// layer and adds one selected landscape picture of random terrain, marking the layout
// modified.
#include "tests/app/EditorFixture.h"

#include "app/CLandscapeItemPane.h"
#include "model/CLandscapeItem.h"
#include "platform/ui/LMenuBar.h"
#include "util/Misc.h"
#include "util/image/ImagePixels.h"
#include "windows/LandscapeTerrain.h"

namespace {

constexpr CommandT kAutoCreate = FOUR_CHAR_CODE("ldAC");

int sDraws = 0;
int Counting() {
    return ++sDraws * 7919 % 0x7FFFFFFF;
}

class TerrainCommandTest : public ActiveEditorTest {
protected:
    void SetUp() override {
        ActiveEditorTest::SetUp();
        sDraws = 0;
        Misc::SetRandomSource(Counting);
    }
    void TearDown() override {
        Misc::SetRandomSource(nullptr);
        ActiveEditorTest::TearDown();
    }
};

TEST_F(TerrainCommandTest, MakesOneSelectedPictureOnTheLandscapeLayer) {
    ASSERT_EQ(mWindow->GetLevel(), 0);
    ASSERT_FALSE(mWindow->IsModified());
    mWindow->ObeyCommand(kAutoCreate, nullptr);
    Pump();
    EXPECT_EQ(mWindow->GetLevel(), CMainWindow::kLandscapeLayer);
    EXPECT_EQ(sDraws, kTerrainFillDraws);
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    CLandscapeItem* item = CLandscapeItemPane::GetSelectedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetHeight(), CLandscapeItem::kDefaultHeight);
    CLandscapeItemPane* pane = CLandscapeItemPane::GetSelected();
    ASSERT_NE(pane->GetOrgPhotoGWorld(), nullptr);
    // The picture's heights reached the item.
    EXPECT_GT(item->GetDepthImageLength(), 0);
    EXPECT_TRUE(mWindow->IsModified());

    // A second command adds a second picture and selects it.
    mWindow->ObeyCommand(kAutoCreate, nullptr);
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 2u);
    EXPECT_NE(CLandscapeItemPane::GetSelectedItem(), item);
    KeepScreenshot("terrain-command.png", mWindow);
}

} // namespace
