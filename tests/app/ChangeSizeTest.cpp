// Resizing the grid views of an open layout: shrinking removes the vehicles and track
// outside the new size and keeps the rest exactly; growing removes nothing; the grid and
// the container take the new size.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/Errors.h"

#include <algorithm>

namespace {

// Resizes the grid views of all five levels of a loaded sample and compares the surviving track,
// trains and view sizes. Blocks archives the cells inside a size as strings that can be compared
// exactly, while CellsFrom counts what remains at or beyond a column. The test puts one train
// inside and one outside the new size, shrinks, then grows, and checks against the same archived
// blocks both times.
constexpr SInt32 kLevels = 5;
constexpr SInt32 kCell = 40;

class ChangeSizeTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CTrainControler::InitCTrainControler();
    }
    void TearDown() override {
        // The base teardown runs first, while the train controller still exists.
        EditorTest::TearDown();
        CTrainControler::DisposeCTrainControler();
    }

    static void ChangeAll(SInt32 columns, SInt32 rows) {
        // Each level has its own view, so a layout has its new size only after the whole loop has
        // run.
        for (SInt32 level = kLevels - 1; level >= 0; --level) {
            CMainTrackView::GetCMainTrackView(level)->ChangeSize(columns, rows);
        }
    }

    // Every level's cells inside the size, as track blocks.
    static std::vector<std::string> Blocks(SInt32 columns, SInt32 rows) {
        std::vector<std::string> blocks;
        for (SInt32 level = 0; level < kLevels; ++level) {
            std::string block;
            CMainTrackView::GetCMainTrackView(level)->ArchiveTrackArea(
                TrackCell{0, 0}, TrackCell{SInt16(columns - 1), SInt16(rows - 1)}, block);
            // The end cell is inclusive, hence the minus one: 14 columns archive cells 0 to 13.
            blocks.push_back(block);
        }
        return blocks;
    }

    static SInt32 CellsFrom(SInt32 column) {
        SInt32 count = 0;
        for (SInt32 level = 0; level < kLevels; ++level) {
            for (const auto& entry : *CTrackItem::GetTrackCellMap(level)) {
                count += entry.second->GetTrackCell().column >= column ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(ChangeSizeTest, ShrinkingRemovesWhatLiesOutsideAndKeepsTheRest) {
    CMainWindow* window = MakeEditor();
    const std::string path = SamplePath();
    FSSpec sample{path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1)};
    ASSERT_EQ(window->LoadFile(sample), noErr);
    ASSERT_EQ(CMainTrackView::GetCMainTrackView(0)->GetColumns(), 14);
    // The sample's ground-level cells, the one furthest right carrying a train.
    const CTrackItem::CellMap& ground = *CTrackItem::GetTrackCellMap(0);
    // The cells are compared by column explicitly, so the result doesn't rest on the order of the
    // map's keys.
    CTrackItem* last = std::max_element(ground.begin(), ground.end(), [](const auto& a, const auto& b) {
                           return a.second->GetTrackCell().column < b.second->GetTrackCell().column;
                       })->second;
    CTrackItem* first = std::min_element(ground.begin(), ground.end(), [](const auto& a, const auto& b) {
                            return a.second->GetTrackCell().column < b.second->GetTrackCell().column;
                        })->second;
    // Columns count from 0, so a size equal to the last cell's column puts that cell just outside:
    // with the last cell in column 12, columns 0 to 11 stay.
    const SInt32 columns = last->GetTrackCell().column;
    ASSERT_GT(columns, first->GetTrackCell().column);
    // The trains are remembered by id and not by pointer, because shrinking removes this one and a
    // kept pointer couldn't be checked afterwards.
    const CTrainItem::Id outside = (new CTrainItem(last, CTrainItem::kLocomotive, ""))->GetId();
    const CTrainItem::Id inside = (new CTrainItem(first, CTrainItem::kLocomotive, ""))->GetId();
    // Without a cell beyond the new edge, the zero count after shrinking would prove nothing.
    ASSERT_GT(CellsFrom(columns), 0);
    // Must be taken before the resize, as it is the reference for both later comparisons.
    const std::vector<std::string> kept = Blocks(columns, 10);

    ChangeAll(columns, 10);
    EXPECT_EQ(CellsFrom(columns), 0);
    EXPECT_EQ(Blocks(columns, 10), kept);
    EXPECT_EQ(CTrainItem::FindCTrainItem(outside), nullptr);
    EXPECT_NE(CTrainItem::FindCTrainItem(inside), nullptr);
    EXPECT_EQ(CTrainControler::GetCTrainControler()->GetTrainCount(), 1);

    // Growing again removes nothing.
    ChangeAll(20, 15);
    // Only the old area is compared.
    EXPECT_EQ(Blocks(columns, 10), kept);
    EXPECT_NE(CTrainItem::FindCTrainItem(inside), nullptr);
    for (SInt32 level = 0; level < kLevels; ++level) {
        CMainTrackView* view = CMainTrackView::GetCMainTrackView(level);
        EXPECT_EQ(view->GetColumns(), 20);
        EXPECT_EQ(view->GetRows(), 15);
        SDimension32 image;
        view->GetImageSize(image);
        // The image is one pixel larger than its cells each way: 20 columns of 40 give 801, and 15
        // rows give 601.
        EXPECT_EQ(image.width, 20 * kCell + 1);
        EXPECT_EQ(image.height, 15 * kCell + 1);
        EXPECT_NE(CMainTrainItemInfoView::GetCMainTrainItemInfoView(view), nullptr);
    }
    auto* base = dynamic_cast<CMainTrackViewBase*>(window->FindPaneByID(CMainTrackViewBase::kID));
    ASSERT_NE(base, nullptr);
    // The container must also end up unscrolled after both resizes.
    EXPECT_EQ(base->GetLayerScroll().h, 0);
    EXPECT_EQ(base->GetLayerScroll().v, 0);
}

} // namespace
