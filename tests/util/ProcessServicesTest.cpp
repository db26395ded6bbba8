// Process services: signature, front state, the application's own file, system facts,
// keyboard scripts and ranged random numbers.
#include "util/ProcessServices.h"
#include "platform/Errors.h"
#include "platform/process/Process.h"
#include "util/Misc.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProcessServices, ApplicationFacts) {
    UInt32 signature = 0;
    ASSERT_EQ(getCurProcessSignature(&signature), noErr);
    EXPECT_EQ(signature, kApplicationSignature);
    EXPECT_EQ(getCurProcessSignature(nullptr), noErr);
    EXPECT_FALSE(isFrontProcess()); // no GUI application object here

    FSSpec spec;
    ASSERT_EQ(getCurAppProcessFSSpec(&spec), noErr);
    std::string executable;
    ASSERT_EQ(GetApplicationFilePath(executable), noErr);
    EXPECT_EQ(spec.name, std::filesystem::path(executable).filename().string());

    EXPECT_NE(GetCPUType(), 0);
    EXPECT_NE(GetSysArchitecture(), 0);
    EXPECT_NE(GetSystemVersion(), 0);
}

TEST(ProcessServices, KeyScriptsStayRoman) {
    EXPECT_EQ(Misc::GetKeyScript(), 0);
    EXPECT_EQ(Misc::SetKeyScript(0), 0);
    EXPECT_EQ(Misc::SetKeyScript(1), 0); // no other script in the round
}

namespace {

// The largest draws of the random source, which round to 2^31 in single precision.
int LargestDraw() {
    return 0x7FFFFFFF;
}
int NearlyLargestDraw() {
    return 0x7FFFFFC0;
}

} // namespace

TEST(ProcessServices, RangedRandomNeverReachesItsUpperBound) {
    const struct {
        float low, high;
    } ranges[] = {{-1.0f, 3.0f}, {0.0f, 1.0f}, {2.0f, 100.0f}, {-0.5f, 0.5f}, {1000.0f, 1000.0625f}};
    for (Misc::RandomSource source : {LargestDraw, NearlyLargestDraw}) {
        Misc::SetRandomSource(source);
        for (const auto& range : ranges) {
            const float value = Misc::RangedRandom(range.low, range.high);
            EXPECT_LT(value, range.high) << range.low << " to " << range.high;
            EXPECT_GE(value, range.low);
        }
        // A particle count drawn from 2 to 100 stays below 100.
        EXPECT_EQ(int(Misc::RangedRandom(2.0f, 100.0f)), 99);
    }
    Misc::SetRandomSource(nullptr);
}

TEST(ProcessServices, RangedRandomStaysInItsRange) {
    EXPECT_EQ(Misc::RangedRandom(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100; ++i) {
        const float value = Misc::RangedRandom(-1.0f, 3.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 3.0f);
    }
}
