// Stored records of any length and bytes, then the editor: it starts, keeps to the screen
// and stays usable; the model's calls reach it through the pane controller.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CPaneControlerHook.h"
#include "util/CMiscUtil.h"

#include <random>

namespace {

TEST_F(EditorTest, RandomStoredRecordsLeaveAUsableEditor) {
    const struct {
        UInt32 type;
        SInt32 number;
    } records[] = {{FOUR_CHAR_CODE("wind"), 0},     {FOUR_CHAR_CODE("wind"), 11100},
                   {FOUR_CHAR_CODE("PreW"), 1001},  {FOUR_CHAR_CODE("PrKy"), 1001},
                   {FOUR_CHAR_CODE("FilH"), 1000}};
    std::mt19937 random(19);
    for (int round = 0; round < 12; ++round) {
        for (const auto& record : records) {
            // Lengths around each record's own, and bytes of any value.
            const size_t lengths[] = {0, 1, 4, 8, 28, 144, 400, 401};
            std::string bytes(lengths[random() % std::size(lengths)], '\0');
            for (char& byte : bytes) byte = char(random());
            CMiscUtil::SavePreferenceData(record.type, record.number, bytes.data(), SInt32(bytes.size()));
        }
        CMainWindow* window = MakeEditor();
        ASSERT_NE(window, nullptr) << round;
        Rect bounds;
        window->GetGlobalBounds(bounds);
        EXPECT_GT(bounds.right - bounds.left, 0) << round;
        SInt32 columns = 0;
        SInt32 rows = 0;
        window->GetSize(columns, rows);
        EXPECT_TRUE(columns >= 1 && columns <= 999 && rows >= 1 && rows <= 999) << columns << " x " << rows;
        CMainTrackView::SwitchCMainTrackView(3);
        EXPECT_EQ(window->GetLevel(), 3);
        delete window;
    }
}

TEST_F(EditorTest, TheModelReachesTheEditorThroughThePaneController) {
    CMainWindow* window = MakeEditor();
    EXPECT_FALSE(window->IsModified());
    CPaneControlerHook::Get().ChangeDocument();
    EXPECT_TRUE(window->IsModified());
    window->SetDontUseATS(true);
    EXPECT_TRUE(CPaneControlerHook::Get().GetDontUseATS());
}

} // namespace
