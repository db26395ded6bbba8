// Process facts: the executable, the front state without a GUI, and the fixed system facts.
#include "platform/process/Process.h"
#include "platform/Errors.h"
#include "platform/process/Gestalt.h"
#include "platform/process/KeyScript.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Process, KnowsItsOwnExecutable) {
    std::string path;
    ASSERT_EQ(GetApplicationFilePath(path), noErr);
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_GT(GetProcessID(), 0);
    EXPECT_FALSE(IsApplicationInFront()); // no GUI application object in this test
}

TEST(Process, GestaltAnswersItsSelectorsOnly) {
    SInt32 value = -7;
    EXPECT_EQ(Gestalt(FOUR_CHAR_CODE("zzzz"), &value), gestaltUndefSelectorErr);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(Gestalt(gestaltSysArchitecture, nullptr), paramErr);
    ASSERT_EQ(Gestalt(gestaltSystemVersion, &value), noErr);
    EXPECT_EQ(value, kReportedSystemVersion);
    ASSERT_EQ(Gestalt(gestaltQuickTime, &value), noErr);
    EXPECT_EQ(value, kReportedQuickTimeVersion);
}

TEST(Process, RomanIsTheKeyboardScript) {
    EXPECT_EQ(GetScriptManagerVariable(smKeyScript), smRoman);
    KeyScript(smKeyNextScript);
    EXPECT_EQ(GetScriptManagerVariable(smKeyScript), smRoman);
}
