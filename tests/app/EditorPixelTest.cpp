// What the editor draws on the sample layout, read back from its port: the grid area of
// level 2 with a selected cell compared exactly with its golden image, and the facts that
// matter checked pixel by pixel (line colours, faded cells with their switches and signals
// faded too, the backdrop, the height label clear of the stand, the landscape layer's grid
// over faded track). The ports of levels 2 and 3 are kept as test artefacts.
// VANTOREL_UPDATE_GOLDEN=1 rewrites the image.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>

namespace {

// The grid area's place in the port: below the 40-pixel toolbar, 1024 x 704.
constexpr int kGridTop = 40;
constexpr int kGridWidth = 1024;
constexpr int kGridHeight = 704;
constexpr int kCell = 40;
// The corner of a cell that a one-digit height label takes: "2m" in 12-point bold, its
// baseline 10 pixels down.
constexpr int kLabelWidth = 20;
constexpr int kLabelHeight = 10;

// The pixel at (h, v) of the grid area.
QRgb GridPixel(const QImage& port, int h, int v) {
    return port.pixel(h, kGridTop + v) & 0xFFFFFF;
}

bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// 37.5 % of the cell's picture over white, 62.5 % of what lies under it: a colour drawn
// under a faded cell's white ground.
QRgb Faded(QRgb colour) {
    const auto fade = [](int channel) { return (channel * 5 + 0xFF * 3 + 4) / 8; };
    return qRgb(fade(qRed(colour)), fade(qGreen(colour)), fade(qBlue(colour)));
}

// The middle of a control's frame in the grid area, for the cell at (column, row).
QPoint ControlMiddle(SInt32 level, TrackCell cell, CTrackControlItem::eControlType type) {
    CTrackItem* item = CTrackItem::FindTrackCell(level, cell);
    CTrackControlItem* control = item != nullptr ? item->HasControl(type) : nullptr;
    if (control == nullptr) return {};
    Rect frame;
    control->GetFrame(frame);
    return QPoint(cell.column * kCell + (frame.left + frame.right) / 2, cell.row * kCell + (frame.top + frame.bottom) / 2);
}

void KeepArtefact(const QImage& port, const char* name) {
    QDir().mkpath(QStringLiteral(VANTOREL_APP_FOLDER "/../artefacts"));
    port.save(QStringLiteral(VANTOREL_APP_FOLDER "/../artefacts/") + QLatin1String(name));
}

FSSpec SampleSpec() {
    const std::string path = EditorTest::SamplePath();
    const size_t slash = path.rfind('/');
    return FSSpec{path.substr(0, slash), path.substr(slash + 1)};
}

TEST_F(EditorTest, TheGridOfTheSampleLayoutLooksAsItShould) {
    CMainWindow* window = MakeEditor();
    FSSpec spec = SampleSpec();
    ASSERT_EQ(window->LoadFile(spec), noErr);
    CMainTrackView::SwitchCMainTrackView(1);
    CTrackItem::SetSelectTrack(CTrackItem::FindTrackCell(1, TrackCell{4, 5}));
    window->Refresh();
    Pump();
    const QImage port = PortImage(window);
    KeepArtefact(port, "editor-level2.png");

    // Level 2's grid lines are blue; beyond the grid lies the white ground.
    EXPECT_EQ(GridPixel(port, 0, 0), 0x0000FFu);
    EXPECT_EQ(GridPixel(port, 14 * kCell, 10 * kCell), 0x0000FFu);
    EXPECT_EQ(GridPixel(port, 14 * kCell + 20, 20), 0xFFFFFFu);
    // An empty cell is white (the top row holds houses and trees, faded).
    EXPECT_EQ(GridPixel(port, 20, kCell + 20), 0xFFFFFFu);
    // A cell of level 1 below shows its picture faded: 37.5 % of dark grey over white.
    EXPECT_TRUE(Near(GridPixel(port, 2 * kCell + 10, 2 * kCell + 20), qRgb(0xB7, 0xB7, 0xB7), 2))
        << std::hex << GridPixel(port, 2 * kCell + 10, 2 * kCell + 20);
    // A cell of the current level shows its picture whole.
    EXPECT_EQ(GridPixel(port, 6 * kCell + 10, 5 * kCell + 20), 0x803010u);
    // The stone pier under the raised track stands across it, above and below the track.
    EXPECT_EQ(GridPixel(port, 5 * kCell + 20, 5 * kCell + 12), 0x706454u);
    EXPECT_EQ(GridPixel(port, 5 * kCell + 20, 5 * kCell + 27), 0x706454u);
    EXPECT_EQ(GridPixel(port, 5 * kCell + 30, 5 * kCell + 10), 0xFFFFFFu);
    // The selected cell lies on the hilite backdrop.
    EXPECT_NE(GridPixel(port, 4 * kCell + 10, 5 * kCell + 6), 0xFFFFFFu);
    // Level 1's switch and signal fade with their track.
    const QPoint switchMiddle = ControlMiddle(0, TrackCell{4, 2}, CTrackControlItem::kSwitch);
    const QPoint signalMiddle = ControlMiddle(0, TrackCell{8, 2}, CTrackControlItem::kSignal);
    EXPECT_TRUE(Near(GridPixel(port, switchMiddle.x(), switchMiddle.y()), Faded(qRgb(0, 0, 0xFF)), 1))
        << std::hex << GridPixel(port, switchMiddle.x(), switchMiddle.y());
    EXPECT_TRUE(Near(GridPixel(port, signalMiddle.x(), signalMiddle.y()), Faded(qRgb(0, 0xFF, 0x80)), 1))
        << std::hex << GridPixel(port, signalMiddle.x(), signalMiddle.y());
    // The height label keeps to its corner, apart from the stand: below and right of it
    // the cell is white, and the stand's top row lies below the label's.
    const auto isWhite = [&](int h, int v) { return GridPixel(port, h, v) == 0xFFFFFFu; };
    for (int h = 5 * kCell + 1; h < 6 * kCell; ++h) EXPECT_TRUE(isWhite(h, 5 * kCell + kLabelHeight)) << h;
    for (int v = 5 * kCell + 1; v < 5 * kCell + kLabelHeight; ++v) {
        EXPECT_TRUE(isWhite(5 * kCell + kLabelWidth, v)) << v;
    }

    const QImage grid = port.copy(0, kGridTop, kGridWidth, kGridHeight);
    const QString golden = QString::fromStdString((testpaths::SourceDir() / "tests/app/golden/grid-level2.png").string());
    if (std::getenv("VANTOREL_UPDATE_GOLDEN") != nullptr) grid.save(golden);
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden image " << golden.toStdString();
    EXPECT_TRUE(expected == grid.convertToFormat(QImage::Format_RGB32)) << "the grid differs from " << golden.toStdString();

    // The landscape layer draws its own grid in the landscape colour, and no track grid;
    // its lines lie over the faded track of every level, which shows under them.
    CMainTrackView::SwitchCMainTrackView(5);
    window->Refresh();
    Pump();
    const QImage landscape = PortImage(window);
    EXPECT_EQ(GridPixel(landscape, 0, 0), 0x9B6F62u);
    EXPECT_EQ(GridPixel(landscape, kCell, 7), 0x9B6F62u);
    EXPECT_EQ(GridPixel(landscape, 2 * kCell + 10, 2 * kCell), 0x9B6F62u);
    EXPECT_EQ(GridPixel(landscape, 3 * kCell, 2 * kCell + 10), 0x9B6F62u);
    EXPECT_EQ(GridPixel(landscape, 6 * kCell, 5 * kCell + 30), 0x9B6F62u);
    EXPECT_TRUE(Near(GridPixel(landscape, 2 * kCell + 10, 2 * kCell + 20), qRgb(0xB7, 0xB7, 0xB7), 2));
}

TEST_F(EditorTest, TheEditorOnLevel3OfTheSampleIsKept) {
    CMainWindow* window = MakeEditor();
    FSSpec spec = SampleSpec();
    ASSERT_EQ(window->LoadFile(spec), noErr);
    CMainTrackView::SwitchCMainTrackView(2);
    window->Refresh();
    Pump();
    const QImage port = PortImage(window);
    // The whole window as the user sees it, its controls too.
    KeepArtefact(window->GetHostWidget()->window()->grab().toImage(), "editor-level3.png");
    // Level 3's grid in its own blue over the faded track of levels 1 and 2, whose controls
    // fade with them; its own track whole.
    EXPECT_EQ(GridPixel(port, 0, 0), 0x3333FFu);
    EXPECT_TRUE(Near(GridPixel(port, 2 * kCell + 10, 2 * kCell + 20), qRgb(0xB7, 0xB7, 0xB7), 2));
    const QPoint switchMiddle = ControlMiddle(0, TrackCell{4, 2}, CTrackControlItem::kSwitch);
    EXPECT_TRUE(Near(GridPixel(port, switchMiddle.x(), switchMiddle.y()), Faded(qRgb(0, 0, 0xFF)), 1));
    EXPECT_EQ(GridPixel(port, 7 * kCell + 10, 7 * kCell + 20), 0x106020u);
}

TEST_F(EditorTest, SelectAllShadesTheLayoutsCellsAndNothingBeyond) {
    CMainWindow* window = MakeEditor();
    FSSpec spec = SampleSpec();
    ASSERT_EQ(window->LoadFile(spec), noErr);
    CMainTrackView::SwitchCMainTrackView(0);
    window->ObeyCommand(CMainWindowCommandTable::kSelectAll, nullptr);
    window->Refresh();
    Pump();
    const QImage port = PortImage(window);
    // The sample is 14 x 10 cells: its last empty cell is shaded, the ground past it white.
    EXPECT_NE(GridPixel(port, 13 * kCell + 20, 9 * kCell + 20), 0xFFFFFFu);
    EXPECT_EQ(GridPixel(port, 14 * kCell + 20, 5 * kCell + 20), 0xFFFFFFu);
    EXPECT_EQ(GridPixel(port, 5 * kCell + 20, 10 * kCell + 20), 0xFFFFFFu);
}

} // namespace
