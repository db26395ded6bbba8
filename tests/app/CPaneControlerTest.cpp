// The pane controller with no window open: the model's calls reach it once registered,
// and it answers what it answers without windows.
#include "app/CPaneControler.h"
#include "model/CPaneControlerHook.h"
#include "model/CVantorelDocument.h"
#include "platform/RecordFields.h"
#include "tests/support/RestoredHook.h"
#include "tests/support/ScopedConfigHome.h"
#include "util/CMiscUtil.h"

#include <gtest/gtest.h>

namespace {

// Checks the pane controller through the model's hook, the way the model itself calls it. The
// fixture registers the controller before each test and puts the earlier hook back afterwards. The
// tests cover calls made with no window, the train speed read from a stored preference block, and
// the road sizes passed on from the renderer.
constexpr FourCharCode kPreferenceType = FOUR_CHAR_CODE("PreW");
constexpr SInt32 kPreferenceNumber = 1001;

// A failed ASSERT returns only from this helper, so the calling test runs on after the failure is
// recorded.
void StorePreferenceBytes(const std::string& bytes) {
    ASSERT_TRUE(CMiscUtil::SavePreferenceData(kPreferenceType, kPreferenceNumber, bytes.data(),
                                              SInt32(bytes.size())));
}

class CPaneControlerTest : public testing::Test {
protected:
    void SetUp() override { CPaneControler::RegisterWithModel(); }
    void TearDown() override { mBefore.Restore(); }

    // The train speed and maximum as the model asks for them.
    std::pair<SInt32, SInt32> TrainSpeed() {
        // Starting at -1 shows whether the call wrote both values.
        SInt32 speed = -1;
        SInt32 maximum = -1;
        CPaneControlerHook::Get().GetCMainWindowTrainSpeed(speed, maximum);
        return {speed, maximum};
    }

    ScopedConfigHome mHome;
    // Built with the fixture, so it exists before SetUp registers the controller.
    RestoredHook<CPaneControlerHook> mBefore;
};

TEST_F(CPaneControlerTest, WithNoWindowOpenEveryCallFindsNone) {
    CPaneControlerHook& windows = CPaneControlerHook::Get();
    // These first calls return nothing to compare; the test only needs them to come back with no
    // window open.
    windows.ChangeDocument();
    windows.UpdateCManagementWindow();
    windows.UpdateCMainWindowButton();
    windows.UpdateCControlWindowButton();
    windows.IdleSound();
    windows.disposeCLandscapeItemDisplayList();
    windows.disposeCLandscapeItemTrackDisplayList(nullptr);
    EXPECT_EQ(windows.UpdateCLandscapeControlButton(nullptr), 0);
    EXPECT_FALSE(windows.IsRecordingMovie());
    EXPECT_FALSE(windows.GetDontUseATS());
}

TEST_F(CPaneControlerTest, TrainSpeedComesFromTheStoredPreferenceBlock) {
    EXPECT_EQ(TrainSpeed(), std::make_pair(SInt32(10), SInt32(10))) << "nothing stored";

    CVantorelDocument::PreferenceData preferences;
    CVantorelDocument::GetDefaultPreferenceData(preferences);
    preferences.trainSpeed = 7;
    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, preferences);
    // The writer must be flushed before bytes is read for storing.
    writer.Flush();
    StorePreferenceBytes(bytes);
    EXPECT_EQ(TrainSpeed(), std::make_pair(SInt32(7), SInt32(10)));

    // The stored speed was 7, so reading 10 again shows that the cut block was passed over and not
    // partly read.
    StorePreferenceBytes(bytes.substr(0, 399));
    EXPECT_EQ(TrainSpeed(), std::make_pair(SInt32(10), SInt32(10)))
        << "a block of another length is ignored";
}

} // namespace

// The model reaches the renderer's road sections through the pane controller, without a
// renderer.
TEST_F(CPaneControlerTest, RoadSectionsComeFromTheRenderer) {
    double width = -1.0;
    double height = -1.0;
    double raise = -1.0;
    CPaneControlerHook::Get().GetTrackRoadSize(101, 2.0, width, height, raise);
    EXPECT_DOUBLE_EQ(width, 0.5);
    EXPECT_DOUBLE_EQ(height, 0.35);
    EXPECT_DOUBLE_EQ(raise, 1.5625);
    // With no hook registered the outputs keep what the call above left in them, hence the same
    // width. TearDown restores the hook even after this.
    CPaneControlerHook::Register(nullptr);
    CPaneControlerHook::Get().GetTrackRoadSize(100, 1.0, width, height, raise);
    EXPECT_DOUBLE_EQ(width, 0.5); // no application: untouched
}
