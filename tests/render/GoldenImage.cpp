// Golden image comparison.
#include "tests/render/GoldenImage.h"

#include "tests/support/TestPaths.h"

#include <QImage>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kChannelTolerance = 12;
constexpr double kDifferingShare = 0.005; // rasterisers may differ on a few edge pixels

QImage ToImage(const FrameContext& frame) {
    QImage image(frame.width, frame.height, QImage::Format_RGBA8888);
    const auto pixels = frame.Pixels();
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(image.scanLine(y), &pixels[std::size_t(y) * frame.width],
                    std::size_t(frame.width) * 4);
    return image;
}

bool Masked(const std::vector<MaskRect>& masks, int x, int y) {
    for (const MaskRect& m : masks)
        if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) return true;
    return false;
}

} // namespace

std::string CompareWithGolden(const FrameContext& frame, const std::string& name,
                              const std::vector<MaskRect>& masks) {
    const QImage actual = ToImage(frame);
    const std::string goldenPath =
        (testpaths::SourceDir() / "tests/render/golden" / (name + ".png")).string();
    const char* update = std::getenv("VANTOREL_UPDATE_GOLDEN");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        actual.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(goldenPath));
        return {};
    }
    const QImage golden =
        QImage(QString::fromStdString(goldenPath)).convertToFormat(QImage::Format_RGBA8888);
    if (golden.size() != actual.size()) return "no golden image of this size at " + goldenPath;

    QImage diff(actual.size(), QImage::Format_RGBA8888);
    diff.fill(Qt::black);
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            if (Masked(masks, x, y)) continue;
            const uchar* a = actual.constScanLine(y) + x * 4;
            const uchar* g = golden.constScanLine(y) + x * 4;
            int worst = 0;
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(int(a[k]) - int(g[k])));
            if (worst > kChannelTolerance) {
                ++differing;
                diff.setPixelColor(x, y, QColor(255, 255, 255));
            }
        }
    if (differing <= kDifferingShare * actual.width() * actual.height()) return {};
    const std::string base = (std::filesystem::current_path() / name).string();
    actual.save(QString::fromStdString(base + "-actual.png"));
    diff.save(QString::fromStdString(base + "-diff.png"));
    return std::to_string(differing) + " pixels differ from " + goldenPath + "; see " + base +
           "-actual.png and -diff.png";
}
