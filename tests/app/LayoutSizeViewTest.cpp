// The demo layout's 3D overview after File > Layout Size…: growing and shrinking around
// several anchors, the overview draws every cell and vehicle it drew before, moved by the
// anchor's offset, and so does the layout saved and opened again.
#include "tests/app/EditorFixture.h"
#include "tests/app/ViewTestSupport.h"

#include "items3d/C3DItemObjectControler.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/bundle/AppBundle.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LMenuBar.h"
#include "render/CDocumentRenderer.h"
#include "tests/support/ui/UITestSupport.h"
#include "windows/C3DViewWindow.h"
#include "windows/COpenGLView.h"
#include "windows/CLayoutSizeWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <tuple>

namespace {

using namespace view_test;
using Dialog = CLayoutSizeWindow;
constexpr ResIDT kAccelerationDialog = 11013;
// The question before track is cut off.
constexpr ResIDT kCutOffQuestion = 2004;

// A drawn cell: level, column, row.
using Cell = std::tuple<SInt32, SInt32, SInt32>;

struct Drawn {
    std::set<Cell> cells;
    size_t vehicles = 0;
};

// The real renderer, keeping what the last frame's collection held that shows (alpha
// above 0): the cells by their place and the number of vehicles.
class RecordingRenderer : public CDocumentRenderer {
public:
    explicit RecordingRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}
    Drawn drawn;

protected:
    void GetVisibleItemDataMap(ItemDataMap& items, bool shadow) override {
        CDocumentRenderer::GetVisibleItemDataMap(items, shadow);
        if (shadow) return;
        drawn = Drawn{};
        for (const auto& [distance, item] : items) {
            if (item.alpha <= 0.0f) continue;
            if (item.trackItem != nullptr) {
                const TrackCell cell = item.trackItem->GetTrackCell();
                drawn.cells.insert({item.trackItem->GetLevel(), cell.column, cell.row});
            } else if (item.trainItem != nullptr) {
                ++drawn.vehicles;
            }
        }
    }
};

// The program's renderer hook, except that the layout gets a recording renderer.
class RecordingHook : public CRendererHook {
public:
    explicit RecordingHook(CRendererHook& real) : mReal(real) {}
    void CreateRenderer(CVantorelDocument* document) override {
        if (CDocumentRenderer::GetCDocumentRenderer() == nullptr && document != nullptr)
            new RecordingRenderer(document);
    }
    void DisposeRenderer() override { mReal.DisposeRenderer(); }
    void DisposeBindTerrainTexture() override { mReal.DisposeBindTerrainTexture(); }
    void DisposeTrackDisplayList(SInt32 level, SInt32 column, SInt32 row) override {
        mReal.DisposeTrackDisplayList(level, column, row);
    }
    void DisposeTrackDisplayList(CTrackItem* item) override { mReal.DisposeTrackDisplayList(item); }
    void DisposeTrackDisplayList() override { mReal.DisposeTrackDisplayList(); }
    void DisposeTerrainDisplayList() override { mReal.DisposeTerrainDisplayList(); }
    bool GetTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box, bool withLines) override {
        return mReal.GetTrackBoundingBoxDepth(item, box, withLines);
    }
    bool GetTrackWidth(vertex& out) override { return mReal.GetTrackWidth(out); }
    bool GetBaseWidth(vertex& out) override { return mReal.GetBaseWidth(out); }

private:
    CRendererHook& mReal;
};

// The non-empty cells of the layout's five levels.
std::set<Cell> LayoutCells() {
    std::set<Cell> cells;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level)) {
            if (entry.second->IsEmpty()) continue;
            const TrackCell cell = entry.second->GetTrackCell();
            cells.insert({level, cell.column, cell.row});
        }
    }
    return cells;
}

std::set<Cell> Moved(const std::set<Cell>& cells, SInt32 dc, SInt32 dr) {
    std::set<Cell> moved;
    for (const auto& [level, column, row] : cells) moved.insert({level, column + dc, row + dr});
    return moved;
}

class LayoutSizeViewTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        mHook = std::make_unique<RecordingHook>(CRendererHook::Get());
        CRendererHook::Register(mHook.get());
        // The vehicles' items come from the library beside the program.
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        ASSERT_GT(C3DItemObjectControler::InitC3DItemObjectFullPath(true), 0);
        CTrainControler::InitCTrainControler();
        mEditor = MakeActiveEditor();
        ASSERT_NE(mEditor, nullptr);
    }
    void TearDown() override {
        delete C3DViewWindow::GetC3DViewWindow();
        DialogScript::Clear();
        if (CMainWindow* window = CMainWindow::GetCMainWindow()) delete window;
        CDocumentRenderer::RegisterWithModel();
        DeleteMenuBar();
        EditorTest::TearDown();
    }
    bool Load(const std::string& path) {
        const size_t slash = path.rfind('/');
        FSSpec spec{path.substr(0, slash), path.substr(slash + 1)};
        return mEditor->LoadFile(spec) == noErr;
    }
    // Opens the 3D view as Ctrl+T's view does and returns what its first overview draws.
    Drawn Overview() {
        DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
        mEditor->ObeyCommand(C3DViewWindow::cmd_ViewWindow, nullptr);
        C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return {};
        QElapsedTimer timer;
        timer.start();
        while (!view->IsGLReady() && timer.elapsed() < kPatienceMs) Pump();
        // One frame is enough: what it collects does not wait for the textures.
        Frame frame;
        EXPECT_TRUE(view->GetGLView()->ReadPixels(frame.pixels, frame.width, frame.height));
        auto* renderer = dynamic_cast<RecordingRenderer*>(CDocumentRenderer::GetCDocumentRenderer());
        EXPECT_NE(renderer, nullptr);
        return renderer != nullptr ? renderer->drawn : Drawn{};
    }
    // File > Layout Size… with the sizes typed and the anchor's button clicked, then OK.
    void ResizeTo(SInt32 columns, SInt32 rows, SInt32 anchorColumn, SInt32 anchorRow) {
        DialogScript::Clear();
        // Answered should it come, so that the test goes on; it must not come.
        DialogScript::Answer(kCutOffQuestion, DialogAnswer{});
        DialogAnswer answer;
        answer.message = msg_OK;
        answer.fields = {{Dialog::kColumnsPane, std::to_string(columns)}, {Dialog::kRowsPane, std::to_string(rows)}};
        answer.inspect = [anchorColumn, anchorRow](LWindow*) {
            if (Dialog* dialog = Dialog::GetCLayoutSizeWindow()) dialog->SelectArrowButton(anchorColumn, anchorRow);
        };
        DialogScript::Answer(Dialog::kLayoutID, answer);
        // The dialog runs from the editor in front, as the File menu's command does.
        if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->DoClose();
        mEditor->Select();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mEditor->GetHostWidget()->window(), UITest::kPatienceMs));
        ASSERT_EQ(Dialog::CreateCLayoutSizeWindow(), msg_OK);
        EXPECT_TRUE(DialogScript::HasAnswer(kCutOffQuestion)) << "the resize would cut off track";
        SInt32 c = 0;
        SInt32 r = 0;
        mEditor->GetDocument()->GetSize(c, r);
        ASSERT_EQ(c, columns);
        ASSERT_EQ(r, rows);
    }

    std::unique_ptr<RecordingHook> mHook;
    CMainWindow* mEditor = nullptr;
    StIgnoreDriverAllocations mDriver;
};

} // namespace

TEST_F(LayoutSizeViewTest, TheOverviewDrawsTheWholeLayoutMovedByTheAnchorsOffset) {
    ASSERT_TRUE(Load(std::string(VANTOREL_APP_FOLDER) + "/Samples/Demo Layout.vnl"));
    Drawn before = Overview();
    ASSERT_FALSE(before.cells.empty());
    EXPECT_EQ(before.cells, LayoutCells()) << "the demo shows every cell";
    ASSERT_GT(before.vehicles, 0u);

    // From 20 x 14: the anchor's column and row digits and the offset they give; the
    // shrinking steps cut only empty cells.
    const struct {
        SInt32 columns, rows, anchorColumn, anchorRow, dc, dr;
    } kSteps[] = {
        {20, 30, 0, 0, 0, 0},   // top left: nothing moves
        {30, 36, 1, 1, 5, 3},   // centre
        {25, 33, 2, 2, -5, -3}, // bottom right, shrinking
        {26, 33, 2, 0, 1, 0},   // top right
        {25, 14, 2, 0, -1, 0},  // top right, shrinking
        {20, 14, 0, 0, 0, 0},   // top left, shrinking back to the demo's size
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    bool reopened = false;
    for (const auto& step : kSteps) {
        SCOPED_TRACE(std::to_string(step.columns) + " x " + std::to_string(step.rows));
        ResizeTo(step.columns, step.rows, step.anchorColumn, step.anchorRow);
        const Drawn after = Overview();
        EXPECT_EQ(after.cells, Moved(before.cells, step.dc, step.dr));
        EXPECT_EQ(after.cells, LayoutCells());
        EXPECT_EQ(after.vehicles, before.vehicles);
        before = after;
        if (reopened) continue;
        // The first resized layout saved and opened again shows the same.
        reopened = true;
        FSSpec saved{folder.path().toStdString(), "Resized.vnl"};
        ASSERT_EQ(mEditor->SaveFile(saved), noErr);
        ASSERT_TRUE(Load(folder.filePath(QStringLiteral("Resized.vnl")).toStdString()));
        const Drawn again = Overview();
        EXPECT_EQ(again.cells, before.cells);
        EXPECT_EQ(again.vehicles, before.vehicles);
    }
}
