// Every run panel and the light panel open while damaged layouts load through the editor:
// each load ends, every panel serves its update and shows values in its controls' ranges.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LControl.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CControlWindow.h"
#include "windows/CLightControlWindow.h"
#include "windows/CManagementWindow.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlWindow.h"

#include <fstream>
#include <sstream>

namespace {

// One seed layout is built and saved through the editor, then forty damaged variants of its bytes
// go through the same scratch file into the same editor. The panels are opened once, before the
// rounds, so each load meets the state the previous one left behind. After each load the pending
// updates are served and the light sliders are compared with their own limits. The result of a
// load is not checked, because a refused file is as acceptable here as one read in part. The
// mutator's fixed seed lets a failing round be repeated.
constexpr int kRounds = 40;
// The layout file's signature, kept so that the reader goes past it.
constexpr size_t kSignatureBytes = 4;

class PanelFuzzTest : public PanelTest {
protected:
    // The editor's layout with two trains, two numbered switches, a light off centre and
    // the night, saved; its bytes.
    std::string SavedSeed(const ScratchFolder& folder) {
        EditorWithTwoTrains();
        for (SInt16 column : {10, 11}) {
            CTrackItem* cell = CMainTrackView::CreateCTrackItem(0, TrackCell{column, 0});
            cell->InitTrackRail(kTrackStraight);
            cell->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
        }
        // Numbering comes after both cells have their second rail, so that both switches are
        // counted.
        CTrackControlItem::ReCalcControlIndexNumber();
        editor->GetDocument()->SetEnvironmentLightPos(vertex{0.25, -0.125, 0.5});
        editor->GetDocument()->SetEnvironmentControlFlg(CLightControlWindow::kNightFlag, true);
        FSSpec spec = folder.Spec("seed.vnl");
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. If the file
        // cannot be read, the returned string is empty and the test stops on that.
        EXPECT_EQ(editor->SaveFile(spec), noErr);
        std::ifstream file(folder.PathOf("seed.vnl"), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // Each ASSERT returns from this helper only, so after a failure the remaining panels are not
    // opened but the test itself continues.
    static void OpenEveryPanel() {
        LCommander* app = CAppearanceApp::GetCAppearanceApp();
        ASSERT_NE(CControlWindow::CreateCControlWindow(CControlWindow::kLayoutID, app), nullptr);
        ASSERT_NE(CTrainControlWindow::CreateCTrainControlWindow(CTrainControlWindow::kLayoutID, app), nullptr);
        ASSERT_NE(CSwitchControlWindow::CreateCSwitchControlWindow(CSwitchControlWindow::kLayoutID, app), nullptr);
        ASSERT_NE(CManagementWindow::CreateCManagementWindow(CManagementWindow::kLayoutID, app), nullptr);
        ASSERT_NE(CLightControlWindow::CreateCLightControlWindow(CLightControlWindow::kLayoutID, app), nullptr);
    }
    // The light window must be open, as its pointer is used without a check. The limits come from
    // each slider, so no range is repeated here.
    static void ExpectSlidersInRange(int round) {
        CLightControlWindow* light = CLightControlWindow::GetCLightControlWindow();
        for (PaneIDT id : {CLightControlWindow::kLightXPane, CLightControlWindow::kLightYPane,
                           CLightControlWindow::kLightZPane}) {
            auto* slider = dynamic_cast<LControl*>(light->FindPaneByID(id));
            ASSERT_NE(slider, nullptr);
            EXPECT_GE(slider->GetValue(), slider->GetMinValue()) << round;
            EXPECT_LE(slider->GetValue(), slider->GetMaxValue()) << round;
        }
    }
};

TEST_F(PanelFuzzTest, DamagedLayoutsLoadWithEveryPanelOpen) {
    ScratchFolder folder;
    const std::string seed = SavedSeed(folder);
    ASSERT_FALSE(seed.empty());
    OpenEveryPanel();
    ServeAll();
    ByteMutator mutator(37);
    for (int round = 0; round < kRounds; ++round) {
        // Every fourth round cuts the seed short instead of mutating it: round 0 gives an empty
        // file, round 4 a tenth of the seed, round 36 nine tenths. Multiplying before dividing
        // matters, since round / kRounds alone would be 0 in integers.
        const std::string bytes = round % 4 == 0 ? seed.substr(0, size_t(round) * seed.size() / kRounds)
                                                 : mutator.Mutate(seed, kSignatureBytes);
        folder.Write("mutated.vnl", bytes);
        FSSpec spec = folder.Spec("mutated.vnl");
        // A message may come up inside LoadFile, so its answer is set beforehand; clearing it
        // afterwards keeps an unused answer out of the next round.
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        editor->LoadFile(spec);
        DialogScript::Clear();
        ServeAll();
        ExpectSlidersInRange(round);
        Pump();
    }
}

} // namespace
