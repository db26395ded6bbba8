// What the editor draws on the sample layout, read back from its port: the grid area of
// level 2 with a selected cell compared exactly with its golden image, and the facts that
// matter checked pixel by pixel (line colours, faded cells, the backdrop, the landscape
// layer). The port is kept as a test artefact. VANTOREL_UPDATE_GOLDEN=1 rewrites the image.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CTrackItem.h"
#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QImage>
#include <cstdlib>

namespace {

// The grid area's place in the port: below the 40-pixel toolbar, 1024 x 704.
constexpr int kGridTop = 40;
constexpr int kGridWidth = 1024;
constexpr int kGridHeight = 704;
constexpr int kCell = 40;

// The pixel at (h, v) of the grid area.
QRgb GridPixel(const QImage& port, int h, int v) {
    return port.pixel(h, kGridTop + v) & 0xFFFFFF;
}

bool Near(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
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
    QDir().mkpath(QStringLiteral(VANTOREL_APP_FOLDER "/../artefacts"));
    port.save(QStringLiteral(VANTOREL_APP_FOLDER "/../artefacts/editor-level2.png"));

    // Level 2's grid lines are blue; beyond the grid lies the white ground.
    EXPECT_EQ(GridPixel(port, 0, 0), 0x0000FFu);
    EXPECT_EQ(GridPixel(port, 14 * kCell, 10 * kCell), 0x0000FFu);
    EXPECT_EQ(GridPixel(port, 14 * kCell + 20, 20), 0xFFFFFFu);
    EXPECT_EQ(GridPixel(port, 20, 20), 0xFFFFFFu);
    // A cell of level 1 below shows its picture faded: 37.5 % of dark grey over white.
    EXPECT_TRUE(Near(GridPixel(port, 2 * kCell + 10, 2 * kCell + 20), qRgb(0xB7, 0xB7, 0xB7), 2))
        << std::hex << GridPixel(port, 2 * kCell + 10, 2 * kCell + 20);
    // A cell of the current level shows its picture whole.
    EXPECT_EQ(GridPixel(port, 6 * kCell + 10, 5 * kCell + 20), 0x803010u);
    // The stone pier under the raised track stands across it, above and below the track.
    EXPECT_EQ(GridPixel(port, 5 * kCell + 20, 5 * kCell + 10), 0x706454u);
    EXPECT_EQ(GridPixel(port, 5 * kCell + 20, 5 * kCell + 30), 0x706454u);
    EXPECT_EQ(GridPixel(port, 5 * kCell + 30, 5 * kCell + 10), 0xFFFFFFu);
    // The selected cell lies on the hilite backdrop.
    EXPECT_NE(GridPixel(port, 4 * kCell + 10, 5 * kCell + 6), 0xFFFFFFu);

    const QImage grid = port.copy(0, kGridTop, kGridWidth, kGridHeight);
    const QString golden = QString::fromStdString((testpaths::SourceDir() / "tests/app/golden/grid-level2.png").string());
    if (std::getenv("VANTOREL_UPDATE_GOLDEN") != nullptr) grid.save(golden);
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden image " << golden.toStdString();
    EXPECT_TRUE(expected == grid.convertToFormat(QImage::Format_RGB32)) << "the grid differs from " << golden.toStdString();

    // The landscape layer draws its own grid in the landscape colour, and no track grid.
    CMainTrackView::SwitchCMainTrackView(5);
    window->Refresh();
    Pump();
    const QImage landscape = PortImage(window);
    EXPECT_EQ(GridPixel(landscape, 0, 0), 0x9B6F62u);
    EXPECT_EQ(GridPixel(landscape, kCell, 7), 0x9B6F62u);
}

} // namespace
