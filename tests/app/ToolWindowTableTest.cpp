// The table of tool windows with a test row: the flags word stored at quit, the windows
// reopened from it, the editor's toggle and its menu mark, hiding as a group.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CToolWindowTable.h"

namespace {

constexpr CommandT kPaletteCommand = FOUR_CHAR_CODE("tstW");
constexpr UInt32 kPaletteBit = 0x800;
LWindow* sPalette = nullptr;

// A tool window of the test row: a floating window that forgets itself when deleted.
class TestPalette : public LWindow {
public:
    TestPalette() : LWindow(Rect{100, 100, 160, 300}, EWindowKind::Floating, "Palette", nullptr) {}
    ~TestPalette() override { sPalette = nullptr; }
};

LWindow* GetPalette() {
    return sPalette;
}

LWindow* CreatePalette(ResIDT, LCommander*) {
    sPalette = new TestPalette;
    sPalette->Show();
    return sPalette;
}

class ToolWindowTableTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The test row stands alone; the program's rows come back after the test.
        mProgramRows.swap(CToolWindowTable::Rows());
        CToolWindowTable::Rows().push_back(
            ToolWindowRow{11, kPaletteCommand, kPaletteBit, 11907, false, true, true, &GetPalette, &CreatePalette});
    }
    void TearDown() override {
        delete sPalette;
        CToolWindowTable::Rows().swap(mProgramRows);
        EditorTest::TearDown();
    }

private:
    std::vector<ToolWindowRow> mProgramRows;
};

TEST_F(ToolWindowTableTest, TheFlagsWordOpensAndRecordsTheWindows) {
    EXPECT_EQ(CToolWindowTable::FlagsOfOpenWindows(), 1u);
    const struct {
        UInt32 flags;
        bool opens;
    } cases[] = {{0x801, true}, {0x001, false}, {0x800, true} /* bit 0 clear: the default set */,
                 {0x201, false} /* the management bit is not read back */};
    for (const auto& c : cases) {
        delete sPalette;
        CToolWindowTable::OpenFromFlags(c.flags, CAppearanceApp::GetCAppearanceApp());
        EXPECT_EQ(sPalette != nullptr, c.opens) << std::hex << c.flags;
    }
    EXPECT_EQ(CToolWindowTable::FlagsOfOpenWindows(), 1u);
    CToolWindowTable::OpenFromFlags(0x801, nullptr);
    EXPECT_EQ(CToolWindowTable::FlagsOfOpenWindows(), 0x801u);
}

TEST_F(ToolWindowTableTest, TheEditorTogglesMarksAndHidesToolWindows) {
    CMainWindow* window = MakeEditor();
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 1;
    Str255 name;
    window->FindCommandStatus(kPaletteCommand, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 0);
    window->ObeyCommand(kPaletteCommand, nullptr);
    ASSERT_NE(sPalette, nullptr);
    window->FindCommandStatus(kPaletteCommand, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, 18);

    window->showHideToolWindow();
    EXPECT_FALSE(sPalette->IsVisible());
    EXPECT_EQ(window->getShowHideToolWindowFlg(), 1u | (1u << 11));
    window->showHideToolWindow();
    EXPECT_TRUE(sPalette->IsVisible());
    EXPECT_EQ(window->getShowHideToolWindowFlg(), 0u);

    window->ObeyCommand(kPaletteCommand, nullptr);
    EXPECT_EQ(sPalette, nullptr);
}

} // namespace
